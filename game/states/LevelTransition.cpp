#include "game/states/LevelTransition.h"

#include "game/common/ProgramState.h"
#include "game/states/StateManager.h"

int nextLevel = 0;

bool goToLevel(int level)
{
    nextLevel = level;
    return StateManager::getInstance()->changeState(STATE_LOADING);
}
