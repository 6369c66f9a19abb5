/*
 * Grows a floor patch from 1 px to its final width and keeps its picture spread over it. The maker
 * sets direction, length and place before it lays the first flames or picture, since the layout is
 * measured from these; after that the update moves the state on. The body is the one record of
 * width and centre, so growth reshapes and moves it first and fits the picture to it afterwards.
 * The patch ends through its alive flag, cleared by age or by touching the player.
 */
#include "game/enemies/Pool.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/GeomShape.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Spells.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float MadeWidth = 1.f;
constexpr float Height = levelnumbers::spells::PoolHeight;
constexpr float Depth = 100.f;

const char* const FlameAnimation = "pool_fire";
const char* const ElectricAnimation = "pool_electricity";

/// Flames stand at most Spacing apart, spread evenly over the body: a one-sided pool's from its fixed end, a
/// two-sided one's from its centre in pairs.
constexpr int Spacing = 30;

/// A full pool ends once this old (seconds).
constexpr float LifeTime = 3.f;

// The sign runs against the x axis: 1 takes the centre toward smaller x as the body widens.
constexpr int TowardSmallerX = 1;
constexpr int BothWays = 0;
constexpr int TowardLargerX = -1;

// Read from the body's present shape, so growth needs no width field of its own. A body without a
// shape counts as 0 by 0, for which layFlames still lays one flame.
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
    // A placeholder, never drawn; an electric pool replaces it by its picture. Its pictures lie on its body, whose
    // centre one-sided growth moves.
    drawnOnMainBody = true;
    graphic = new ombel::Sprite();
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(MadeWidth, Height));
    body->setUserData(this);
    bodies.push_back(body);
}

Pool::~Pool()
{
    // Popping from the back fixes the order of destruction, which std::vector's own destructor
    // leaves open.
    while (!flames.empty())
        flames.pop_back();
}

Pool* Pool::spawn(int direction, int length, const kinra::Vector2<float>& position, bool fire)
{
    auto made = std::make_unique<Pool>();
    // Stays valid after the move below: ownership passes to the list, the pool itself stays where
    // it is.
    Pool* pool = made.get();
    pool->fire = fire;
    pool->direction = direction;
    pool->length = length;
    pool->state = Made;
    pool->setPosition(position.x, position.y, Depth);
    kinra::PhysicObject* body = pool->bodies.front();
    body->collisionCallback = &Pool::onPoolContact;
    body->setPhysicGroupId(PhysicsGroup::BossPools);
    // Before the first flames, which are laid out from the body's position.
    body->setPosition(position, true);
    pool->age = 0.f;
    if (fire)
        pool->layFlames();
    else
    {
        // The constructor's placeholder has to go before its pointer is overwritten.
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
    age += elapsed();
    // In whole px: with length 400 and 0.025 s a step is 10, so 40 updates take the body from 1 to
    // 401, about one second.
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
            // The age includes the growth: a pool that took 1 s to fill lies full for about 2 s
            // more.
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

// Full is reached at the first width of at least length, so the last step may carry the body past
// it by less than that step.
void Pool::grow(int step)
{
    if (direction != TowardSmallerX && direction != BothWays && direction != TowardLargerX)
        return;
    kinra::PhysicObject* body = bodies.front();
    const kinra::Vector2<float> size = shapeSize(body);
    const float width = size.x + static_cast<float>(step);
    body->setBoundingShape(new kinra::BoundingConvex(width, size.y));
    kinra::Vector2<float> centre = body->getPosition();
    // The new shape widens about the centre, so a shift of half a step keeps the other end in
    // place: a step of 10 toward smaller x moves the centre 5 left, which cancels the 5 gained on
    // the right. Growing both ways needs no shift.
    if (direction == TowardSmallerX)
        centre.x -= static_cast<float>(step / 2);
    else if (direction == TowardLargerX)
        centre.x += static_cast<float>(step / 2);
    body->setPosition(centre, true);
    // After the new shape and position are set, as the layout reads both from the body.
    if (fire)
        layFlames();
    if (!fire)
        stretchPicture(width);
    if (width >= static_cast<float>(length))
        state = Full;
}

void Pool::stretchPicture(float width)
{
    // A picture 200 wide over a body 50 wide gets the scale 0.25; the check on the width keeps the
    // division from meeting 0.
    if (graphic != nullptr && graphic->getWidth() > 0)
        graphic->setScale(width / static_cast<float>(graphic->getWidth()), 1.f);
}

void Pool::layFlames()
{
    if (direction != TowardSmallerX && direction != BothWays && direction != TowardLargerX)
        return;
    const kinra::PhysicObject* body = bodies.front();
    const float width = shapeSize(body).x;
    const kinra::Vector2<float> centre = body->getPosition();
    // At most Spacing apart: a two-sided pool's count odd (one in the centre, pairs around it).
    int count = std::max(1, static_cast<int>(std::ceil(width / static_cast<float>(Spacing))));
    // Pairs around a centre flame need an odd count: a width of 100 gives 4, raised to 5, with a
    // gap of 20.
    if (direction == BothWays && count % 2 == 0)
        ++count;
    // Earlier flames are kept and merely moved, so growth does not replace their sprites.
    while (static_cast<int>(flames.size()) < count)
    {
        auto flame =
            std::make_unique<ombel::Sprite>(ombel::DataManager::getInstance()->getAnimation(FlameAnimation, ""));
        flame->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        flames.push_back(std::move(flame));
    }
    count = static_cast<int>(flames.size());
    const float gap = width / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
    {
        // For a width of 100, both ways puts 5 flames at 0, -20, 20, -40 and 40 from the centre;
        // one-sided puts 4 flames 25 apart, the first 12.5 in from the fixed end.
        float flameX = centre.x;
        if (direction == BothWays)
            flameX += static_cast<float>((i + 1) / 2) * gap * (i % 2 == 1 ? -1.f : 1.f);
        else if (direction == TowardSmallerX)
            flameX = centre.x + width / 2.f - (static_cast<float>(i) + 0.5f) * gap;
        else
            flameX = centre.x - width / 2.f + (static_cast<float>(i) + 0.5f) * gap;
        flames[static_cast<std::size_t>(i)]->setPosition(kinra::Vector2<float>(flameX, centre.y), 1);
    }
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

void Pool::declareBodyPictures(BodyPictures& pairs) const
{
    if (!openPair(pairs))
        return;
    if (!fire)
        pairs.picture(graphic);
    else
        for (const auto& flame : flames)
            pairs.picture(flame.get());
}

// Finds the pool through the user data set in the constructor. Clearing alive here does what the
// ending state does after a full life, so a touch ends the pool in whichever state it is.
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
