#ifndef GAME_LEVELTABLE_H
#define GAME_LEVELTABLE_H

#include "game/states/LevelRow.h"

#include <vector>

/// The levels, one row each, in the order of play: registerGameStates hands them to the StateRegistry, where the
/// loading screen, the music, the numpad jumps, the state factories and each level's exit (its successor is the row
/// after its own) read them; the test driver names the level flags by them. Made on the first call; lives to the end
/// of the process.
const std::vector<LevelRow>& levelTable();

#endif
