/*
 * Exercises the building blocks an enemy kind is assembled from: its main body, its sensors, its
 * sprite changes, its link to the player and a direction helper. Bodies and sensors are described
 * by rows, and the tests build real objects from them, then compare what the physics objects
 * report with the row. The main body must be added before the sensors, because it takes index 0 of
 * the enemy's body list and sensor row i is found at index i + 1. The sprite's flip is shared
 * state: facing sets it, and sensor placement reads it to mirror offsets.
 */
#include "game/enemies/EnemyKit.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Rectangle.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Enemy.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using EnemyKitTest = testsupport::EntityFixture;

// Does nothing on contact; its address differs from the kit's own callback, so comparing pointers
// shows that a row's callback reaches its sensor.
int ignoreContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    return 0;
}

// Spans x from -15 to 15 and y from -20 to 10, hence the 30 by 30 size expected of the polygon
// body.
const kinra::Vector2<float> Triangle[] = {{0.f, -20.f}, {15.f, 10.f}, {-15.f, 10.f}};

/// The width and height of a body's shape.
kinra::Vector2<float> sizeOf(const kinra::PhysicObject* body)
{
    return testsupport::boundingSize(body);
}

TEST_F(EnemyKitTest, TheMainBodyComesFirstWithTheSharedSettingsAndTheKindsOverrides)
{
    struct Case
    {
        const char* name;
        EnemyKit::MainBody row;
        kinra::Vector2<float> size;
    };
    // The rows differ in shape, gravity and placement. A circle of radius 15 measures 30 by 30,
    // and the last two rows spell out the placement fields that the first three leave at their
    // defaults.
    const Case cases[] = {
        {"walker", {EnemyKit::box(45.f, 135.f), true}, {45.f, 135.f}},
        {"flyer", {EnemyKit::circle(15.f), false}, {30.f, 30.f}},
        {"polygon", {EnemyKit::polygon(Triangle), true}, {30.f, 30.f}},
        {"left where made", {EnemyKit::box(60.f, 60.f), true, false}, {60.f, 60.f}},
        {"resting elsewhere", {EnemyKit::box(60.f, 60.f), true, true, {757.f, -424.f}}, {60.f, 60.f}},
    };
    for (const Case& c : cases)
    {
        Enemy enemy(0.f, 0.f, 0.f);
        EnemyKit::setUp(enemy, 7);
        EXPECT_EQ(enemy.type, EntityType::Enemy);
        EXPECT_EQ(enemy.health, 7);
        kinra::DynamicObject* body = EnemyKit::addMainBody(enemy, c.row);
        ASSERT_EQ(enemy.bodies.size(), 1u) << c.name;
        EXPECT_EQ(enemy.bodies.front(), body) << c.name;
        // Compares two truths: a placed body must rest exactly at the row's start, and one left
        // where it was made must not be there.
        EXPECT_EQ(body->getPosition() == c.row.start, c.row.placed) << c.name;
        EXPECT_EQ(body->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f)) << c.name;
        EXPECT_EQ(body->getMaxSpeed(), 4000.f) << c.name;
        EXPECT_EQ(body->getBouncingCoef(), 0.f) << c.name;
        EXPECT_EQ(body->getLinearDamping(), 0.25f) << c.name;
        EXPECT_EQ(body->gravityEnabled, c.row.gravity) << c.name;
        EXPECT_TRUE(body->getApplySupportReaction()) << c.name;
        EXPECT_EQ(body->getEnvironmentResistance(), 0.1f) << c.name;
        EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::EnemyBodies) << c.name;
        EXPECT_EQ(body->collisionCallback, nullptr) << c.name;
        EXPECT_EQ(Entity::fromUserData(body->getUserData()), &enemy) << c.name;
        EXPECT_EQ(sizeOf(body), c.size) << c.name;
        // Being in the enemy's list is not enough: the body must also be registered with the
        // physics manager, in its group and under its own id.
        const kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::EnemyBodies);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getObject(body->getPhysicObjectId()), body) << c.name;
    }
}

TEST_F(EnemyKitTest, SensorsFollowTheirRowsAndArePlacedFromTheMainBodyMirroredWithTheSprite)
{
    // The first two rows come from the helpers, the third is written out field by field to cover a
    // sensor with no callback that is both mirrored and tied to its enemy.
    const EnemyKit::SensorRow rows[] = {
        EnemyKit::hurtSensor(EnemyKit::box(135.f, 10.f), {60.f, 0.f}, EnemyKit::Mirrored | EnemyKit::StartsOff),
        EnemyKit::terrainSensor(EnemyKit::box(20.f, 5.f), &ignoreContact, {0.f, 67.5f}),
        {EnemyKit::circle(5.f),
         PhysicsGroup::EnemyTerrainSensors,
         nullptr,
         {-25.f, 50.f},
         EnemyKit::CarriesEnemy | EnemyKit::Mirrored},
    };
    Enemy enemy(0.f, 0.f, 0.f);
    EnemyKit::addMainBody(enemy, {EnemyKit::box(45.f, 135.f), true});
    EnemyKit::addSensors(enemy, rows);
    ASSERT_EQ(enemy.bodies.size(), 4u);
    struct Expected
    {
        int group;
        kinra::PhysicObject::CollisionCallback callback;
        bool carriesEnemy;
        bool active;
        kinra::Vector2<float> size;
    };
    // The terrain helper ties its sensor to the enemy without being passed a flag for it, while
    // the hurt sensor does not carry the enemy. The hurt sensor is also the one that begins
    // inactive, through StartsOff.
    const Expected expected[] = {
        {PhysicsGroup::EnemyHurtSensors, &EnemyKit::onEnemyHurtSensorContact, false, false, {135.f, 10.f}},
        {PhysicsGroup::EnemyTerrainSensors, &ignoreContact, true, true, {20.f, 5.f}},
        {PhysicsGroup::EnemyTerrainSensors, nullptr, true, true, {10.f, 10.f}},
    };
    for (std::size_t i = 0; i < 3; ++i)
    {
        const kinra::PhysicObject* sensor = enemy.bodies[i + 1];
        EXPECT_TRUE(sensor->isSensor()) << i;
        EXPECT_EQ(sensor->getPhysicGroupId(), expected[i].group) << i;
        EXPECT_EQ(sensor->collisionCallback, expected[i].callback) << i;
        EXPECT_EQ(sensor->getUserData() == &enemy, expected[i].carriesEnemy) << i;
        EXPECT_EQ(sensor->isActive(), expected[i].active) << i;
        EXPECT_EQ(sizeOf(sensor), expected[i].size) << i;
    }

    struct Placement
    {
        bool flipped;
        kinra::Vector2<float> places[3];
    };
    // The main body rests at (700, -200). Unflipped, the first offset of 60 gives x = 760 and the
    // third of -25 gives 675; flipped, they become 700 - 60 = 640 and 700 + 25 = 725. Heights do
    // not mirror: -200 + 67.5 = -132.5 either way.
    const Placement placements[] = {
        {false, {{760.f, -200.f}, {700.f, -132.5f}, {675.f, -150.f}}},
        {true, {{640.f, -200.f}, {700.f, -132.5f}, {725.f, -150.f}}},
    };
    // The enemy needs a sprite from here on, since the loop sets the flip on it and the placement
    // follows that flip.
    enemy.replaceAnimation("walk_sword_down");
    for (const Placement& placement : placements)
    {
        enemy.graphic->setFlipX(placement.flipped);
        EnemyKit::placeSensors(enemy, rows);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(enemy.bodies[i + 1]->getPosition(), placement.places[i]) << placement.flipped << " " << i;
    }
    // Rows past the last body are skipped.
    EnemyKit::placeSensors(enemy, rows, 2);
    // Starting at body 2 shifts the rows by one: row 0 lands on body 2 and row 1 on body 3, while
    // row 2 would need a body 4. The sprite is still flipped from the last placement, so row 0
    // gives 640 and not 760.
    EXPECT_EQ(enemy.bodies[2]->getPosition(), kinra::Vector2<float>(640.f, -200.f));
    EXPECT_EQ(enemy.bodies[3]->getPosition(), kinra::Vector2<float>(700.f, -132.5f));
}

// The return value of show tells whether the sprite was replaced. A caller holding the old sprite
// pointer must fetch it again after a true result.
TEST_F(EnemyKitTest, ShowingAnotherAnimationMakesANewSpriteWithTheGivenFlipAndTheSameOneKeepsItsSprite)
{
    Entity entity(0.f, 0.f, 0.f);
    entity.replaceAnimation("walk_sword_down");
    entity.graphic->setFlipX(true);
    const ombel::Sprite* first = entity.graphic;
    // The same animation: the sprite stays as it is, its flip too.
    EXPECT_FALSE(EnemyKit::show(entity, "walk_sword_down", false));
    EXPECT_EQ(entity.graphic, first);
    EXPECT_TRUE(entity.graphic->isFlipX());
    EXPECT_TRUE(EnemyKit::shows(entity, "walk_sword_down"));
    // Another one: a new sprite with the flip the kind keeps, whatever the old sprite had.
    const bool flips[] = {false, true};
    // Each requested flip is the opposite of the one on the sprite being replaced, first true to
    // false, then false to true, so a flip carried over from the old sprite would fail.
    const char* const names[] = {"player_death", "jump_sword_up"};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(EnemyKit::show(entity, names[i], flips[i]));
        EXPECT_EQ(entity.graphic->getAnimationName(), names[i]);
        EXPECT_EQ(entity.graphic->isFlipX(), flips[i]) << names[i];
        EXPECT_FALSE(EnemyKit::shows(entity, "walk_sword_down"));
    }
    // An entity that was never given an animation counts as showing none, so the query can be made
    // before the first sprite exists.
    Entity bare(0.f, 0.f, 0.f);
    EXPECT_FALSE(EnemyKit::shows(bare, ""));
}

TEST_F(EnemyKitTest, FacingFlipsTheSpriteByTheWayTheKindsArtFaces)
{
    struct Case
    {
        EnemyKit::Facing art;
        bool left;
        bool flipped;
    };
    // The sprite is flipped exactly when the wanted side differs from the side the art faces:
    // right-facing art looking left is flipped, left-facing art looking left is not.
    const Case cases[] = {
        {EnemyKit::Facing::Right, true, true},
        {EnemyKit::Facing::Right, false, false},
        {EnemyKit::Facing::Left, true, false},
        {EnemyKit::Facing::Left, false, true},
    };
    // One sprite serves all four rows, so facing has to set the flip outright; a toggle would
    // depend on what the previous row left behind.
    Entity entity(0.f, 0.f, 0.f);
    entity.replaceAnimation("walk_sword_down");
    for (const Case& c : cases)
    {
        EnemyKit::face(entity.graphic, c.art, c.left);
        EXPECT_EQ(entity.graphic->isFlipX(), c.flipped);
        EXPECT_EQ(EnemyKit::facesLeft(entity.graphic, c.art), c.left);
    }
    // Both helpers accept a missing sprite. The answer is then false even for art that faces left,
    // although an unflipped sprite of that art would count as facing left.
    EnemyKit::face(nullptr, EnemyKit::Facing::Right, true);
    EXPECT_FALSE(EnemyKit::facesLeft(nullptr, EnemyKit::Facing::Left));
}

TEST_F(EnemyKitTest, ReplacingInPlaceMakesANewSpriteWithTheOldOnesPlaceAndFlipWhateverItShowed)
{
    struct Case
    {
        const char* before;
        bool flipped;
        const char* after;
    };
    // The second row replaces an animation by itself and must still yield a new sprite, unlike
    // show, which would keep the old one. The third starts with no sprite and expects the new one
    // at the origin, unflipped.
    const Case cases[] = {
        {"walk_sword_down", true, "player_death"},
        {"walk_sword_down", false, "walk_sword_down"},
        {nullptr, false, "jump_sword_up"},
    };
    for (const Case& c : cases)
    {
        Entity entity(0.f, 0.f, 0.f);
        const kinra::Vector2<float> place =
            c.before != nullptr ? kinra::Vector2<float>(120.f, -35.f) : kinra::Vector2<float>(0.f, 0.f);
        if (c.before != nullptr)
        {
            entity.replaceAnimation(c.before);
            entity.graphic->setFlipX(c.flipped);
            entity.graphic->setPosition(place, 1);
        }
        // Kept for comparing addresses and not read through after the replacement.
        const ombel::Sprite* old = entity.graphic;
        EnemyKit::replaceInPlace(entity, c.after);
        ASSERT_NE(entity.graphic, nullptr);
        EXPECT_TRUE(old == nullptr || entity.graphic != old) << c.after;
        EXPECT_EQ(entity.graphic->getAnimationName(), c.after);
        EXPECT_EQ(entity.graphic->getPosition(1), place) << c.after;
        EXPECT_EQ(entity.graphic->isFlipX(), c.flipped) << c.after;
    }
}

// Callers must be ready for a null result, because a player may have an empty body list.
TEST_F(EnemyKitTest, ThePlayersBodyIsItsMainBodyAndNoneWithoutOne)
{
    EXPECT_EQ(EnemyKit::playerBody(), currentPlayer()->bodies.front());
    testsupport::switchToBodilessPlayer();
    ASSERT_TRUE(currentPlayer()->bodies.empty());
    EXPECT_EQ(EnemyKit::playerBody(), nullptr);
}

TEST_F(EnemyKitTest, TheHurtSensorCostsTheSideViewHeroOneHealthThroughItsInvulnerabilityAndNoOtherKindAnything)
{
    struct Case
    {
        int state;
        int kind;
        /// Health after one touch, and after a second one right after.
        int once;
        int twice;
    };
    // From 3 health, the side-view hero drops to 2 at the first touch and stays at 2 at the
    // second, which falls within its invulnerability. The other kinds keep 3 throughout.
    const Case cases[] = {
        {STATE_LEVEL2_FOREST, GROUP_SIDE_VIEW, 2, 2},
        {STATE_LABYRINTH, GROUP_TOP_VIEW, 3, 3},
        {STATE_LEVEL3, GROUP_ISOMETRIC, 3, 3},
    };
    for (const Case& c : cases)
    {
        makeCurrentState(c.state);
        switchPlayerKind(c.kind);
        Player* player = currentPlayer();
        EXPECT_EQ(currentPlayerAs<Player>(), player);
        EXPECT_EQ(currentPlayerAs<PlayerScroll>() != nullptr, c.kind == GROUP_SIDE_VIEW) << c.state;
        player->health = 3;
        // With the timer at 2 the hero can be hurt again; without this the first touch might be
        // absorbed. The cast gives null for the other kinds, which skip the step.
        if (auto* hero = dynamic_cast<PlayerScroll*>(player))
            hero->invulnerabilityTimer = 2.f;
        kinra::Sensor sensor(new kinra::BoundingConvex(4.f, 4.f));
        // The second object is null, so the callback has to find its victim through the current
        // player and not through the contact.
        EXPECT_EQ(EnemyKit::onEnemyHurtSensorContact(&sensor, nullptr), 0);
        EXPECT_EQ(player->health, c.once) << c.state;
        EnemyKit::onEnemyHurtSensorContact(&sensor, nullptr);
        EXPECT_EQ(player->health, c.twice) << c.state;
    }
}

} // namespace

// A plain test without the entity fixture, since the helper works on a vector alone.
TEST(EnemyKitDirection, AUnitDirectionHasLengthOneAndAZeroVectorGivesNone)
{
    struct Row
    {
        kinra::Vector2<float> v;
        kinra::Vector2<float> expected;
    };
    // The vector (3, 4) has length 5 and gives (0.6, 0.8); (300, -400) has length 500 and gives
    // (0.6, -0.8). The zero vector has no length to divide by and must come back as zero.
    const Row rows[] = {
        {{0.f, 0.f}, {0.f, 0.f}},  {{3.f, 4.f}, {0.6f, 0.8f}},       {{-5.f, 0.f}, {-1.f, 0.f}},
        {{0.f, -0.5f}, {0.f, -1.f}}, {{300.f, -400.f}, {0.6f, -0.8f}},
    };
    for (const Row& row : rows)
    {
        const kinra::Vector2<float> unit = EnemyKit::unitDirection(row.v);
        // Each component may be off by up to 0.003, so callers should not count on a length of
        // exactly one.
        EXPECT_NEAR(unit.x, row.expected.x, 0.003f) << row.v;
        EXPECT_NEAR(unit.y, row.expected.y, 0.003f) << row.v;
    }
}
