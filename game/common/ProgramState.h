#ifndef GAME_PROGRAMSTATE_H
#define GAME_PROGRAMSTATE_H

/// One bit per screen; a switch takes exactly one of these flags. A new flag takes the bit after the last one and
/// becomes LAST_STATE_FLAG; no value changes.
enum ePROGRAM_STATE : int
{
    STATE_QUIT = 0x1,
    STATE_MENU_CHOICE = 0x2,
    STATE_MENU_OPTION = 0x4,
    STATE_MENU_INTRO = 0x8,
    STATE_CREDITS = 0x10,
    STATE_PAUSE = 0x20,
    STATE_MENU_CONTROL = 0x40,
    STATE_MENU_SOUND = 0x80,
    STATE_MENU_LANGUAGE = 0x100,
    STATE_LEVEL1 = 0x200,
    STATE_LABYRINTH = 0x400,
    STATE_LEVEL2_FOREST = 0x800,
    STATE_LEVEL_MIRROR = 0x1000,
    STATE_LEVEL2_CAVE = 0x2000,
    STATE_LEVEL3 = 0x4000,
    STATE_LEVEL3_PRISON = 0x8000,
    STATE_LEVEL3_STAIRS = 0x10000,
    STATE_LEVEL_BOSS = 0x20000,
    STATE_LOGO = 0x40000,
    STATE_INTRO = 0x80000,
    STATE_ENDING = 0x100000,
    STATE_LOADING = 0x200000,
    STATE_RESUME = 0x400000
};

/// The highest flag of the table: isStateFlag's bound.
inline constexpr int LAST_STATE_FLAG = STATE_RESUME;

/// Level groups, as masks over the level flags; the level table's rows are checked to give the same when it is
/// compiled (game/levels/LevelTable.cpp).
inline constexpr int GROUP_TOP_VIEW = 0x1400;
inline constexpr int GROUP_SIDE_VIEW = 0x3aa00;
inline constexpr int GROUP_ISOMETRIC = 0x4000;
inline constexpr int GROUP_PRISON = 0x8000;
inline constexpr int GROUP_ALL_LEVELS = 0x3fe00;

/// Levels a player leaves for another group, as masks over the level flags.
inline constexpr int LEVELS_OUTSIDE_TOP_VIEW = GROUP_ALL_LEVELS & ~GROUP_TOP_VIEW;
inline constexpr int LEVELS_OUTSIDE_ISOMETRIC = GROUP_ALL_LEVELS & ~GROUP_ISOMETRIC;
/// The levels whose player is not the side-view hero: top view, isometric and the prison.
inline constexpr int LEVELS_WITHOUT_SIDE_VIEW_PLAYER = (GROUP_ALL_LEVELS & ~GROUP_SIDE_VIEW) | GROUP_PRISON;

/// Whether value is exactly one flag of the state table.
inline constexpr bool isStateFlag(int value)
{
    return value > 0 && value <= LAST_STATE_FLAG && (value & (value - 1)) == 0;
}

/// Whether flag is one of the level flags.
inline constexpr bool isLevelFlag(int flag)
{
    return isStateFlag(flag) && (flag & GROUP_ALL_LEVELS) != 0;
}

#endif
