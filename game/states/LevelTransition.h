#ifndef GAME_LEVELTRANSITION_H
#define GAME_LEVELTRANSITION_H

/// The level the loading screen is to load and then enter; 0 at start. Every level request writes it, so the last
/// target written in a frame is the one loaded.
extern int nextLevel;

/// Records level as nextLevel, then asks for the loading screen. Returns whether that request became the frame's
/// switch (false when another switch was asked for first or no screen host is installed).
bool goToLevel(int level);

/// Asks for the level after level in the StateRegistry's rows, as goToLevel: a level's exit names itself, and the
/// level table's order names its successor. False, asking nothing, when level has no row after it.
bool goToLevelAfter(int level);

#endif
