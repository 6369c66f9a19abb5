#ifndef GAME_LEVEL1_DRAGONSKULL_H
#define GAME_LEVEL1_DRAGONSKULL_H

#include <string>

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

/// The dragon skull of the first level and the skeletons it lets in. The skull blocks the way; the sword wears it
/// down a point per half second of contact, its picture cracking at set strengths, until it crumbles and its wall
/// goes. Once the player enters the skull's area the skeletons come, one at once and then at a fixed interval,
/// until the skull is broken. Made in the level's build (wall, ramp, step, sensor, picture), updated once a frame by
/// the level and gone with it. Acts on hits only while its level is the current screen. Main thread only.
class DragonSkull
{
public:
    /// Makes the skull's wall, the ramp and the step before it (level colliders' group), the sword sensor (handed to
    /// the game manager's triggers) and the skull's entity in the objects list. level: the owning level, not owned;
    /// it outlives the skull.
    explicit DragonSkull(const MotherState* level);
    /// Releases the ramp, the step and the skull's wall; the sensor and the entity go with the game manager's lists.
    ~DragonSkull();
    DragonSkull(const DragonSkull&) = delete;
    DragonSkull& operator=(const DragonSkull&) = delete;

    /// The waves (a skeleton into the characters when due), then the skull's picture for its strength, or its
    /// crumbling and the removal of its wall once the strength is gone.
    void update();
    /// Its pairs: the wall ("DragonSkull") shown by the skull's picture, gone once it crumbles; the ramp ("SkullRamp")
    /// and the step ("SkullStep"), which the section's rock shows.
    void declareBodyPictures(BodyPictures& pairs) const;

    /// The sensor's callback (user data: the skull): one point of strength per half second of contact gathered.
    static int onSkullHit(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// 0 waiting, 1 skeletons coming, 2 over (the skull broken).
    int wave = 0;
    /// Seconds since the last skeleton.
    float waveTimer;
    /// Remaining strength.
    int hits;
    /// Sword contact gathered since the last point lost (s).
    float contactTime = 0.f;

    /// Owned; in the level colliders' group until the skull breaks.
    kinra::ColliderObject* collider = nullptr;
    /// Owned; in the level colliders' group.
    kinra::ColliderObject* ramp = nullptr;
    kinra::ColliderObject* step = nullptr;
    /// Listed in the triggers.
    kinra::Sensor* sensor = nullptr;
    /// The current picture, owned by entity.
    ombel::Sprite* sprite = nullptr;
    /// Listed in the objects.
    Entity* entity = nullptr;

private:
    void updateWaves();
    /// Shows image (or, with animated, the animation) as the picture, at the old picture's place.
    void replacePicture(const std::string& name, bool animated);

    const MotherState* m_level;
};

#endif
