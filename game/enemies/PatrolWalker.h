#ifndef GAME_PATROLWALKER_H
#define GAME_PATROLWALKER_H

#include "game/enemies/Enemy.h"

/// The walkers that pace around where the level put them, paying the player no heed: a fixed stride a frame (not
/// scaled by time), left while the sprite is unflipped and right while flipped, turning at the patrol's bounds
/// (Stride, OffsetStep, RightBound and LeftBound at the top of PatrolWalker.cpp). Its bodies are the main body then
/// the hurt sensor, which the patrol carries just ahead of the body (each kind's Sensors row); its picture is drawn on
/// its main body (Entity::drawnOnMainBody). Main thread only; a walker without a graphic stands still.
class PatrolWalker : public Enemy
{
public:
    PatrolWalker(float x, float y, float z);

    /// One patrol step: the flipped walker moves right, then the unflipped one (also one just turned) moves left;
    /// the body's position is set directly, so gravity and collisions act between the steps.
    void think() override;

    /// Changed by OffsetStep a step: up while walking right, down while walking left.
    float patrolOffset = 0.f;

protected:
    /// Puts the sprite map-local on the main body's centre moved lift up (each kind's).
    void placeSprite(float lift);
};

#endif
