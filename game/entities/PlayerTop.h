#ifndef GAME_PLAYERTOP_H
#define GAME_PLAYERTOP_H

#include "game/entities/Player.h"

/// The hero of the top-view levels (maze, mirror room). For now only what arrows tell it; no body: the player
/// services take its (x, y) and skip what they would do to a body. Main thread only.
class PlayerTop : public Player
{
public:
    /// A new player with from's hit points and arrows (from is read during the call only).
    explicit PlayerTop(const Player& from);
    ~PlayerTop() override;

    /// 1 once a plain (non-maze) arrow hit an enemy in the maze; the maze level reads it and sets it back to 0.
    int plainArrowHitEnemy = 0;
};

#endif
