#include "game/enemies/PatrolWalker.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/EnemyKit.h"
#include "graphics/Sprite.h"

namespace
{

/// Both kinds' unflipped art faces left; a walker walks the way it faces.
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;
/// Units the body moves a step.
constexpr float Stride = 1.f;
/// Added to or taken from patrolOffset a step.
constexpr float OffsetStep = 3.f;
/// Walking right turns at this offset or more, walking left at LeftBound or less.
constexpr float RightBound = 300.f;
constexpr float LeftBound = -100.f;
/// A position mode: map-local.
constexpr int MapLocal = 1;

} // namespace

PatrolWalker::PatrolWalker(float x, float y, float z) : Enemy(x, y, z)
{
    drawnOnMainBody = true;
}

void PatrolWalker::think()
{
    if (graphic == nullptr || bodies.size() < 2)
        return;
    kinra::PhysicObject* body = bodies[0];
    kinra::PhysicObject* sensor = bodies[1];
    EnemyKit::patrol(graphic, Art, patrolOffset, OffsetStep, LeftBound, RightBound,
                     [&](float direction)
                     {
                         const kinra::Vector2<float> centre =
                             body->getPosition() + kinra::Vector2<float>(direction * Stride, 0.f);
                         body->setPosition(centre, true);
                         sensor->setPosition(centre + kinra::Vector2<float>(direction * Stride, 0.f), true);
                     });
}

void PatrolWalker::placeSprite(float lift)
{
    if (graphic == nullptr || bodies.empty())
        return;
    graphic->setPosition(bodies[0]->getPosition() - kinra::Vector2<float>(0.f, lift), MapLocal);
}
