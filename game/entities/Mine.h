#ifndef GAME_MINE_H
#define GAME_MINE_H

#include "game/entities/Building.h"
#include "game/entities/MineBeam.h"
#include "levelnumbers/Level1.h"

#include <array>
#include <string>

namespace kinra
{
class ColliderObject;
class PhysicObject;
class Sensor;
} // namespace kinra

/// The collapsing mine of the first level: three beams a sword breaks, small stones dropping from the ceiling, and once
/// a beam breaks a countdown (shaking camera, faster and larger stones, the digits on screen) after which a player
/// still inside dies and boulders keep dropping a little longer, so breaking a beam starts a race to the exit. A
/// boulder over the exit falls when the player passes its trigger, or shortly before the end at the latest; its body is
/// as large as its picture is drawn. The times and stone places and scales are the constants at the top of Mine.cpp
/// (CountdownMs, StonesAfterCollapseMs, RockLatestMs, StoneZones, ...), the beams' and the boulder's places and sizes
/// levelnumbers::level1::mine. The level owns the mine (not the game manager's lists), updates it once a frame and
/// deletes it before the level's section is unloaded. The beam and boulder pictures go to the game manager's objects
/// list, which owns them. Main thread only.
class Mine : public Building
{
public:
    /// Loads the beam animation, makes the beams (sensors in the mine's group, pictures in the objects list), the
    /// boulder trigger, the boulder's picture (objects list) and its solid body in the level colliders' group, as
    /// large as the picture is drawn.
    Mine();
    /// Releases the boulder's body first (its group is the one a section unload empties), then the beam sensors
    /// and the trigger; stops the camera shaking.
    ~Mine() override;

    /// The countdown, its collapse, the stones and the boulder, by the game manager's frame time.
    void update() override;
    /// Nothing: the mine's entities draw themselves and the update draws the countdown.
    void draw() override;
    /// Its boulder's body ("MineBoulder") shown by the boulder's picture.
    void declareBodyPictures(BodyPictures& pairs) const override;

    /// Starts the countdown; nothing once it has started.
    void startCollapse();
    /// Draws the countdown's text at the view's centre + CountdownOffset.
    void drawCountdown();
    /// Adds dtMs to the stone timer and drops one stone into the objects list per interval gathered.
    void spawnStones(int dtMs);
    /// Lets the boulder fall by dt seconds when it falls, and puts its body and picture together.
    void updateRock(float dt);

    /// "SS:HH" of ms, seconds and hundredths, two digits each at least ("12:00" for 12 000 ms).
    static std::string countdownText(int ms);
    /// Where the countdown's text goes for a view of that centre.
    static kinra::Vector2<float> countdownPosition(kinra::Vector2<float> viewCentre);

    /// A beam sensor's callback: a sword sensor breaks the beam once and starts the countdown.
    static int onBeamHit(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The boulder trigger's callback: any body lets a resting boulder fall.
    static int onRockTrigger(kinra::PhysicObject* self, kinra::PhysicObject* other);

    std::array<MineBeam, 3> beams;
    /// 0 intact, 1 countdown running, 2 collapsed.
    int state = 0;
    /// Milliseconds left; goes on below 0 after the collapse.
    int timeLeftMs = 0;
    int stoneIntervalMs = 350;
    /// Gathered towards the next stone; full at the start, so the first update drops one.
    int stoneTimerMs = 350;
    /// Stone scales in hundredths: the smallest and the bound.
    int stoneScaleMin = 10;
    int stoneScaleMax = 30;
    /// The boulder's picture; owned by the objects list.
    Entity* rock = nullptr;
    /// Owned; in the level colliders' group.
    kinra::ColliderObject* rockCollider = nullptr;
    /// Owned; user datum this mine.
    kinra::Sensor* rockTrigger = nullptr;
    /// 0 resting, 1 falling, 2 down.
    int rockState = 0;
    int rockX = static_cast<int>(levelnumbers::level1::mine::Rock.x);
    int rockY = static_cast<int>(levelnumbers::level1::mine::Rock.y);
    /// The boulder stops once its y reaches this (it may overshoot by one frame's fall).
    int rockStopY = static_cast<int>(levelnumbers::level1::mine::RockStopY);
    /// Units per second.
    int rockSpeed = 120;

private:
    /// Entities from the objects list still alive.
    static bool live(const Entity* entity);
};

#endif
