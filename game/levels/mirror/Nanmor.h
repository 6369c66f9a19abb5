#ifndef GAME_NANMOR_H
#define GAME_NANMOR_H

#include "Physics/Vector2.h"
#include "game/entities/TalkBox.h"

#include <vector>

class Pnj;

/// Nanmor, whom the mirror room's vampires threaten: calling for help with the room's rules while they live, and
/// thankful once both are gone (two characters, the second made at the end). His lines are read once by the add
/// calls and once by talkBoxes.
class Nanmor
{
public:
    /// Where both stand.
    static constexpr float X = 1100.f;
    static constexpr float Y = 300.f;

    /// Adds the calling Nanmor, with his call and the room's rules, to the game manager's characters (which own
    /// him) and returns him.
    static Pnj* addCalling();
    /// Adds the thankful Nanmor, with his thanks, in the same place, as addCalling.
    static Pnj* addThankful();
    /// His dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();
};

#endif
