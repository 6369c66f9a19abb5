#ifndef GAME_SURVIVOR_H
#define GAME_SURVIVOR_H

#include "game/entities/Character.h"

/// A freed prisoner of the prison level: hidden until the level sets active, then it fades in (142 of opacity
/// a second of game time, to 253), walks down 5 units a frame while its y is at most 600 and then left 5 units a
/// frame for good. No body; type 32, health 300. The level places it and pushes it into the game manager's
/// characters, which own it. Main thread only.
class Survivor : public Character
{
public:
    /// At the origin, transparent and mirrored, showing "Prisoner_01" or "Prisoner_02" by gameRand() % 6 (even:
    /// the first).
    Survivor();
    ~Survivor() override;

    /// Nothing until active; then the fade and the walk.
    void update() override;
    /// Nothing until active; then the figure at the opacity reached (at most 255).
    void draw() override;

    /// Opacity, 0 to 253 and one last step past it.
    float alpha = 0.f;
    /// Freed: it moves and is drawn.
    bool active = false;
};

#endif
