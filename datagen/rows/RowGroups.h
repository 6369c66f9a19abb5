#ifndef DATAGEN_ROWS_ROWGROUPS_H
#define DATAGEN_ROWS_ROWGROUPS_H

#include "datagen/AssetRow.h"

#include <vector>

namespace datagen
{

// The table's rows by what they serve, one file each; each list keeps a fixed order.

/// The menus, the screens around them, the head-up display and the font.
std::vector<AssetRow> menuRows();
/// The hero in its three views, and its arrows.
std::vector<AssetRow> heroRows();
/// The enemies, kind by kind.
std::vector<AssetRow> enemyRows();
/// The boss, its spells and its banners.
std::vector<AssetRow> bossRows();
/// The non-player characters and the survivors.
std::vector<AssetRow> characterRows();
/// What the levels place (props, bonuses, quest objects, effects, backdrops) and the level files.
std::vector<AssetRow> levelRows();
/// Sound effects and music.
std::vector<AssetRow> audioRows();
/// The cinematics' videos.
std::vector<AssetRow> videoRows();

} // namespace datagen

#endif
