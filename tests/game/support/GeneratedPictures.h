#ifndef TESTS_GAME_GENERATEDPICTURES_H
#define TESTS_GAME_GENERATEDPICTURES_H

#include "datagen/AssetRow.h"

#include <string>
#include <vector>

struct DrawRecord;

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Sprite;
}

namespace testsupport
{

struct Ink;

/// The generated row a name is registered under, or null.
const datagen::AssetRow* generatedRow(const std::string& name);

/// Registers the pictures of row under each of its names with their generated sizes and, for an animation, its play
/// count (sizes only: no texture).
void registerGenerated(const datagen::AssetRow& row);
/// registerGenerated for every picture and animation of the generator's table.
void registerEveryGenerated();

/// The ink of each of a generated row's pictures, as the generator draws them: every frame of an animation, or the
/// still image.
std::vector<Ink> inkOfFrames(const datagen::AssetRow& row);

/// Where a sprite's picture lies: the y of its top row, the height of a row, and the picture's height in rows.
struct Placement
{
    float top;
    float rowHeight;
    int height;
};
Placement placementOf(const ombel::Sprite& sprite);

/// Where a picture's drawn box lies in the world when the sprite shows it: x from left to right, y from top to
/// bottom (the outer edges of its first and last columns and rows), mirrored while the sprite is flipped.
struct WorldBox
{
    float left;
    float right;
    float top;
    float bottom;
};
WorldBox worldBoxOf(const ombel::Sprite& sprite, const Ink& ink);
/// The same for a recorded draw of an unflipped picture placed by its top-left corner.
WorldBox worldBoxOf(const DrawRecord& drawn, const Ink& ink);

/// The box holding a body's shape in the world (a convex outline's corners, or a circle's).
WorldBox bodyBoxOf(const kinra::PhysicObject& body);
/// How far body lies beyond box on its farthest side (px; 0 or less: wholly under it).
float beyondBox(const WorldBox& body, const WorldBox& box);

} // namespace testsupport

#endif
