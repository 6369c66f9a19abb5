#ifndef GAME_BONUS_H
#define GAME_BONUS_H

#include "game/entities/Entity.h"

#include <memory>

class SoundPlayer;

namespace kinra
{
class PhysicObject;
}

/// A pick-up of the side-view levels: a potion (one heart) or a quiver (arrows), still, with a looping sparkle over it,
/// its body in the Bonuses group as large as its picture. The hero takes it by touching it when its effect applies;
/// otherwise it stays for later, so none is wasted. The kinds are the Kinds rows, the caps and offsets the constants at
/// the top of Bonus.cpp. The level pushes it into the game manager's objects, which own it. Main thread only.
class Bonus : public Entity
{
public:
    static constexpr int HealthKind = 0;
    static constexpr int ArrowKind = 1;

    /// A bonus of kind (another value is taken as the nearest one) whose body's centre is BodyOffset right of and below
    /// (x, y) and whose entity is placed there (its picture then follows from the first update on); the sparkle
    /// "anm_objet_effet" SparkleOffset from (x, y). Selects both shared sounds again.
    Bonus(float x, float y, float z, int kind);
    ~Bonus() override;

    /// The picture, then the sparkle over it.
    void draw() override;

    /// The body's contact callback (only the player's body touches it): a health bonus gives the current player a heart
    /// below HealthCap hit points, an arrow bonus ArrowsGiven arrows below ArrowCap to a player with the bow; either is
    /// then taken (alive cleared, its sound played). Otherwise, or once taken, nothing happens.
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
