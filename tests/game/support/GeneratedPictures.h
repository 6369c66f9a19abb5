#ifndef TESTS_GAME_GENERATEDPICTURES_H
#define TESTS_GAME_GENERATEDPICTURES_H

#include "datagen/AssetRow.h"

#include <string>
#include <vector>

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
/// registerGenerated for every picture and animation of the generated table.
void registerAllGenerated();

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

} // namespace testsupport

#endif
