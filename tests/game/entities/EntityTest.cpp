// Entity, Character, Player and PlayerKindRegistry: placement without a picture, body release, the player's
// fields and copies, and the change of player kind.
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "graphics/Sprite.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

using EntityTest = testsupport::GameStateFixture;

// Returns a raw pointer that the caller must hand on: the tests give it to an entity's bodies or
// to releaseBody.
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
    // A body is attached so that the refusal is also exercised on an entity that has something to
    // move, unlike the one in the test above.
    entity.bodies.push_back(makeBody());
    const float bad[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    // The accepted coordinates are 0 while the entity stands at (1, 2, 3), so a call that stored
    // the finite ones before refusing the bad one would show. Between them the three calls put the
    // bad value in x, z and y, the last through placeEntity.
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
        // The inner scope ends the entity's life while the group is still there to be looked at.
        Entity entity(0.f, 0.f, 0.f);
        kinra::DynamicObject* grouped = makeBody();
        grouped->setPhysicGroupId(7);
        entity.bodies.push_back(grouped);
        // This second body never gets a group, so the destructor meets both kinds; the group still
        // counts one object.
        entity.bodies.push_back(makeBody());
        ASSERT_EQ(group->getObjects().size(), 1u);
    }
    EXPECT_TRUE(group->getObjects().empty());
}

TEST_F(EntityTest, ReleasingABodyWhoseGroupIsGoneDeletesIt)
{
    kinra::DynamicObject* body = makeBody();
    kinra::PhysicManager::getInstance()->createGroup(8)->addObject(body);
    // Passing false takes the body out of the group without deleting it, which the next line
    // depends on since it releases that same body.
    kinra::PhysicManager::getInstance()->getGroup(8)->removeObject(body, false);
    releaseBody(body);
    // Null is accepted, so a caller need not test a body it may not have.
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
    // Adding the same item again is not filtered out: hasItem stays true and the list holds two
    // entries, so its size is not the number of different items.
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
    // The values set above differ from a new player's 3 hit points and 10 arrows, so the copy
    // can't pass by merely starting afresh. The bow, the items and the position return to their
    // starting values.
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
    // Asking twice gives the same object: currentPlayer does not make a new player on each call.
    EXPECT_EQ(currentPlayer(), first);
    // Chosen away from the defaults of 3 and 10, so that the checks at the end prove the values
    // were carried over to the new player.
    first->health = 1;
    first->arrows = 4;
    first->bodies.push_back(makeBody());
    first->bodies.back()->setPhysicGroupId(7);
    kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(7);
    // The switch retires the first player, so from here on the pointer first may only be compared,
    // not read through.
    switchPlayerKind(GROUP_TOP_VIEW);
    Player* second = currentPlayer();
    ASSERT_NE(second, first);
    EXPECT_TRUE(group->getObjects().empty()) << "the retired player's bodies left the world with it";
    EXPECT_EQ(second->health, 1);
    EXPECT_EQ(second->arrows, 4);
}

TEST_F(EntityTest, AMaskWithoutKindKeepsThePlayerWithItsBodiesOff)
{
    // Registers a factory for the first kind, so the player made by the next call is a plain
    // Player.
    PlayerKindRegistry::getInstance()->setFirst([]() { return std::make_unique<Player>(); });
    Player* player = currentPlayer();
    player->bodies.push_back(makeBody());
    switchPlayerKind(0x200);
    EXPECT_EQ(currentPlayer(), player);
    // The player object survives, but its body is inactive and takes no part in the physics until
    // something switches it on again.
    EXPECT_FALSE(player->bodies.front()->isActive());
}

/// The bodies and pictures of pairs[i].
std::pair<std::vector<const kinra::PhysicObject*>, std::vector<const ombel::Sprite*>>
contentsOf(const BodyPictures& pairs, std::size_t i)
{
    // A pair holds counts, and the BodyPictures object gives the start of its bodies and pictures.
    // Both ranges are copied into vectors, so the result stays usable after the pairs are cleared.
    const BodyPictures::Pair& pair = pairs[i];
    return {{pairs.bodiesOf(pair), pairs.bodiesOf(pair) + pair.bodyCount},
            {pairs.picturesOf(pair), pairs.picturesOf(pair) + pair.pictureCount}};
}

// An entity declares its bodies, main body first, shown by its graphic, under its class's name; without a body it
// declares nothing, and without a graphic its pair has no picture.
TEST_F(EntityTest, AnEntityDeclaresItsBodiesShownByItsGraphicUnderItsClass)
{
    BodyPictures pairs;
    Entity bare(0.f, 0.f, 0.f);
    bare.declareBodyPictures(pairs);
    EXPECT_TRUE(pairs.empty());

    Entity entity(0.f, 0.f, 0.f);
    entity.bodies = {makeBody(), makeBody()};
    entity.declareBodyPictures(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(std::string(pairs[0].owner), "Entity");
    EXPECT_EQ(pairs[0].flags, BodyPictures::None);
    EXPECT_EQ(contentsOf(pairs, 0).first,
              (std::vector<const kinra::PhysicObject*>{entity.bodies[0], entity.bodies[1]}));
    EXPECT_TRUE(contentsOf(pairs, 0).second.empty());

    entity.graphic = new ombel::Sprite();
    // Declaring appends to what is there; without the clear the size below would be 2 and index 0
    // would still be the pair without a picture.
    pairs.clear();
    entity.declareBodyPictures(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(contentsOf(pairs, 0).second, std::vector<const ombel::Sprite*>{entity.graphic});
}

// A character declares its figure: its first body its main body; gone while dead (no health or not alive).
TEST_F(EntityTest, ACharacterDeclaresItsFigureGoneOnceDead)
{
    Character character(0.f, 0.f, 0.f);
    character.bodies = {makeBody()};
    character.graphic = new ombel::Sprite();
    character.health = 2;
    // Each call declares into a fresh BodyPictures, so the flags reflect the character as it is at
    // that moment and the count of one pair holds every time.
    const auto flagsOf = [&character]
    {
        BodyPictures pairs;
        character.declareBodyPictures(pairs);
        EXPECT_EQ(pairs.size(), 1u);
        EXPECT_EQ(std::string(pairs[0].owner), "Character");
        return pairs.empty() ? 0u : pairs[0].flags;
    };
    EXPECT_EQ(flagsOf(), BodyPictures::CharacterBody);
    character.health = 0;
    EXPECT_EQ(flagsOf(), BodyPictures::CharacterBody | BodyPictures::Gone);
    // Health is restored before alive is cleared, so each of the two conditions is shown to raise
    // Gone by itself.
    character.health = 2;
    character.alive = false;
    EXPECT_EQ(flagsOf(), BodyPictures::CharacterBody | BodyPictures::Gone);
}

} // namespace
