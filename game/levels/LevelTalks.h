#ifndef GAME_LEVELTALKS_H
#define GAME_LEVELTALKS_H

#include "game/entities/TalkBox.h"

#include <vector>

/// Every dialogue box of the game as it is drawn: the levels' characters, help texts and monologues, and the quest
/// objects' boxes.
std::vector<TalkBox> allTalkBoxes();

#endif
