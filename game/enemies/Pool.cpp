#include "game/enemies/Pool.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/GeomShape.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

namespace
{

constexpr float MadeWidth = 1.f;
constexpr float Height = 25.f;
constexpr float Depth = 100.f;

const char* const FlameAnimation = "pool_fire";
const char* const ElectricAnimation = "pool_electricity";

/// Flames stand Spacing apart; a one-sided pool adds a flame once its width reaches Spacing x flames + HalfSpacing,
/// a two-sided one a pair once it reaches Spacing x (flames + 2). The second flame of a pair sits HalfSpacing
/// further out.
constexpr int Spacing = 30;
constexpr int HalfSpacing = 15;

/// A full pool ends once this old (seconds).
constexpr float LifeTime = 3.f;

constexpr int TowardSmallerX = 1;
constexpr int BothWays = 0;
constexpr int TowardLargerX = -1;

kinra::Vector2<float> shapeSize(const kinra::PhysicObject* body)
{
    kinra::BoundingShape* bounding = nullptr;
    body->getBoundingShapeTo(bounding);
    if (bounding == nullptr || bounding->getShape() == nullptr)
        return kinra::Vector2<float>(0.f, 0.f);
    return kinra::Vector2<float>(bounding->getShape()->getWidth(), bounding->getShape()->getHeight());
}

} // namespace

Pool::Pool()
{
    // A placeholder, never drawn; an electric pool replaces it by its picture.
    graphic = new ombel::Sprite();
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(MadeWidth, Height));
    body->setUserData(this);
    bodies.push_back(body);
}

Pool::~Pool()
{
    while (!flames.empty())
        flames.pop_back();
}

Pool* Pool::spawn(int direction, int length, const kinra::Vector2<float>& position, bool fire)
{
    auto made = std::make_unique<Pool>();
    Pool* pool = made.get();
    pool->fire = fire;
    pool->direction = direction;
    pool->length = length;
    pool->state = Made;
    pool->setPosition(position.x, position.y, Depth);
    kinra::PhysicObject* body = pool->bodies.front();
    body->collisionCallback = &Pool::onPoolContact;
    body->setPhysicGroupId(PhysicsGroup::BossPools);
    body->setPosition(position, true);
    pool->age = 0.f;
    if (fire)
    {
        if (direction == TowardSmallerX)
            pool->addFlame(position.x - Spacing, position.y);
        else if (direction == BothWays)
            pool->addFlame(position.x, position.y);
        else if (direction == TowardLargerX)
            pool->addFlame(position.x + Spacing, position.y);
    }
    else
    {
        delete pool->graphic;
        pool->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(ElectricAnimation, ""));
        pool->graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        pool->graphic->setPosition(position, 1);
        pool->stretchPicture(MadeWidth);
    }
    addCharacter(std::move(made));
    return pool;
}

void Pool::update()
{
    // One-sided growth moves the body's centre.
    placeOnMainBody();
    age += elapsed();
    const int step = static_cast<int>(static_cast<float>(length) * elapsed());
    switch (state)
    {
        case Made:
            state = Growing;
            break;
        case Growing:
            grow(step);
            break;
        case Full:
            if (age >= LifeTime)
                state = Ending;
            break;
        case Ending:
            alive = false;
            break;
        default:
            break;
    }
}

void Pool::grow(int step)
{
    if (direction != TowardSmallerX && direction != BothWays && direction != TowardLargerX)
        return;
    kinra::PhysicObject* body = bodies.front();
    const kinra::Vector2<float> size = shapeSize(body);
    const float width = size.x + static_cast<float>(step);
    body->setBoundingShape(new kinra::BoundingConvex(width, size.y));
    kinra::Vector2<float> centre = body->getPosition();
    if (direction == TowardSmallerX)
        centre.x -= static_cast<float>(step / 2);
    else if (direction == TowardLargerX)
        centre.x += static_cast<float>(step / 2);
    body->setPosition(centre, true);
    const int count = static_cast<int>(flames.size());
    if (fire)
    {
        if (direction == BothWays)
        {
            if (static_cast<float>(Spacing * (count + 2)) <= width)
            {
                addFlame(centre.x - static_cast<float>(Spacing * (count / 2 + 1)), centre.y);
                addFlame(centre.x + static_cast<float>(Spacing * ((count + 1) / 2) + HalfSpacing), centre.y);
            }
        }
        else if (static_cast<float>(Spacing * count + HalfSpacing) <= width)
        {
            const float side = direction == TowardSmallerX ? -1.f : 1.f;
            addFlame(centre.x + side * static_cast<float>(Spacing * (count + 1)), centre.y);
        }
    }
    if (!fire)
        stretchPicture(width);
    if (width >= static_cast<float>(length))
        state = Full;
}

void Pool::stretchPicture(float width)
{
    if (graphic != nullptr && graphic->getWidth() > 0)
        graphic->setScale(width / static_cast<float>(graphic->getWidth()), 1.f);
}

void Pool::addFlame(float flameX, float flameY)
{
    auto flame = std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getAnimation(FlameAnimation, ""));
    flame->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    flame->setPosition(kinra::Vector2<float>(flameX, flameY), 1);
    flames.push_back(std::move(flame));
}

void Pool::draw()
{
    if (!fire)
    {
        drawGraphic(graphic, "pool");
        return;
    }
    for (auto flame = flames.rbegin(); flame != flames.rend(); ++flame)
        drawGraphic(flame->get(), "flame");
}

int Pool::onPoolContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (other->getPhysicGroupId() != PhysicsGroup::PlayerBody)
        return 0;
    auto* pool = dynamic_cast<Pool*>(Entity::fromUserData(self->getUserData()));
    // Once: a dead pool stays in the world until its next update.
    if (pool == nullptr || !pool->alive)
        return 0;
    currentPlayer()->health -= 1;
    pool->alive = false;
    return 0;
}
