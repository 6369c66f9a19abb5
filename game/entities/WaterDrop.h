#ifndef GAME_WATERDROP_H
#define GAME_WATERDROP_H

#include "game/entities/Entity.h"

namespace kinra
{
class DynamicObject;
}

/// A drop of water of the first level and the cave, scenery only: it falls under gravity, fading in; on its first
/// contact with a level collider it stops and splashes for SplashMs, then goes. It dies at once below LostBelowY. Never
/// touches the player. Main thread only.
class WaterDrop : public Entity
{
public:
    /// The first level's drop: image "goutte", depth 0, maximum speed 1000.
    explicit WaterDrop(kinra::Vector2<float> position);
    /// The cave's drop: image "goutte2", depth z, maximum speed 500.
    WaterDrop(float x, float y, float z);
    ~WaterDrop() override;

    /// Starts the splash once the contact was reported, fades in or counts the splash down, follows the body at
    /// BehindPlayerDepth (whatever depth it was made at).
    void update() override;
    /// The picture at (x, y).
    void draw() override;

    /// Body callback: the drop splashes, whatever it met.
    static int onContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Owned through bodies (the main body).
    kinra::DynamicObject* body = nullptr;
    /// 0 falling, 1 splashing; written by onContact.
    int state = 0;
    /// state as the last update handled it.
    int lastState = 0;
    /// Falling: ms since the start (the alpha, up to OpaqueAlpha); splashing: ms left.
    int timerMs = 0;

private:
    void build(const char* image, kinra::Vector2<float> centre, float maxSpeed);
};

#endif
