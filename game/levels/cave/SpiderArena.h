#ifndef GAME_SPIDERARENA_H
#define GAME_SPIDERARENA_H

#include <memory>

class DeferredBodyChanges;
class MotherState;

class BodyPictures;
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

/// The giant spider's arena: a turned sensor across its entrance. The first contact starts the fight (the spider's
/// fight state 1) and walls the arena in; once the spider is dead (state 2) the hero's touch opens it again. The
/// wall is made inside the physics step, so it joins the level colliders' group, and leaves it, through the level's
/// change queue at the start of the next update; a wall taken out is inactive at once and deleted there too. The
/// standing wall is drawn as a stone wall (LevelKit::stoneWallOver) stretched over its collider. Owned by the level,
/// which must outlive it, as the change queue must; main thread only.
class SpiderArena
{
public:
    /// Makes the sensor, whose user datum is this arena, and the wall's picture. level is the screen state the sensor
    /// acts in.
    SpiderArena(const MotherState* level, DeferredBodyChanges& changes);
    /// Releases the sensor, the wall, a wall taken out and the wall's picture. The change queue must have dropped its
    /// changes first.
    ~SpiderArena();
    SpiderArena(const SpiderArena&) = delete;
    SpiderArena& operator=(const SpiderArena&) = delete;

    /// Deletes a wall taken out, once the change queue has carried out its removal.
    void dropRetiredWall();

    /// Owned; lives as long as the arena.
    kinra::Sensor* sensor() { return m_sensor; }
    /// Owned; null while the arena is open.
    const kinra::ColliderObject* wall() const { return m_wall; }
    /// A wall taken out and not yet deleted; null when none.
    const kinra::ColliderObject* retiredWall() const { return m_retiredWall; }
    /// The wall's picture, placed on its collider; owned.
    const ombel::Sprite* wallSprite() const { return m_wallSprite.get(); }
    /// The wall's picture while it stands.
    void drawWall() const;
    /// Its pair: the standing wall ("SpiderArenaWall") shown by its picture.
    void declareBodyPictures(BodyPictures& pairs) const;

    /// The sensor's callback, while its level is being played.
    static int onSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

private:
    const MotherState* m_level;
    DeferredBodyChanges& m_changes;
    kinra::Sensor* m_sensor = nullptr;
    kinra::ColliderObject* m_wall = nullptr;
    kinra::ColliderObject* m_retiredWall = nullptr;
    std::unique_ptr<ombel::Sprite> m_wallSprite;
};

#endif
