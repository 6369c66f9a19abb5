// Entity and EntityGroup: steering into bodies and sprites, positions, bodies and their clones, groups.
#include "Core/Entity.h"
#include "Core/EntityGroup.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/Mind.h"
#include "Core/SFMLManager.h"
#include "Core/Seek.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "support/FrameWorldFixture.h"
#include "tests/Physics/support/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using ombel::Entity;
using ombel::EntityGroup;
using ombel::Map;
using ombel::MapLayer;
using Vec = kinra::Vector2<float>;

namespace
{

/// A behaviour that steers by a fixed vector.
class Push : public ombel::Behavior
{
public:
    explicit Push(Vec push) : m_push(push) {}
    Push* clone() const override { return new Push(*this); }
    // Overwrites the steering and ignores the sprite, so the expected numbers follow from the
    // vector and the speed factor alone.
    void computeSteering(ombel::Sprite*, Vec& steering) override { steering = m_push; }
    void copySettings(const Behavior*) override {}
    std::string getTypeName() const override { return "Push"; }

private:
    Vec m_push;
};

// A new 2 by 2 body on each call. The caller has to hand it to an entity or a group, since nothing
// here deletes it.
kinra::DynamicObject* body()
{
    return new kinra::DynamicObject(new kinra::BoundingConvex(2, 2));
}

/// A fresh physics world and a window clock giving frames of 0.02 s.
class EntityTest : public testsupport::FrameWorldFixture
{
};

} // namespace

TEST_F(EntityTest, WithoutABodySteeringMovesTheSpriteByAHundredTimesTheFrameTime)
{
    // No body and no speed factor set: a push of 1 over a frame of 0.02 s gives 1 * 100 * 0.02 =
    // 2.
    Entity entity;
    entity.addBehavior(new Push(Vec(1.f, 0.f)), 1.f);
    entity.animate();
    // Qualified because Entity has its own getPosition, which takes a mode.
    EXPECT_NEAR(entity.sf::Sprite::getPosition().x, 2.f, 1e-4);
    EXPECT_EQ(entity.sf::Sprite::getPosition().y, 0.f);
}

TEST_F(EntityTest, SteeringIntoTheBody)
{
    struct Case
    {
        const char* name;
        Vec push;
        float speedFactor;
        bool byForce;
        Vec velocity;
        Vec force;
    };
    // The push times the speed factor becomes the velocity, 1 * 3 = 3, or with steering by force
    // the force, 1 * 2 = 2, while the velocity stays 0. A push of 0.005 is dropped before the
    // factor applies; otherwise the first row would give 0.015.
    const Case cases[] = {
        {"below threshold", Vec(0.005f, 0.f), 3.f, false, Vec(0.f, 0.f), Vec(0.f, 0.f)},
        {"speed factor", Vec(1.f, 0.f), 3.f, false, Vec(3.f, 0.f), Vec(0.f, 0.f)},
        {"speed factor 0", Vec(1.f, 0.f), 0.f, false, Vec(0.f, 0.f), Vec(0.f, 0.f)},
        {"by force", Vec(0.f, 1.f), 2.f, true, Vec(0.f, 0.f), Vec(0.f, 2.f)},
    };
    for (const Case& c : cases)
    {
        Entity entity;
        entity.setDynamicObject(body());
        // Placed away from the origin so that a sprite left behind at (0, 0) would be noticed.
        // Nothing steps the physics here, so the velocity does not move the body before the check.
        entity.getDynamicObject()->setPosition(Vec(5.f, 6.f), false);
        entity.addBehavior(new Push(c.push), 1.f);
        entity.setSpeedFactor(c.speedFactor);
        entity.setSteerByForce(c.byForce);
        entity.animate();
        EXPECT_EQ(entity.getDynamicObject()->getLinearVelocity(), c.velocity) << c.name;
        EXPECT_EQ(entity.getDynamicObject()->getForce(), c.force) << c.name;
        // The sprite follows the body.
        EXPECT_EQ(entity.getPosition(0), Vec(5.f, 6.f)) << c.name;
    }
}

TEST_F(EntityTest, PositionModesOnAMapAtAnOffset)
{
    Map map;
    // Mode 1 is relative to the map and mode 0 is absolute, so with this offset x = 10 on the map
    // is 1010 in the world.
    map.sf::Transformable::setPosition(1000.f, 0.f);
    Entity entity;
    entity.setDynamicObject(body());
    entity.setMap(&map);
    entity.setPosition(Vec(10.f, 20.f), 1);
    EXPECT_EQ(entity.getDynamicObject()->getPosition(), Vec(1010.f, 20.f));
    EXPECT_EQ(entity.getPosition(1), Vec(10.f, 20.f));
    entity.setPosition(Vec(1010.f, 20.f), 0);
    EXPECT_EQ(entity.getDynamicObject()->getPosition(), Vec(1010.f, 20.f));
    EXPECT_EQ(entity.getPosition(1), Vec(10.f, 20.f));
    EXPECT_EQ(entity.getBodyPosition(1), Vec(10.f, 20.f));
    EXPECT_EQ(entity.getBodyPosition(0), Vec(1010.f, 20.f));
    // The entity lets go of the map before either of them is destroyed.
    entity.setMap(nullptr);
}

TEST_F(EntityTest, TheSpriteFollowsTheWorldCloneAfterInit)
{
    Map map;
    MapLayer* layer = map.makeLayer(0);
    auto group = std::make_unique<EntityGroup>(4);
    auto* entity = new Entity();
    entity->setDynamicObject(body());
    ASSERT_TRUE(group->addEntity(entity));
    layer->addEntityGroup(group.get());
    ASSERT_TRUE(layer->addPhysicGroup(group->getPhysicGroup()));
    map.init();
    // Changes to the world are queued; the clones made by init count only after this call.
    world->flushPending();
    kinra::DynamicObject* clone = entity->getDrivenBody();
    ASSERT_NE(clone, entity->getDynamicObject());
    // Moves the clone and not the entity's own body, so the sprite can only reach (40, 50) by
    // following the clone.
    clone->setPosition(Vec(40.f, 50.f), false);
    entity->animate();
    EXPECT_EQ(entity->getPosition(0), Vec(40.f, 50.f));

    // The entity dies first: its clone leaves the world, the group keeps the body.
    delete entity;
    // The removal is queued too. Afterwards the world's group may be gone or merely empty, and
    // both are accepted.
    world->flushPending();
    EXPECT_TRUE(world->getGroup(4) == nullptr || world->getGroup(4)->getObjects().empty());
    EXPECT_EQ(layer->getPhysicGroup(4)->getObjects().size(), 1u);
    map.deinit();
    world->flushPending();
}

TEST_F(EntityTest, BodyOwnership)
{
    // An unheld body is deleted when replaced; a body a group holds is left to the group.
    Entity alone;
    alone.setDynamicObject(body());
    alone.setDynamicObject(body());

    // The group outlives both inner blocks, so the lookups after them show whether the body
    // survived a replacement in the first and the entity's destruction in the second.
    auto group = std::make_unique<kinra::PhysicGroup>(1);
    kinra::DynamicObject* held = body();
    group->addObject(held);
    {
        Entity entity;
        entity.setDynamicObject(held);
        entity.setDynamicObject(body());
    }
    EXPECT_EQ(group->getObject(held->getPhysicObjectId()), held);
    {
        Entity entity;
        entity.setDynamicObject(held);
    }
    EXPECT_EQ(group->getObject(held->getPhysicObjectId()), held);

    Entity released;
    released.setDynamicObject(body());
    released.releaseDynamicObject(true);
    EXPECT_EQ(released.getDynamicObject(), nullptr);
}

TEST_F(EntityTest, CloneCopiesBodyAndMind)
{
    Entity entity;
    entity.setDynamicObject(body());
    entity.addBehavior(new Push(Vec(1.f, 0.f)), 1.f);
    entity.setSpeedFactor(4.f);
    // The copy is destroyed before the original, so a shared body or mind would leave the original
    // pointing at deleted objects.
    std::unique_ptr<Entity> copy(entity.clone());
    ASSERT_NE(copy->getDynamicObject(), nullptr);
    EXPECT_NE(copy->getDynamicObject(), entity.getDynamicObject());
    ASSERT_NE(copy->getMind(), nullptr);
    EXPECT_NE(copy->getMind(), entity.getMind());
    EXPECT_EQ(copy->getMind()->getBehaviorCount(), 1);
    EXPECT_EQ(copy->getSpeedFactor(), 4.f);
}

TEST_F(EntityTest, RemoveBehaviorByTypeNameDeletesIt)
{
    Entity entity;
    entity.addBehavior(new Push(Vec(1.f, 0.f)), 1.f);
    entity.addBehavior(new ombel::Seek(Vec(), 1.f, 0.f), 1.f);
    // Matches the text returned by getTypeName, so only Push goes and Seek stays. An unknown name
    // changes nothing.
    entity.removeBehavior("Push");
    EXPECT_EQ(entity.getMind()->getBehaviorCount(), 1);
    entity.removeBehavior("none");
    EXPECT_EQ(entity.getMind()->getBehaviorCount(), 1);
}

TEST(EntityGroups, IdsComeFromACounterThatAGivenIdStillAdvances)
{
    EntityGroup first;
    EntityGroup given(100);
    EntityGroup next;
    EXPECT_EQ(given.getId(), 100);
    // If first gets n, the group given 100 still uses up n + 1, and next gets n + 2. The check is
    // relative because other tests may have advanced the counter already.
    EXPECT_EQ(next.getId(), first.getId() + 2);
}

TEST(EntityGroups, BodiesSharingAnIdEndInOneGroupRenumbered)
{
    EntityGroup group(3);
    Entity* a = new Entity();
    Entity* b = new Entity();
    a->setDynamicObject(body());
    b->setDynamicObject(body());
    EXPECT_TRUE(group.addEntity(a));
    EXPECT_TRUE(group.addEntity(b));
    // An entity already in the group is refused, so the number of bodies stays at 2.
    EXPECT_FALSE(group.addEntity(a));
    ASSERT_NE(group.getPhysicGroup(), nullptr);
    EXPECT_EQ(group.getPhysicGroup()->getObjects().size(), 2u);
    EXPECT_EQ(group.getPhysicGroup()->getId(), 3);
    EXPECT_EQ(group.getEntity(-1), nullptr);
    // The test takes over the physics group here, as no layer has adopted it.
    std::unique_ptr<kinra::PhysicGroup> bodies(group.getPhysicGroup());
    EXPECT_TRUE(group.removeEntity(a));
    // a is not null, so the argument is nullptr, which the group must refuse.
    EXPECT_FALSE(group.removeEntity(a == nullptr ? b : nullptr));
    // The physics group still stands at this point, so b leaves its body to it.
    delete b;
}

TEST(EntityGroups, WithoutBodiesNoPhysicGroupAndPositionMovesTheSprites)
{
    EntityGroup group;
    auto* entity = new Entity();
    group.addEntity(entity);
    EXPECT_EQ(group.getPhysicGroup(), nullptr);
    // The text form of a position reaches the sprites directly when there are no bodies. Without a
    // map, mode 1 gives the same numbers back.
    group.setAttribute("position", "{ x 10 y -5 }");
    EXPECT_EQ(entity->getPosition(1), Vec(10.f, -5.f));
    delete entity;
}

TEST(EntityGroups, AGroupDroppedAfterReadingDeletesWhatItRead)
{
    // What the group read is its own until a layer adopts it: ASan's leak check fails this test otherwise.
    EntityGroup dropped(6);
    // The last brace closes the group itself. Only the first entity has a body, and that one is
    // enough for a physics group to be made.
    std::istringstream text("Entity 0\n{\nDynamicObject x\n{\n}\n}\nEntity 1\n{\n}\n}\n");
    dropped.read(text);
    EXPECT_EQ(dropped.getEntities().size(), 2u);
    EXPECT_NE(dropped.getPhysicGroup(), nullptr);
}
