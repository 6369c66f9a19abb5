#ifndef GAME_PLAYERISO_H
#define GAME_PLAYERISO_H

#include "game/entities/Player.h"

#include <cstdint>

/// The hero of the isometric village. For now only the flag arrows read; no body: the player services take its
/// (x, y) and skip what they would do to a body. Main thread only.
class PlayerISO : public Player
{
public:
    /// A new player with from's hit points and arrows (from is read during the call only).
    explicit PlayerISO(const Player& from);
    ~PlayerISO() override;

    /// 1 once the village character who hands the hero his weapon has done so: arrows kill guards; at 0 they only
    /// strike. A byte: arrows act on exactly these two values and on no other.
    std::uint8_t armed = 0;
};

#endif
