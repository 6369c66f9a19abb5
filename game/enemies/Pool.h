#ifndef GAME_POOL_H
#define GAME_POOL_H

#include "Physics/PhysicObject.h"
#include "Physics/Vector2.h"
#include "game/enemies/Spell.h"

#include <memory>
#include <vector>

namespace ombel
{
class Sprite;
}

/// A burning (a row of flames) or crackling floor patch left by the boss's fire and thunder, denying the player ground
/// for a while: a low body in the pools' group growing sideways by length px a second until length wide, toward smaller
/// x (direction 1), larger x (-1) or both (0), its flames spread over it or its one electric picture stretched as it
/// grows. Touching the player costs him 1 health and ends it; it ends on the update after the first one at which it is
/// full and LifeTime old. Its height and the flames' spacing are the constants at the top of Pool.cpp (Height,
/// Spacing). Its body carries the pool as user data; its pictures are drawn on it
/// (Entity::drawnOnMainBody). Main thread only.
class Pool : public Spell
{
public:
    enum State
    {
        Made = 0,
        Growing = 1,
        Full = 2,
        Ending = 3
    };

    /// A MadeWidth x Height body, not in a group yet; an empty placeholder graphic.
    Pool();
    /// Deletes the flames from the last to the first, then the entity part.
    ~Pool() override;

    /// Makes a pool at position and hands it to the characters list, which owns it. Returns it.
    static Pool* spawn(int direction, int length, const kinra::Vector2<float>& position, bool fire);

    /// A step of its state: made, growing, full, ending.
    void update() override;
    /// A fire pool's flames from the last to the first; an electric pool's graphic.
    void draw() override;
    /// Its body, shown by its flames (a fire pool's graphic is a placeholder never drawn) or by its graphic.
    void declareBodyPictures(BodyPictures& pairs) const override;

    static int onPoolContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    bool fire = false;
    /// State.
    int state = Made;
    /// 1 toward smaller x, -1 toward larger x, 0 both ways; another value never grows.
    int direction = 0;
    /// Final width in px, also the growth in px a second.
    int length = 0;
    /// Seconds since made.
    float age = 0.f;
    /// Owned; a fire pool's flames in the order they were made.
    std::vector<std::unique_ptr<ombel::Sprite>> flames;

private:
    /// The growing state's work for the update's step in px.
    void grow(int step);
    /// A fire pool's flames spread over its body at most Spacing apart, flames appended as it widens: from its
    /// fixed end toward its growing side, or (both ways) one in its centre and pairs around it.
    void layFlames();
    /// An electric pool's picture stretched across to width, its body's.
    void stretchPicture(float width);
};

#endif
