#include "game/states/LevelTransition.h"

#include "game/states/ProgramState.h"
#include "game/states/StateManager.h"

int nextLevel = 0;

bool goToLevel(int level)
{
    if (!StateManager::getInstance()->changeState(STATE_LOADING))
        return false;
    nextLevel = level;
    return true;
}
