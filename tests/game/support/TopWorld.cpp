/*
 * Sets up a world without gravity, for characters seen from above, with walls that a test adds as
 * it needs them. One entity holds all the walls and is dropped before the base fixture's teardown.
 */
#include "support/TopWorld.h"

#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/PhysicManager.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "support/ScrollWorld.h"

namespace testsupport
{

void TopWorld::SetUp()
{
    EntityFixture::SetUp();
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    m_walls = std::make_unique<Entity>(0.f, 0.f, 0.f);
}

void TopWorld::TearDown()
{
    m_walls.reset();
    EntityFixture::TearDown();
}

// Edges become a size and a centre: (0, 0, 100, 40) gives a 100 x 40 box centred on (50, 20).
kinra::PhysicObject* TopWorld::addWall(float left, float top, float right, float bottom, int group)
{
    auto* wall = new kinra::ColliderObject(new kinra::BoundingConvex(right - left, bottom - top));
    wall->setPosition(kinra::Vector2<float>((left + right) / 2.f, (top + bottom) / 2.f), true);
    m_walls->addBody(wall, group);
    return wall;
}

void TopWorld::placePlayer(const kinra::Vector2<float>& centre)
{
    Player* player = currentPlayer();
    // A player without bodies has nothing to move and is left as it is.
    if (player->bodies.empty())
        return;
    player->bodies.front()->setPosition(centre, true);
    player->bodies.front()->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
}

void TopWorld::run(int frames, const PlayerActions& actions, const std::vector<sf::Event>& events, float dt)
{
    // The actions are held through all the frames, but the events go in only once, so one press is
    // not repeated.
    for (int frame = 0; frame < frames; ++frame)
        tick(dt, actions, frame == 0 ? events : std::vector<sf::Event>());
}

kinra::Vector2<float> TopWorld::mouseWorld() const
{
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    return mouse != nullptr ? mouse->getPosition(false) : kinra::Vector2<float>(0.f, 0.f);
}

PlayerActions keys(const std::string& letters)
{
    // Only the action bytes of the row are used; its frame range is discarded.
    return hold(0, 0, letters).actions;
}

} // namespace testsupport
