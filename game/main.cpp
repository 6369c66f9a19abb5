/*
 * Hands control to runProgram and returns its result as the exit code.
 */
#include "game/states/ProgramEntry.h"

int main()
{
    return runProgram();
}
