#include "game/states/ProgramEntry.h"

#include "Core/SFMLManager.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "utils/Logger.h"

#include <exception>

int runProgram()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setFramerateLimit(40);
    window->setTitle("Keoli");
    // The logical screen every state draws into; any window shows it whole, letterboxed.
    window->setDefinition(1280, 720, 32);
    try
    {
        StateManager* game = StateManager::getInstance();
        GameManager* world = GameManager::getInstance();
        world->loadBonusImages();
        game->setTimeFunction([world]() { return world->getElapsedTime(); });
        game->init("ombel.cfg", "resources.cfg");
        game->run();
        game->quit();
        StateManager::destroyInstance();
    }
    catch (const std::exception& exception)
    {
        tools::Logger::print(stdout, "exception caught : %s\n", exception.what());
        return 1;
    }
    catch (...)
    {
        tools::Logger::print(stdout, "Unknown exception caught\n");
        return 1;
    }
    return 0;
}
