#ifndef GAME_BANDITIDLE_H
#define GAME_BANDITIDLE_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

namespace kinra
{
class PhysicObject;
}

/// The bandit standing guard by a tent, never moving (health 50, art facing right unflipped). Within 400 of the
/// player on x it draws its weapon (0.92 s), within 200 it strikes (5.24 s a strike, its hurt sensor on while the
/// count-down lies strictly between 2.8 and 3.6 s; a hit costs the player 2), farther it sheathes (0.92 s). It
/// changes what it does and the side it faces only once cooldown has run out; a sheathed bandit does not strike
/// before it has drawn again. Its sprite is placed at the body's centre when drawn. Main thread only.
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

    /// The hurt sensor meeting the player's body: the current player takes 2 damage (nothing for another kind of
    /// player); nothing for any other pair.
    static int onBanditIdleContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Seconds left before the bandit may change what it does; counts down.
    float cooldown = 0.f;
    /// The player was last seen to the left: the sprite is flipped and the hurt sensor put on that side.
    bool facing = true;
};

#endif
