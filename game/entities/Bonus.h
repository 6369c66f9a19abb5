#ifndef GAME_BONUS_H
#define GAME_BONUS_H

#include "game/entities/Entity.h"

#include <memory>

class SoundPlayer;

namespace kinra
{
class PhysicObject;
}

/// A pick-up of the side-view levels: a potion (one heart) or a quiver (three arrows), still, with a looping
/// sparkle over it, its body in group 15 as large as its picture. The hero takes it by touching it when its effect
/// applies; otherwise it stays. The level pushes it into the game manager's objects, which own it. Main thread only.
class Bonus : public Entity
{
public:
    static constexpr int HealthKind = 0;
    static constexpr int ArrowKind = 1;

    /// A bonus of kind (another value is taken as the nearest one) whose body's centre is at (x + 50, y + 50) and
    /// whose entity is placed there (its picture then follows from the first update on); the sparkle
    /// "anm_objet_effet" at (x + 25, y + 25). Selects both shared sounds again.
    Bonus(float x, float y, float z, int kind);
    ~Bonus() override;

    /// The picture, then the sparkle over it.
    void draw() override;

    /// The body's contact callback (only the player's body touches it): a health bonus gives the current player a
    /// heart below 4 hit points, an arrow bonus three arrows below 10 to a player with the bow; either is then
    /// taken (alive cleared, its sound played). Otherwise, or once taken, nothing happens.
    static int onBonusContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// The shared sound players, made on first use.
    static SoundPlayer& healthBonusSound();
    static SoundPlayer& arrowBonusSound();

    /// The sparkle; never null.
    std::unique_ptr<ombel::Sprite> effect;
    /// HealthKind or ArrowKind.
    int kind;
};

#endif
