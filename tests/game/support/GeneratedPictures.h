#ifndef TESTS_GAME_GENERATEDPICTURES_H
#define TESTS_GAME_GENERATEDPICTURES_H

#include "datagen/AssetRow.h"

#include <string>

namespace ombel
{
class Sprite;
}

namespace testsupport
{

/// The generated row a name is registered under, or null.
const datagen::AssetRow* generatedRow(const std::string& name);

/// Registers the pictures of row under each of its names with their generated sizes and, for an animation, its play
/// count (sizes only: no texture).
void registerGenerated(const datagen::AssetRow& row);

/// Where a sprite's picture lies: the y of its top row, the height of a row, and the picture's height in rows.
struct Placement
{
    float top;
    float rowHeight;
    int height;
};
Placement placementOf(const ombel::Sprite& sprite);

} // namespace testsupport

#endif
