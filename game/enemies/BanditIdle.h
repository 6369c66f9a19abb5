#ifndef GAME_BANDITIDLE_H
#define GAME_BANDITIDLE_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

namespace kinra
{
class PhysicObject;
}

/// The bandit standing guard by a tent, never moving. As the player approaches on x it draws its weapon, up close
/// it strikes, its hurt sensor on only inside the strike's window, and when he leaves it sheathes. It changes what
/// it does and the side it faces only once cooldown has run out, so each motion plays whole; a sheathed bandit does
/// not strike before it has drawn again. Distances, times and damage are the constants at the top of
/// BanditIdle.cpp (EngageDistance, ReachDistance, StrikeTime, HurtWindowLow, HurtWindowHigh, DrawTime, Damage).
/// Its sprite is placed at the body's centre when drawn. Main thread only.
class BanditIdle : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        HurtSensor = 1
    };

    /// The body at (x, y), never moved afterwards; loads its three animation files and its still image, which it
    /// shows flipped. The level does not place it.
    BanditIdle(float x, float y, float z);
    ~BanditIdle() override;

    /// One frame: the count-down, the choice by the player's distance on x, the hurt window, the hurt sensor on
    /// the facing side.
    void update() override;
    /// The sprite centred on the body, flipped by facing.
    void draw() override;

    /// A strike, unless striking or sheathing.
    void strike();
    /// Drawing the weapon, unless drawing or striking.
    void engage();
    /// Sheathing, unless sheathing.
    void disengage();

    /// The files the constructor loads, as it spells them: the animations, then the still image.
    static std::vector<std::string> assetFiles();

    /// The hurt sensor meeting the player's body: the current player takes Damage (nothing for another kind of
    /// player); nothing for any other pair.
    static int onBanditIdleContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Seconds left before the bandit may change what it does; counts down.
    float cooldown = 0.f;
    /// The player was last seen to the left: the sprite is flipped and the hurt sensor put on that side.
    bool facing = true;
};

#endif
