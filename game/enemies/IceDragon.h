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

/// The ice dragon of the first level, guarding a ledge. It paces the ledge, turning where its ground sensor feels no
/// ground or its wall sensor a wall, so it never falls off. Drawn with the player in front of it and within its
/// range box, it is engaged until the player leaves that box: it faces the player, walks toward one who stands off
/// while the ground goes on, bites up close (the bite costs the player 1 health directly, once, late in the bite)
/// and blows an ice blast that only pushes, then cools down before the next. The boxes, force, bite and blast
/// timings are the constants at the top of IceDragon.cpp (RangeX, StandDistance, BiteReach, BiteTime, HurtWindow,
/// BlastX, BreathCycle, CooldownLeft, PushForce, ...). Its decisions that need the facing run in draw, so an
/// undrawn dragon only patrols.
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

    /// At rest at its Body row's start until the level places it; loads its image and four animation files, shows its
    /// walk and hands itself to the game manager's characters list, which owns it from then on.
    IceDragon();
    /// The blast picture, then the graphic and the five bodies.
    ~IceDragon() override;

    /// One frame: the entity on the body's centre, the walk unless biting or blowing, the blast and bite steps,
    /// the sensors and the blast picture in front of it, the push while blowing.
    void update() override;
    /// Spotting and facing the player, then the blast picture while blowing and the graphic.
    void draw() override;
    /// Its figure: its bodies shown by its graphic and its blast (its breath sensor lies under the blast).
    void declareBodyPictures(BodyPictures& pairs) const override;
    /// The walk: toward the engaged player, else the patrol.
    void think() override;
    /// Ends a bite after BiteTime and starts the next.
    void biteStep();
    /// Ends a blast once breathTimer falls to CooldownLeft and starts the next once it runs out.
    void breathStep();

    /// The files the constructor loads (the image first), as it spells them.
    static std::vector<std::string> assetFiles();

    /// The sensors' contact callbacks, on the dragon the sensor carries.
    /// The bite: in its last HurtWindow, the current player loses 1 health directly and the bite sensor is to go off.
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
