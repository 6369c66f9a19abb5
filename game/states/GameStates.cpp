/*
 * Fills the state registry with one factory per screen, so a screen object is made when its
 * factory runs and not while registering. Two templates produce these factories: one makes the
 * state's own class, the other prints a log line and makes a bare base screen in its place. Both
 * hand the new object to the caller as an owning MotherState pointer.
 */
#include "game/states/CinematicState.h"
#include "game/states/IngameState.h"
#include "game/states/LoadingState.h"
#include "game/states/MotherState.h"
#include "game/states/ProgramState.h"
#include "game/states/StateRegistry.h"
#include "utils/Logger.h"

namespace
{

/// A state whose class is not built yet: a plain screen of that base, with a log line.
template <typename Base>
StateRegistry::Factory notBuiltYet(const char* className)
{
    // The lambda keeps the pointer and not a copy of the text, so className must outlive the
    // factory; the string literals passed below last for the whole program.
    return [className]() -> std::unique_ptr<MotherState>
    {
        tools::Logger::print(stdout, "%s is not built yet: plain screen\n", className);
        return std::make_unique<Base>();
    };
}

/// A state built by its class.
template <typename State>
StateRegistry::Factory built()
{
    return []() -> std::unique_ptr<MotherState> { return std::make_unique<State>(); };
}

} // namespace

void registerGameStates(StateRegistry& registry)
{
    registry.set(STATE_MENU_CHOICE, notBuiltYet<MotherState>("MenuChoice"));
    registry.set(STATE_MENU_OPTION, notBuiltYet<MotherState>("MenuOption"));
    registry.set(STATE_MENU_INTRO, notBuiltYet<MotherState>("MenuIntro"));
    // Credits, logo, intro and ending share this class, and their factories pass nothing that
    // tells them apart.
    registry.set(STATE_CREDITS, built<CinematicState>());
    registry.set(STATE_MENU_CONTROL, notBuiltYet<MotherState>("MenuControl"));
    registry.set(STATE_MENU_SOUND, notBuiltYet<MotherState>("MenuSound"));
    registry.set(STATE_MENU_LANGUAGE, notBuiltYet<MotherState>("MenuLanguage"));
    // The base matters: a plain IngameState still draws the world and empties the game manager's
    // lists when it is destroyed.
    registry.set(STATE_LEVEL1, notBuiltYet<IngameState>("Level1"));
    registry.set(STATE_LABYRINTH, notBuiltYet<IngameState>("Labyrinth"));
    registry.set(STATE_LEVEL2_FOREST, notBuiltYet<IngameState>("Level2Forest"));
    registry.set(STATE_LEVEL_MIRROR, notBuiltYet<IngameState>("LevelMirror"));
    registry.set(STATE_LEVEL2_CAVE, notBuiltYet<IngameState>("Level2Cave"));
    registry.set(STATE_LEVEL3, notBuiltYet<IngameState>("Level3"));
    registry.set(STATE_LEVEL3_PRISON, notBuiltYet<IngameState>("Level3Prison"));
    registry.set(STATE_LEVEL3_STAIRS, notBuiltYet<IngameState>("Level3Stairs"));
    registry.set(STATE_LEVEL_BOSS, notBuiltYet<IngameState>("LevelBoss"));
    registry.set(STATE_LOGO, built<CinematicState>());
    registry.set(STATE_INTRO, built<CinematicState>());
    registry.set(STATE_ENDING, built<CinematicState>());
    registry.set(STATE_LOADING, []() -> std::unique_ptr<MotherState> { return std::make_unique<LoadingState>(); });
}
