#ifndef GAME_FALLINGSTONE_H
#define GAME_FALLINGSTONE_H

#include "game/entities/Entity.h"

namespace kinra
{
class DynamicObject;
}

/// A stone dropped by the mine, scenery of its collapse: a random picture of the StonePictures drawn as large as its
/// body, half the picture's own size, which falls with sideways speed and is kicked away by the player without hurting
/// him. Its random scale says only whether it fades: a stone smaller than 1.0 fades out after it lands (FadeDelayMs,
/// FadeMs); any stone dies below LostBelowY. Lives in the game manager's objects list, placed on its body from the
/// start. Main thread only.
class FallingStone : public Entity
{
public:
    /// Scale = (smallest + r mod |bound - smallest|) / 100 (smallest / 100 when the two are equal); body centred
    /// on position.
    FallingStone(kinra::Vector2<float> position, int bound, int smallest);
    ~FallingStone() override;

    /// Ages the stone, follows its body (BehindPlayerDepth) and fades or removes it.
    void update() override;
    /// The picture on the body's centre.
    void draw() override;

    /// The body's callback: the ground (level colliders) stops the sideways slide once the stone is SlideMs old
    /// or has landed, and marks the landing; the player's body kicks the stone away.
    static int onContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Owned through bodies (the main body).
    kinra::DynamicObject* body = nullptr;
    float scale = 0.f;
    /// Since birth, then since landing.
    int lifeMs = 0;
    bool landed = false;
};

#endif
