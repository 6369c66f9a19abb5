#ifndef GAME_SURVIVOR_H
#define GAME_SURVIVOR_H

#include "game/entities/Character.h"

/// A freed prisoner of the prison level: hidden until the level sets active, then it fades in over game time, walks
/// down out of its cell and then left for good. The fade and walk are the constants at the top of Survivor.cpp
/// (FadeRate, FadeEnd, WalkFrom, CellExitY, Step). No body; type EntityType::Survivor, SurvivorHealth. The level places
/// it and pushes it into the game manager's characters, which own it. Main thread only.
class Survivor : public Character
{
public:
    /// At the origin, transparent and mirrored, showing "Prisoner_01" or "Prisoner_02" by gameRand() % LookDraw
    /// (even: the first).
    Survivor();
    ~Survivor() override;

    /// Nothing until active; then the fade and the walk.
    void update() override;
    /// Nothing until active; then the figure at the opacity reached (at most 255).
    void draw() override;

    /// Opacity, 0 to FadeEnd and one last step past it.
    float alpha = 0.f;
    /// Freed: it moves and is drawn.
    bool active = false;
};

#endif
