#ifndef GAME_VILLAGERS_H
#define GAME_VILLAGERS_H

#include "game/entities/TalkBox.h"

#include <array>
#include <vector>

class Pnj;

/// The village's eleven villagers: the old archer who trades his bow for the three quest objects, then ten who
/// talk. Their table (behaviour, place, box, picture and lines) is read once by make and once by talkBoxes.
class Villagers
{
public:
    static constexpr int Count = 11;

    /// Adds the villagers to the game manager's characters in table order, each with its lines, and returns them,
    /// the old archer first; the characters list owns them.
    static std::array<Pnj*, Count> make();
    /// Their dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();
};

#endif
