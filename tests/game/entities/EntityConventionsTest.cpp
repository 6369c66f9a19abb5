// Entity conventions and EntityServices: placement by picture size, body registration and release, sensors placed
// from the main body, the animation switch, fromUserData and the live count, the draw helper, gameRand, the player's
// position and hurtPlayer.
#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

namespace
{

using EntityConventionsTest = testsupport::EntityFixture;

// Global because the collision callback is a plain function with no state of its own; set it to 0
// before each step whose contacts are counted.
int touches = 0;
int countTouch(kinra::PhysicObject*, kinra::PhysicObject*)
{
    ++touches;
    return 0;
}

// The sensor comes back as a bare pointer, meant to be passed straight to an entity's addBody.
kinra::Sensor* squareSensor(float x, float y)
{
    auto* sensor = new kinra::Sensor(new kinra::BoundingConvex(20.f, 20.f));
    sensor->setPosition(kinra::Vector2<float>(x, y), true);
    return sensor;
}

// Halves are whole numbers, rounded down. For a 45 by 135 picture at (400, 180) they are 22 and
// 67: the picture's corner goes to (378, 113) and the body to (422, 247). At 1 by 1 both halves
// are 0, and the two share the point.
TEST_F(EntityConventionsTest, PlacementCentresThePictureAndPutsTheMainBodyHalfASizeOff)
{
    struct Case
    {
        unsigned width;
        unsigned height;
        kinra::Vector2<float> picture;
        kinra::Vector2<float> body;
    };
    const Case cases[] = {
        {45, 135, {378.f, 113.f}, {422.f, 247.f}},
        {3, 5, {399.f, 178.f}, {401.f, 182.f}},
        {1, 1, {400.f, 180.f}, {400.f, 180.f}},
    };
    for (const Case& c : cases)
    {
        const std::string name = "size" + std::to_string(c.width) + "x" + std::to_string(c.height);
        // A name for each size keeps the cases from sharing an animation.
        testsupport::registerFakeAnimation(name, 1, 100.f, c.width, c.height);
        Entity entity(0.f, 0.f, 0.f);
        entity.graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(name, ""));
        // The shape is kept at 4 by 4 whatever the picture's size, so the expected places can only
        // come from the picture.
        entity.addBody(new kinra::DynamicObject(new kinra::BoundingConvex(4.f, 4.f)), 7);
        placeEntity(&entity, 400.f, 180.f, 100.f);
        EXPECT_EQ(entity.graphic->getPosition(1), c.picture) << name;
        EXPECT_EQ(entity.bodies.front()->getPosition(), c.body) << name;
    }
    // A picture of unknown size sits on the point, like its body.
    Entity sizeless(0.f, 0.f, 0.f);
    sizeless.graphic = new ombel::Sprite();
    sizeless.addBody(new kinra::DynamicObject(new kinra::BoundingConvex(4.f, 4.f)), 7);
    placeEntity(&sizeless, 400.f, 180.f, 100.f);
    EXPECT_EQ(sizeless.graphic->getPosition(1), kinra::Vector2<float>(400.f, 180.f));
    EXPECT_EQ(sizeless.bodies.front()->getPosition(), kinra::Vector2<float>(400.f, 180.f));
}

// The second sensor is added without the optional arguments, so it has neither callback nor owner;
// code that looks up a body's owner must accept null.
TEST_F(EntityConventionsTest, BodiesAreRegisteredInOrderWithGroupCallbackAndOwner)
{
    Entity entity(0.f, 0.f, 0.f);
    entity.addBody(squareSensor(0.f, 0.f), 10, &countTouch, true);
    entity.addBody(squareSensor(0.f, 0.f), 6);
    ASSERT_EQ(entity.bodies.size(), 2u);
    EXPECT_EQ(entity.bodies[0]->getPhysicGroupId(), 10);
    EXPECT_EQ(entity.bodies[0]->collisionCallback, &countTouch);
    EXPECT_EQ(Entity::fromUserData(entity.bodies[0]->getUserData()), &entity);
    EXPECT_EQ(entity.bodies[1]->collisionCallback, nullptr);
    EXPECT_EQ(entity.bodies[1]->getUserData(), nullptr);
    EXPECT_EQ(kinra::PhysicManager::getInstance()->getGroup(6)->getObjects().size(), 1u);
}

// Deleting an entity must take its bodies out of the physics world; a sensor left behind would go
// on calling back for an owner that no longer exists.
TEST_F(EntityConventionsTest, ADestroyedEntitysSensorRaisesNoLaterCallback)
{
    auto* target = new Entity(0.f, 0.f, 0.f);
    target->addBody(new kinra::DynamicObject(new kinra::BoundingConvex(40.f, 40.f)), PhysicsGroup::PlayerBody);
    target->bodies.front()->setPosition(kinra::Vector2<float>(100.f, 100.f), true);
    auto* hurting = new Entity(0.f, 0.f, 0.f);
    hurting->addBody(squareSensor(100.f, 100.f), PhysicsGroup::EnemyHurtSensors, &countTouch, true);
    // Without gravity the target stays centred on the sensor for both steps, so only the deletion
    // can end the contact.
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    touches = 0;
    kinra::PhysicManager::getInstance()->step(0.125f);
    // Stops the test if there was no contact to begin with, as the zero expected later would then
    // prove nothing.
    ASSERT_GT(touches, 0) << "the sensor touches the body while it lives";
    delete hurting;
    touches = 0;
    kinra::PhysicManager::getInstance()->step(0.125f);
    EXPECT_EQ(touches, 0);
    EXPECT_TRUE(kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::EnemyHurtSensors)->getObjects().empty());
    delete target;
}

// User data is an untyped pointer, so it has to be matched against the living entities before it
// is used; a plain cast would accept the deleted entity and the integer alike.
TEST_F(EntityConventionsTest, FromUserDataAnswersOnlyForLiveEntities)
{
    auto* destroyed = new Entity(0.f, 0.f, 0.f);
    void* stale = destroyed;
    delete destroyed;
    // On the stack, so it can't land on the address just freed, which would make the stale pointer
    // match a living entity.
    Entity live(0.f, 0.f, 0.f);
    int foreign = 0;
    EXPECT_EQ(Entity::fromUserData(&live), &live);
    EXPECT_EQ(Entity::fromUserData(stale), nullptr);
    EXPECT_EQ(Entity::fromUserData(&foreign), nullptr);
    EXPECT_EQ(Entity::fromUserData(nullptr), nullptr);
}

// Counts are compared with the one at the start, since entities made by the fixture may already be
// alive.
TEST_F(EntityConventionsTest, TheLiveCountFollowsConstructionAndDestruction)
{
    const std::size_t before = Entity::liveCount();
    auto* first = new Entity(0.f, 0.f, 0.f);
    {
        Entity second(1.f, 1.f, 0.f);
        EXPECT_EQ(Entity::liveCount(), before + 2);
    }
    // The inner entity went at the end of its block, leaving one more than at the start.
    EXPECT_EQ(Entity::liveCount(), before + 1);
    delete first;
    EXPECT_EQ(Entity::liveCount(), before);
}

// The first offset goes to the second body, as the main body is the origin: 50 + 1 and 60 + 2 give
// (51, 62), then 50 - 3 and 60 + 4 give (47, 64). The third offset has no body left and is
// ignored.
TEST_F(EntityConventionsTest, SensorsArePlacedFromTheMainBody)
{
    Entity entity(0.f, 0.f, 0.f);
    entity.addBody(new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f)), 7);
    entity.bodies.front()->setPosition(kinra::Vector2<float>(50.f, 60.f), true);
    entity.addBody(squareSensor(0.f, 0.f), 7);
    entity.addBody(squareSensor(0.f, 0.f), 7);
    entity.placeBodiesFromMain({{1.f, 2.f}, {-3.f, 4.f}, {9.f, 9.f}});
    EXPECT_EQ(entity.bodies[1]->getPosition(), kinra::Vector2<float>(51.f, 62.f));
    EXPECT_EQ(entity.bodies[2]->getPosition(), kinra::Vector2<float>(47.f, 64.f));
}

// The result tells whether a new sprite was made. Asking again for the current name keeps the same
// sprite, so a caller may ask every frame; another name makes a new one, to which the flip has to
// be carried over.
TEST_F(EntityConventionsTest, TheAnimationSwitchReplacesTheSpriteOnlyForAnotherNameAndKeepsTheFlip)
{
    Entity entity(0.f, 0.f, 0.f);
    EXPECT_TRUE(entity.setAnimation("walk_sword_down"));
    entity.graphic->setFlipX(true);
    const ombel::Sprite* first = entity.graphic;
    EXPECT_FALSE(entity.setAnimation("walk_sword_down"));
    EXPECT_EQ(entity.graphic, first);
    EXPECT_TRUE(entity.setAnimation("player_death"));
    EXPECT_EQ(entity.graphic->getAnimationName(), "player_death");
    EXPECT_TRUE(entity.graphic->isFlipX());
}

// An entity without a picture draws nothing and doesn't fail. For the other, the place reported is
// the corner set by the placement, 400 - 22 and 180 - 67, which the scale doesn't move.
TEST_F(EntityConventionsTest, TheDrawHelperReportsWhatItDraws)
{
    Entity bare(0.f, 0.f, 0.f);
    bare.draw();
    EXPECT_TRUE(draws.empty());
    Entity entity(0.f, 0.f, 0.f);
    entity.setAnimation("walk_sword_down");
    entity.graphic->setColor(sf::Color(10, 20, 30));
    entity.graphic->setScale(2.f, 0.5f);
    entity.setPosition(400.f, 180.f, 100.f);
    entity.draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, "sprite");
    EXPECT_EQ(draws[0].position, kinra::Vector2<float>(378.f, 113.f));
    EXPECT_EQ(draws[0].colour, sf::Color(10, 20, 30));
    EXPECT_EQ(draws[0].scale, kinra::Vector2<float>(2.f, 0.5f));
}

// Scripted numbers are used up in order, 7 then 3, and with the script empty the C library
// answers.
TEST_F(EntityConventionsTest, GameRandFollowsTheScriptThenTheCLibrary)
{
    scriptedRand = {7, 3};
    EXPECT_EQ(gameRand(), 7);
    EXPECT_EQ(gameRand() % 2, 1);
    std::srand(5);
    const int expected = std::rand();
    // Seeding again with the same number replays the library's sequence, so the next draw must
    // equal the one just noted.
    std::srand(5);
    EXPECT_EQ(gameRand(), expected);
}

// Moving the entity's own x to 1 leaves the answer at 400, which shows that the position is read
// from the main body.
TEST_F(EntityConventionsTest, ThePlayerIsWhereItsMainBodyIsAndOnlyTheSideViewHeroIsHurt)
{
    currentPlayer()->x = 1.f;
    EXPECT_EQ(playerPosition(), kinra::Vector2<float>(400.f, 180.f));
    hurtPlayer(1);
    EXPECT_EQ(currentPlayer()->health, 2);
    switchPlayerKind(0x1400);
    EXPECT_EQ(playerPosition(), currentPlayer()->bodies.front()->getPosition());
    hurtPlayer(1);
    // Still 2: the health came through the change of kind, and the second hurt was ignored.
    EXPECT_EQ(currentPlayer()->health, 2);

    // A kind without a body is where its entity is.
    PlayerKindRegistry::getInstance()->set(0x8000, [](const Player& from) { return std::make_unique<Player>(from); });
    // With no main body to read, the position falls back on the entity's own x and y, set just
    // below.
    switchPlayerKind(0x8000);
    currentPlayer()->x = 5.f;
    currentPlayer()->y = 6.f;
    EXPECT_EQ(playerPosition(), kinra::Vector2<float>(5.f, 6.f));
}

} // namespace
