#include "game/states/LevelTransition.h"

#include "game/common/ProgramState.h"
#include "game/states/ScreenHost.h"

int nextLevel = 0;

bool goToLevel(int level)
{
    nextLevel = level;
    ScreenHost* host = ScreenHost::current();
    return host != nullptr && host->changeState(STATE_LOADING);
}
