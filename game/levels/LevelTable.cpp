#include "game/levels/LevelTable.h"

#include "game/levels/Labyrinth.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3.h"
#include "game/levels/Level3Prison.h"
#include "game/levels/Level3Stairs.h"
#include "game/levels/LevelBoss.h"
#include "game/levels/LevelMirror.h"

#include <iterator>

namespace
{

template <typename Level>
std::unique_ptr<MotherState> make()
{
    return std::make_unique<Level>();
}

/// One row per level, in the order of play: each level's exit leads to the row after its own (goToLevelAfter); the
/// last, the arena, leads to the ending by itself.
constexpr LevelRow Levels[] = {
    {STATE_LEVEL1, "STATE_LEVEL1", &make<Level1>, "level1", 1, LevelGroup::SideView,
     levelMusic(MusicAreaField::FirstLevel, 1.4f, "bgm_lvl1_campagne", "bgm_lvl1_ice_cave", "bgm_lvl1_darklake",
                "bgm_lvl1_mine", "bgm_lvl1_mine_timer")},
    {STATE_LABYRINTH, "STATE_LABYRINTH", &make<Labyrinth>, "labyrinth", 2, LevelGroup::TopView,
     levelMusic(MusicAreaField::None, 1.6f, "bgm_lvl1_labyrinth")},
    {STATE_LEVEL2_FOREST, "STATE_LEVEL2_FOREST", &make<Level2Forest>, "level2-1", 3, LevelGroup::SideView,
     levelMusic(MusicAreaField::None, 1.4f, "bgm_lvl2_campagne")},
    {STATE_LEVEL_MIRROR, "STATE_LEVEL_MIRROR", &make<LevelMirror>, "mirror", 4, LevelGroup::TopView,
     levelMusic(MusicAreaField::None, 1.6f, "bgm_lvl2_minijeu")},
    {STATE_LEVEL2_CAVE, "STATE_LEVEL2_CAVE", &make<Level2Cave>, "level2-2", 5, LevelGroup::SideView,
     levelMusic(MusicAreaField::Cave, 1.6f, "bgm_lvl2_cave", "bgm_lvl2_miniboss", "bgm_lvl2_ascensor")},
    {STATE_LEVEL3, "STATE_LEVEL3", &make<Level3>, "level3ISO", 6, LevelGroup::Isometric,
     levelMusic(MusicAreaField::None, 1.4f, "bgm_lvl3_campagne")},
    {STATE_LEVEL3_PRISON, "STATE_LEVEL3_PRISON", &make<Level3Prison>, "level3", 7, LevelGroup::Prison,
     levelMusic(MusicAreaField::None, 1.6f, "bgm_lvl3_jail")},
    {STATE_LEVEL3_STAIRS, "STATE_LEVEL3_STAIRS", &make<Level3Stairs>, "level3Stairs", 9, LevelGroup::SideView,
     levelMusic(MusicAreaField::None, 1.6f, "bgm_lvl3_stairway")},
    {STATE_LEVEL_BOSS, "STATE_LEVEL_BOSS", &make<LevelBoss>, "levelBoss", 8, LevelGroup::SideView,
     levelMusic(MusicAreaField::None, 2.f, "bgm_lvl3_boss")},
};

/// The flags of the rows of group.
constexpr int levelsOf(LevelGroup group)
{
    int mask = 0;
    for (const LevelRow& row : Levels)
    {
        if (row.group == group)
            mask |= row.flag;
    }
    return mask;
}

/// Whether each row has a flag of its own, which no other row has.
constexpr bool eachFlagOnce()
{
    int seen = 0;
    for (const LevelRow& row : Levels)
    {
        if (!isStateFlag(row.flag) || (seen & row.flag) != 0)
            return false;
        seen |= row.flag;
    }
    return true;
}

// The group masks stay constants beside the flags, for the entities below (player kinds are registered under them):
// the rows must give the same.
static_assert(eachFlagOnce(), "a level row without a state flag of its own");
static_assert(levelsOf(LevelGroup::TopView) == GROUP_TOP_VIEW, "GROUP_TOP_VIEW is not the top-view rows");
static_assert((levelsOf(LevelGroup::SideView) | levelsOf(LevelGroup::Prison)) == GROUP_SIDE_VIEW,
              "GROUP_SIDE_VIEW is not the side-view and prison rows");
static_assert(levelsOf(LevelGroup::Isometric) == GROUP_ISOMETRIC, "GROUP_ISOMETRIC is not the isometric rows");
static_assert(levelsOf(LevelGroup::Prison) == GROUP_PRISON, "GROUP_PRISON is not the prison rows");
static_assert((levelsOf(LevelGroup::SideView) | levelsOf(LevelGroup::TopView) | levelsOf(LevelGroup::Isometric) |
               levelsOf(LevelGroup::Prison)) == GROUP_ALL_LEVELS,
              "GROUP_ALL_LEVELS is not every row");

} // namespace

const std::vector<LevelRow>& levelTable()
{
    static const std::vector<LevelRow> rows(std::begin(Levels), std::end(Levels));
    return rows;
}
