/*
 * Turns a level request into a visit to the loading screen: goToLevelAfter finds the successor's
 * flag and hands it to goToLevel, which writes nextLevel before asking for STATE_LOADING, because
 * LoadingState's constructor reads it.
 */
#include "game/states/LevelTransition.h"

#include "game/common/ProgramState.h"
#include "game/states/ScreenHost.h"
#include "game/states/StateRegistry.h"
#include "utils/Logger.h"

int nextLevel = 0;

bool goToLevel(int level)
{
    nextLevel = level;
    ScreenHost* host = ScreenHost::current();
    return host != nullptr && host->changeState(STATE_LOADING);
}

bool goToLevelAfter(int level)
{
    const LevelRow* after = StateRegistry::getInstance()->levelAfter(level);
    if (after == nullptr)
    {
        tools::Logger::print(stdout, "No level after flag 0x%x\n", static_cast<unsigned>(level));
        return false;
    }
    return goToLevel(after->flag);
}
