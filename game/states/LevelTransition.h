#ifndef GAME_LEVELTRANSITION_H
#define GAME_LEVELTRANSITION_H

/// The level the loading screen is to load and then enter; 0 at start.
extern int nextLevel;

/// Asks for the loading screen; when that request is the frame's accepted one, records level as nextLevel.
/// Returns whether it was accepted.
bool goToLevel(int level);

#endif
