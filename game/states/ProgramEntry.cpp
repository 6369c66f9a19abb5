#include "game/states/ProgramEntry.h"

#include "Core/SFMLManager.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "utils/Logger.h"

#include <exception>
#include <functional>

namespace
{

/// Runs step; an exception escaping it is printed. False when one escaped.
bool reported(const std::function<void()>& step)
{
    try
    {
        step();
        return true;
    }
    catch (const std::exception& exception)
    {
        tools::Logger::print(stdout, "exception caught : %s\n", exception.what());
    }
    catch (...)
    {
        tools::Logger::print(stdout, "Unknown exception caught\n");
    }
    return false;
}

} // namespace

int runProgram()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setFramerateLimit(40);
    window->setTitle("Keoli");
    // The logical screen every state draws into; any window shows it whole, letterboxed.
    window->setDefinition(1280, 720, 32);
    StateManager* game = nullptr;
    const bool ran = reported(
        [&game]()
        {
            game = StateManager::getInstance();
            GameManager* world = GameManager::getInstance();
            world->loadBonusImages();
            game->setTimeFunction([world]() { return world->getElapsedTime(); });
            game->init("ombel.cfg", "resources.cfg");
            game->run();
        });
    // The game's objects, then the engine, also after a failed start or loop: no music may stream on past the
    // program's end.
    const bool quit = game != nullptr && reported([game]() { game->quit(); });
    if (quit)
    {
        StateManager::destroyInstance();
        GameManager::destroyInstance();
        StateRegistry::destroyInstance();
        PlayerKindRegistry::destroyInstance();
    }
    return ran && quit ? 0 : 1;
}
