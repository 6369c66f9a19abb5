#ifndef GAME_LIGHTNING_H
#define GAME_LIGHTNING_H

#include "Physics/PhysicObject.h"
#include "Physics/Vector2.h"
#include "game/enemies/Spell.h"

#include <optional>

/// The column of the boss's thunder: a rectangle 15 x 1440 in the lightning group falling at 6000 from far above
/// the view, shown by "lightning" at height 200, ending after that animation's frames x 50 ms. Its first contact
/// with the player (1 damage) or a level collider switches its body off; a collider contact makes an electric pool
/// 200 wide on the column's bottom, recorded in the physics step and made at the next update. Its body carries the
/// column as user data. Main thread only.
class Lightning : public Spell
{
public:
    /// A 1 x 50 body in the lightning group, no graphic.
    Lightning();

    /// Makes a column above position's x and hands it to the characters list, which owns it. Returns it.
    static Lightning* strike(const kinra::Vector2<float>& position);

    /// Ages, makes the recorded pool, follows the body, and dies after the animation's length.
    void update() override;

    static int onLightningContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Seconds since made.
    float age = 0.f;
    /// Where the pool recorded by a collider contact goes; made and cleared at the next update.
    std::optional<kinra::Vector2<float>> pendingPool;
};

#endif
