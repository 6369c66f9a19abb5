#ifndef GAME_ROLLINGROCK_H
#define GAME_ROLLINGROCK_H

class MotherState;

class BodyPictures;
namespace kinra
{
class DynamicObject;
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave's rolling rock: a round body resting without gravity until a body touches its trigger. Released, it
/// falls and is pushed left and right by a schedule of game time while the camera shakes; 4 s after its release it
/// and its kill zone switch off and the shaking stops. A kill zone (the death traps' rule) and a larger top sensor
/// (the hero stands on it) follow it; its picture turns with its speed. Owned by the level; main thread only.
class RollingRock
{
public:
    /// Makes the picture (image "Rocher", turned about its centre), then the rock, its trigger (user datum this
    /// rock), its kill zone and its top. level is the screen state the trigger acts in.
    explicit RollingRock(const MotherState* level);
    /// Releases the kill zone, the top, the trigger and the rock, then the picture.
    ~RollingRock();
    RollingRock(const RollingRock&) = delete;
    RollingRock& operator=(const RollingRock&) = delete;

    /// The sensors onto the rock, the schedule's push and the switch-off once released, the picture's turn. Read
    /// once a frame while not paused.
    void update();
    /// Puts the picture on the rock.
    void placeSprite();
    /// The picture while the rock is active.
    void draw() const;
    /// Its pair ("CaveRock"): the rock and its kill zone, shown by its picture.
    void declareBodyPictures(BodyPictures& pairs) const;

    bool released() const { return m_released; }
    /// Seconds since the release.
    float time() const { return m_time; }
    /// Sets the time since the release; a value that is not finite is refused.
    void setTime(float seconds);

    /// Owned; live as long as the rock.
    kinra::DynamicObject* body() { return m_rock; }
    const kinra::DynamicObject* body() const { return m_rock; }
    kinra::Sensor* trigger() { return m_trigger; }
    const kinra::Sensor* killZone() const { return m_kill; }
    kinra::Sensor* top() { return m_top; }
    const ombel::Sprite* sprite() const { return m_sprite; }

    /// The trigger's callback: releases the rock while its level is being played.
    static int onTriggerContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The top's callback: the hero stands.
    static int onTopContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

private:
    const MotherState* m_level;
    ombel::Sprite* m_sprite = nullptr;
    kinra::DynamicObject* m_rock = nullptr;
    kinra::Sensor* m_trigger = nullptr;
    kinra::Sensor* m_kill = nullptr;
    kinra::Sensor* m_top = nullptr;
    bool m_released = false;
    float m_time = 0.f;
};

#endif
