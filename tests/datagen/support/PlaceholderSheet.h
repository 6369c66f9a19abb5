#ifndef TESTS_DATAGEN_PLACEHOLDERSHEET_H
#define TESTS_DATAGEN_PLACEHOLDERSHEET_H

#include "datagen/AssetRow.h"
#include "datagen/Canvas.h"

#include <string>

namespace testsupport
{

/// The generated picture of a row as the game first shows it: the image, or the first frame of an animation
/// (cut from an atlas's page); an empty canvas when the file cannot be read.
datagen::Canvas firstPicture(const datagen::AssetRow& row, const std::string& tree);
/// The generated picture of frame (from 0) of a row's animation (its frames side by side on an atlas's page); an empty
/// canvas when the file cannot be read or an image is asked for a frame past its first.
datagen::Canvas framePicture(const datagen::AssetRow& row, const std::string& tree, int frame);

/// The contact sheet of a generated tree's placeholders: the screens composed as the game shows them, the menu
/// buttons, the icons, boxes and gauges, the hero, the enemies, the boss, the allies, the items, the props and
/// effects, the cinematics and the level stand-ins.
datagen::Canvas placeholderSheet(const std::string& tree);

/// The contact sheet of the generated village: its ground pictures laid out as the world, the first views (the
/// world's corner, and around the start) drawn at full size from them, and the inside of each house.
datagen::Canvas villageSheet(const std::string& tree);

} // namespace testsupport

#endif
