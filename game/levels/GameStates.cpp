#include "game/common/ProgramState.h"
#include "game/levels/Labyrinth.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3.h"
#include "game/levels/Level3Prison.h"
#include "game/levels/Level3Stairs.h"
#include "game/levels/LevelBoss.h"
#include "game/levels/LevelMirror.h"
#include "game/states/CinematicState.h"
#include "game/states/LoadingState.h"
#include "game/states/MenuChoice.h"
#include "game/states/MenuControl.h"
#include "game/states/MenuIntro.h"
#include "game/states/MenuLanguage.h"
#include "game/states/MenuOption.h"
#include "game/states/MenuSound.h"
#include "game/states/MotherState.h"
#include "game/states/StateRegistry.h"

namespace
{

/// A state built by its class.
template <typename State>
StateRegistry::Factory built()
{
    return []() -> std::unique_ptr<MotherState> { return std::make_unique<State>(); };
}

} // namespace

void registerGameStates(StateRegistry& registry)
{
    registry.set(STATE_MENU_CHOICE, built<MenuChoice>());
    registry.set(STATE_MENU_OPTION, built<MenuOption>());
    registry.set(STATE_MENU_INTRO, built<MenuIntro>());
    registry.set(STATE_CREDITS, built<CinematicState>());
    registry.set(STATE_PAUSE, built<MenuChoice>());
    registry.set(STATE_MENU_CONTROL, built<MenuControl>());
    registry.set(STATE_MENU_SOUND, built<MenuSound>());
    registry.set(STATE_MENU_LANGUAGE, built<MenuLanguage>());
    registry.set(STATE_LEVEL1, built<Level1>());
    registry.set(STATE_LABYRINTH, built<Labyrinth>());
    registry.set(STATE_LEVEL2_FOREST, built<Level2Forest>());
    registry.set(STATE_LEVEL_MIRROR, built<LevelMirror>());
    registry.set(STATE_LEVEL2_CAVE, built<Level2Cave>());
    registry.set(STATE_LEVEL3, built<Level3>());
    registry.set(STATE_LEVEL3_PRISON, built<Level3Prison>());
    registry.set(STATE_LEVEL3_STAIRS, built<Level3Stairs>());
    registry.set(STATE_LEVEL_BOSS, built<LevelBoss>());
    registry.set(STATE_LOGO, built<CinematicState>());
    registry.set(STATE_INTRO, built<CinematicState>());
    registry.set(STATE_ENDING, built<CinematicState>());
    registry.set(STATE_LOADING, []() -> std::unique_ptr<MotherState> { return std::make_unique<LoadingState>(); });
}
