/*
 * Fills the registry with one factory for each menu, cinematic and loading state, then hands it
 * the level table. No state is built here: each factory makes a new object when it is called.
 * Several identifiers share a class, such as the choice menu and the pause, and the constructor
 * gets no argument saying which one was asked for.
 */
#include "game/common/ProgramState.h"
#include "game/levels/LevelTable.h"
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
    // The explicit return type is needed: make_unique gives a pointer to State, which is converted
    // here to the base pointer the factory returns.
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
    registry.set(STATE_LOGO, built<CinematicState>());
    registry.set(STATE_INTRO, built<CinematicState>());
    registry.set(STATE_ENDING, built<CinematicState>());
    registry.set(STATE_LOADING, []() -> std::unique_ptr<MotherState> { return std::make_unique<LoadingState>(); });
    registry.setLevels(levelTable());
}
