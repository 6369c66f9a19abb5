#include "game/entities/Arrow.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/entities/EntityServices.h"
#include "game/states/ProgramState.h"
#include "graphics/Sprite.h"

#include <cmath>

namespace
{

constexpr float ArrowSpeed = 1000.f;
/// The divisor of the flight angle's conversion to degrees.
constexpr float HalfTurn = 3.14159f;

} // namespace

Arrow::Arrow(float x, float y, float z, kinra::Vector2<float> direction, int group) : Entity(x, y, z)
{
    graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getImage("arrow", "General"));
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0.f && std::isfinite(length))
        direction = kinra::Vector2<float>(direction.x / length, direction.y / length);
    else
        direction = kinra::Vector2<float>(0.f, 0.f);
    velocity = kinra::Vector2<float>(direction.x * ArrowSpeed, direction.y * ArrowSpeed);
    angle = std::atan2(velocity.y, velocity.x) * 180.f / HalfTurn;

    const bool maze = currentStateFlag() == STATE_LABYRINTH;
    const float width = maze ? 10.f : static_cast<float>(graphic->getWidth() - 5);
    const float height = maze ? 5.f : static_cast<float>(graphic->getHeight());
    auto* shape = new kinra::BoundingConvex(width, height);
    shape->setAngle(angle);
    auto* body = new kinra::DynamicObject(shape);
    body->bouncingCoef = 0.f;
    body->gravityEnabled = false;
    body->setLinearVelocity(velocity);
    addBody(body, group, nullptr, true);
    graphic->setRotation(angle);
    placeEntity(this, x, y, z);
}

Arrow::~Arrow() = default;
