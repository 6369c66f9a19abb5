#ifndef GAME_ICEDRAGON_H
#define GAME_ICEDRAGON_H

#include "Physics/Vector2.h"
#include "game/enemies/Enemy.h"

#include <memory>
#include <string>
#include <vector>

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The ice dragon of the first level (health 1, art facing left unflipped). It paces its ledge with a force of 610 a
/// frame, turning where its ground sensor feels no ground or its wall sensor a wall. Drawn with the player within
/// 270 by 160 (exclusive) in front of it, it is engaged: it keeps facing the player until the player leaves that
/// box, walks toward the player while farther than 120 and the ground goes on, bites within 140 by 140 (1.2 s; the
/// bite sensor costs the player 1 health directly, only in its last 0.5 s, once) and blows an ice blast within 270
/// by 120 (inclusive): 2.05 s pushing a player within 350 by 120 with a force of 3400 each frame, no damage, then at
/// least 4 s before the next. Its decisions that need the facing run in draw, so an undrawn dragon only patrols.
/// Its sprite switches keep the sprite's place and facing. It lists itself in the game manager's characters when
/// made; the level only places it. Main thread only.
class IceDragon : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        BiteSensor = 1,
        BreathSensor = 2,
        GroundSensor = 3,
        WallSensor = 4,
        BodyCount = 5
    };

    /// At rest at (1500, -300) until the level places it; loads its image and four animation files, shows its walk
    /// and hands itself to the game manager's characters list, which owns it from then on.
    IceDragon();
    /// The blast picture, then the graphic and the five bodies.
    ~IceDragon() override;

    /// One frame: the entity on the body's centre, the walk unless biting or blowing, the blast and bite steps,
    /// the sensors and the blast picture in front of it, the push while blowing.
    void update() override;
    /// Spotting and facing the player, then the blast picture while blowing and the graphic.
    void draw() override;
    /// The walk: toward the engaged player, else the patrol.
    void think() override;
    /// Ends a bite after 1.2 s and starts the next.
    void biteStep();
    /// Ends a blast after 2.05 s and starts the next once 6.05 s have passed since the last.
    void breathStep();

    /// The files the constructor loads (the image first), as it spells them.
    static std::vector<std::string> assetFiles();

    /// The sensors' contact callbacks, on the dragon the sensor carries.
    /// The bite: in its last 0.5 s, the current player loses 1 health directly and the bite sensor is to go off.
    static int onIceDragonBiteContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The blast's sensor is to go off; the blast itself only pushes.
    static int onIceDragonBreathContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onIceDragonGroundSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onIceDragonWallSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Owned through bodies.
    kinra::Sensor* biteSensor = nullptr;
    kinra::Sensor* breathSensor = nullptr;
    kinra::Sensor* groundSensor = nullptr;
    kinra::Sensor* wallSensor = nullptr;
    /// The ice blast is under way.
    bool blowing = false;
    /// The bite or blast sensor touched the player since the last attack step.
    bool sensorTouched = false;
    /// The ground or wall sensor touched something since the flags were last cleared.
    bool groundAhead = false;
    bool wallAhead = false;
    /// The player was spotted in front and is still within range.
    bool engaged = false;
    /// The ice blast picture, drawn only while blowing.
    std::unique_ptr<ombel::Sprite> breathSprite;
    /// Seconds left in the current bite.
    float biteTimer = 0.f;
    /// Seconds left in the blast and its cooldown.
    float breathTimer = 0.f;

private:
    /// The dragon's centre less the player's, read afresh.
    kinra::Vector2<float> fromPlayer() const;
};

#endif
