#ifndef GAME_PROGRAMENTRY_H
#define GAME_PROGRAMENTRY_H

/// The program: configures the window manager, makes the state manager and the game manager, then runs the
/// engine's init, loop and quit and deletes the state manager. An exception escaping them is printed ("exception
/// caught : " and its text, or "Unknown exception caught") and skips the rest. Returns 1 after a caught exception,
/// 0 otherwise.
int runProgram();

#endif
