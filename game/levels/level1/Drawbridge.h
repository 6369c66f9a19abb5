#ifndef GAME_LEVEL1_DRAWBRIDGE_H
#define GAME_LEVEL1_DRAWBRIDGE_H

#include "levelnumbers/Level1.h"

class BodyPictures;
class Entity;
class MotherState;

namespace kinra
{
class ColliderObject;
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The first level's drawbridge: a standing plank held up by a block of ice. An arrow or the sword on the ice starts
/// the ice's animation and the plank's fall about its foot; once down it stays. Made in the level's build (its two
/// bodies then its two pictures, in that order), updated once a frame by the level and gone with it. Acts on hits
/// only while its level is the current screen. Main thread only.
class Drawbridge
{
public:
    /// The fall's length in ms.
    static constexpr int FallMs = levelnumbers::level1::drawbridge::FallMs;

    /// Makes the plank's body (level colliders' group), the ice trigger, then the plank's and the ice block's
    /// entities in the objects list. level: the owning level, not owned; it outlives the bridge.
    explicit Drawbridge(const MotherState* level);
    /// Releases the plank's body, then the trigger; the entities go with the objects list.
    ~Drawbridge();
    Drawbridge(const Drawbridge&) = delete;
    Drawbridge& operator=(const Drawbridge&) = delete;

    /// While falling: adds the frame time and turns the plank's body and picture about its foot.
    void update();
    /// Its pair: the plank's body ("Drawbridge") shown by the plank's picture.
    void declareBodyPictures(BodyPictures& pairs) const;
    bool started() const { return timeMs >= 0; }

    /// The ice trigger's callback (user data: the bridge): starts the fall once and the ice's animation.
    static int onIceBlockHit(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Milliseconds since the fall started; -1 until then, FallMs once down.
    int timeMs = -1;
    /// Owned; in the level colliders' group.
    kinra::ColliderObject* collider = nullptr;
    /// Owned; in the ice-block trigger group.
    kinra::Sensor* iceTrigger = nullptr;
    /// Listed in the objects; its graphic is sprite.
    Entity* plank = nullptr;
    ombel::Sprite* sprite = nullptr;
    /// Listed in the objects; its graphic, paused until the trigger is hit, is iceBlockSprite.
    Entity* iceBlock = nullptr;
    ombel::Sprite* iceBlockSprite = nullptr;

private:
    const MotherState* m_level;
};

#endif
