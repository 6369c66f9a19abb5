#ifndef GAME_PROGRAMENTRY_H
#define GAME_PROGRAMENTRY_H

/// The program: configures the window manager, makes the state manager and the game manager, then runs the
/// engine's init and loop. The engine's quit follows in every case once the state manager exists (the game's own
/// objects go first, see StateManager::onQuit, then the engine managers), and then the state manager, the game
/// manager and the state and player-kind registries are deleted. An exception escaping a step is printed
/// ("exception caught : " and its text, or "Unknown exception caught"); one escaping quit skips the deletions.
/// Returns 1 after a caught exception, 0 otherwise.
int runProgram();

#endif
