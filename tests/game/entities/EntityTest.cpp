// Entity, Character, Player and PlayerKindRegistry: placement without a picture, body release, the player's
// fields and copies, and the change of player kind.
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using EntityTest = testsupport::GameStateFixture;

kinra::DynamicObject* makeBody(float width = 10.f, float height = 10.f)
{
    return new kinra::DynamicObject(new kinra::BoundingConvex(width, height));
}

TEST_F(EntityTest, WithoutPictureOrBodyPlacementOnlyStoresThePosition)
{
    Entity entity(1.f, 2.f, 3.f);
    entity.update();
    entity.draw();
    entity.setPosition(10.f, 20.f, 30.f);
    EXPECT_EQ(entity.x, 10.f);
    EXPECT_EQ(entity.y, 20.f);
    EXPECT_EQ(entity.z, 30.f);
    placeEntity(&entity, 40.f, 50.f, 99.f);
    EXPECT_EQ(entity.x, 40.f);
    EXPECT_EQ(entity.z, 99.f);
}

TEST_F(EntityTest, APositionThatIsNotFiniteIsRefused)
{
    Entity entity(1.f, 2.f, 3.f);
    entity.bodies.push_back(makeBody());
    const float bad[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float value : bad)
    {
        EXPECT_FALSE(entity.setPosition(value, 0.f, 0.f));
        EXPECT_FALSE(entity.setPosition(0.f, 0.f, value));
        placeEntity(&entity, 0.f, value, 0.f);
        EXPECT_EQ(entity.x, 1.f);
        EXPECT_EQ(entity.y, 2.f);
        EXPECT_EQ(entity.z, 3.f);
    }
}

TEST_F(EntityTest, DestructionTakesRegisteredBodiesOutOfTheirGroup)
{
    kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->createGroup(7);
    {
        Entity entity(0.f, 0.f, 0.f);
        kinra::DynamicObject* grouped = makeBody();
        grouped->setPhysicGroupId(7);
        entity.bodies.push_back(grouped);
        entity.bodies.push_back(makeBody());
        ASSERT_EQ(group->getObjects().size(), 1u);
    }
    EXPECT_TRUE(group->getObjects().empty());
}

TEST_F(EntityTest, ReleasingABodyWhoseGroupIsGoneDeletesIt)
{
    kinra::DynamicObject* body = makeBody();
    kinra::PhysicManager::getInstance()->createGroup(8)->addObject(body);
    kinra::PhysicManager::getInstance()->getGroup(8)->removeObject(body, false);
    releaseBody(body);
    releaseBody(nullptr);
}

TEST_F(EntityTest, APlayerStartsWithThreeHitPointsAndTenArrows)
{
    Player player;
    EXPECT_EQ(player.type, 1);
    EXPECT_EQ(player.health, 3);
    EXPECT_EQ(player.arrows, 10);
    EXPECT_FALSE(player.hasBow);
    EXPECT_FALSE(player.hasItem(2));
    player.addItem(2);
    player.addItem(2);
    EXPECT_TRUE(player.hasItem(2));
    EXPECT_EQ(player.items.size(), 2u);
}

TEST_F(EntityTest, ACopiedPlayerKeepsHitPointsAndArrowsOnly)
{
    Player original;
    original.health = 1;
    original.arrows = 4;
    original.hasBow = true;
    original.addItem(1);
    original.x = 50.f;
    Player copy(original);
    EXPECT_EQ(copy.health, 1);
    EXPECT_EQ(copy.arrows, 4);
    EXPECT_FALSE(copy.hasBow);
    EXPECT_TRUE(copy.items.empty());
    EXPECT_EQ(copy.x, 0.f);
    EXPECT_EQ(copy.type, 1);
}

TEST_F(EntityTest, ChangingKindDeletesTheRetiredPlayerAndItsBodies)
{
    Player* first = currentPlayer();
    EXPECT_EQ(currentPlayer(), first);
    first->health = 1;
    first->arrows = 4;
    first->bodies.push_back(makeBody());
    first->bodies.back()->setPhysicGroupId(7);
    kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(7);
    switchPlayerKind(GROUP_TOP_VIEW);
    Player* second = currentPlayer();
    ASSERT_NE(second, first);
    EXPECT_TRUE(group->getObjects().empty()) << "the retired player's bodies left the world with it";
    EXPECT_EQ(second->health, 1);
    EXPECT_EQ(second->arrows, 4);
}

TEST_F(EntityTest, AMaskWithoutKindKeepsThePlayerWithItsBodiesOff)
{
    PlayerKindRegistry::getInstance()->setFirst([]() { return std::make_unique<Player>(); });
    Player* player = currentPlayer();
    player->bodies.push_back(makeBody());
    switchPlayerKind(0x200);
    EXPECT_EQ(currentPlayer(), player);
    EXPECT_FALSE(player->bodies.front()->isActive());
}

} // namespace
