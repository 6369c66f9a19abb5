#ifndef GAME_LIGHTNING_H
#define GAME_LIGHTNING_H

#include "Physics/PhysicObject.h"
#include "Physics/Vector2.h"
#include "game/enemies/Spell.h"

#include <optional>

/// The column of the boss's thunder: a tall rectangle in the lightning group falling fast from far above the view,
/// shown by its animation over the column, ending when that animation has run. Its first contact with the player (1
/// damage) or a level collider switches its body off; a collider contact makes an electric pool on the column's bottom,
/// recorded in the physics step and made at the next update, outside the step. Sizes (levelnumbers::spells), speeds and
/// the pool are the constants at the top of Lightning.cpp (ColumnWidth, ColumnHeight, StartY, FallSpeed, FrameTime,
/// PoolLength). Its body carries the column as user data. Main thread only.
class Lightning : public Spell
{
public:
    /// A MadeWidth x MadeHeight body in the lightning group, no graphic.
    Lightning();

    /// Makes a column above position's x and hands it to the characters list, which owns it. Returns it.
    static Lightning* strike(const kinra::Vector2<float>& position);

    /// Ages, makes the recorded pool, puts the picture on the column, and dies after the animation's length.
    void update() override;
    /// Its column shown by its picture; gone once the column has struck (switched off).
    void declareBodyPictures(BodyPictures& pairs) const override;

    static int onLightningContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Seconds since made.
    float age = 0.f;
    /// Where the pool recorded by a collider contact goes; made and cleared at the next update.
    std::optional<kinra::Vector2<float>> pendingPool;
};

#endif
