/*
 * Tests the process-wide physics world through its public calls: gravity, the group table, the
 * addition and removal queues, the pauses and the stages of a step. The usual path is to allocate
 * a body with new, hand it to a group or a queue, step or flush the world, then read positions,
 * group contents or deletion flags. The world is a singleton, so the fixture destroys it before
 * and after each test, and the plain tests do so themselves. A new world skips its first step, so
 * the fixture spends one before the test body runs. Deletion shows through flags set by body
 * destructors, and stage order through a log written by overridden hooks.
 */
#include "Physics/PhysicManager.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/Circle.h"
#include "Physics/ColliderObject.h"
#include "Physics/Convex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "Physics/Sensor.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using kinra::DynamicObject;
using kinra::PhysicGroup;
using kinra::PhysicManager;
using kinra::PhysicObject;
using kinra::Vector2;
using Vec = Vector2<float>;

/// A dynamic body that tells when it is deleted; the flag must outlive the body.
class TrackedBody : public DynamicObject
{
public:
    // A null flag makes a body that reports nothing, for tests that look only at group contents.
    explicit TrackedBody(bool* deleted = nullptr) : DynamicObject(new kinra::BoundingConvex(2, 2)), m_deleted(deleted)
    {
    }
    // Overrides a virtual destructor, so the flag is also set when the body is deleted through a
    // DynamicObject pointer.
    ~TrackedBody() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

private:
    bool* m_deleted;
};

/// A dynamic body that logs the calls the world step makes on it.
class RecordingBody : public DynamicObject
{
public:
    // The id is set before the body joins a group, because groups key their bodies by id and walk
    // them in that order. Gravity is switched on because the gravity stage passes over bodies that
    // do not use it.
    RecordingBody(std::vector<std::string>* log, int id) : DynamicObject(new kinra::BoundingConvex(2, 2)), m_log(log)
    {
        setPhysicObjectId(id);
        gravityEnabled = true;
    }

    // Like the other hooks, this logs first and then forwards, so the step still has its real
    // effect. The stage-order test relies on that: the base call marks gravity as applied, which
    // keeps body 103 out of the gravity stage.
    void applyGravity(Vec direction, float strength) override
    {
        record("gravity");
        DynamicObject::applyGravity(direction, strength);
    }
    void integrateForces(float dt) override
    {
        record("integrate");
        DynamicObject::integrateForces(dt);
    }
    // Resetting the last contact vector serves as the visible sign of the contact reset stage in
    // the log.
    void setLastContactVector(Vec vector) override
    {
        record("reset");
        DynamicObject::setLastContactVector(vector);
    }
    void move(float dt) override
    {
        record("move");
        DynamicObject::move(dt);
    }
    void clearForces() override
    {
        record("clear");
        DynamicObject::clearForces();
    }

private:
    // Entries read like "move 102". The id is read at call time, so a body renumbered by its group
    // would show up under its new id.
    void record(const std::string& what) { m_log->push_back(what + " " + std::to_string(getPhysicObjectId())); }

    // Borrowed, not owned. In the stage-order test the vector is a local that is gone before
    // TearDown deletes the bodies, so destroying a RecordingBody must not write to it.
    std::vector<std::string>* m_log;
};

// Each instantiation is a plain function of one common type, which lets the prototype table store
// it as a function pointer. The cast also accepts derived classes, so a true result does not prove
// the exact type.
template <typename T>
bool isA(tools::Scriptable* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

// The group number only says where a queued addition should put the body; no group holds it yet.
// The caller owns it until it is handed to a group or to the world. With no other force acting,
// one step moves it by velocity × dt.
DynamicObject* movingBody(int groupId, Vec velocity)
{
    auto* body = new DynamicObject(new kinra::BoundingConvex(2, 2));
    body->physicGroupId = groupId;
    body->setLinearVelocity(velocity);
    return body;
}

/// Each test gets a new world whose construction pause has been used up by one step.
class PhysicManagerTest : public ::testing::Test
{
protected:
    // The first destroy clears any world an earlier test left behind. Without the step at the end,
    // the first step of every test would be swallowed by the construction pause.
    void SetUp() override
    {
        PhysicManager::destroyInstance();
        world = PhysicManager::getInstance();
        world->step(0.1f);
    }
    void TearDown() override { PhysicManager::destroyInstance(); }

    // Compares pointers rather than ids, since several tests use different bodies with the same
    // id. A missing group also gives false, so a false result alone does not tell whether the
    // group exists.
    bool holds(int groupId, const PhysicObject* body) const
    {
        const PhysicGroup* group = world->getGroup(groupId);
        if (group == nullptr)
            return false;
        for (const auto& entry : group->getObjects())
        {
            if (entry.second == body)
                return true;
        }
        return false;
    }

    // Dangles once a test calls destroyInstance itself, so such a test must not use it afterwards.
    PhysicManager* world = nullptr;
};

// ---- the process-wide world ----

TEST(PhysicManagerInstance, MadeOnFirstUseAndDestroyedOnRequest)
{
    PhysicManager::destroyInstance();
    EXPECT_EQ(PhysicManager::getExistingInstance(), nullptr);

    PhysicManager* first = PhysicManager::getInstance();
    EXPECT_EQ(PhysicManager::getInstance(), first);
    EXPECT_EQ(PhysicManager::getExistingInstance(), first);
    // Group 3 marks this world. The second world is recognised by lacking it, because comparing
    // pointers would prove nothing: a new object may get the old address.
    first->createGroup(3);

    PhysicManager::destroyInstance();
    EXPECT_EQ(PhysicManager::getExistingInstance(), nullptr);
    // Destroying when no world exists must be harmless. TearDown depends on this after tests that
    // have already destroyed the world.
    PhysicManager::destroyInstance();

    PhysicManager* second = PhysicManager::getInstance();
    EXPECT_EQ(second->getGroup(3), nullptr);
    EXPECT_TRUE(second->getGroups().empty());
    PhysicManager::destroyInstance();
}

TEST(PhysicManagerInstance, StartsWithDefaultGravityOffGridAndEveryPrototypeRegistered)
{
    PhysicManager::destroyInstance();
    // The loader must be reset before the world is made: making the world registers the prototypes
    // in the loader's factory, and a later reset would throw them away.
    tools::ScriptLoader::destroyInstance();
    // An earlier registration under one of the keys is replaced.
    tools::ScriptLoader::getInstance()->getClassFactory().add("DynamicObject", std::make_unique<kinra::Sensor>(), true);

    PhysicManager* world = PhysicManager::getInstance();
    EXPECT_EQ(world->getGravityDirection(), Vec(0, 0));
    EXPECT_FLOAT_EQ(world->getGravityStrength(), 9.81f);
    EXPECT_FALSE(world->getGrid().isEnabled());
    EXPECT_EQ(world->getGridSize(), Vector2<int>(-1, -1));
    EXPECT_EQ(world->getGridCellSize(), Vec(-1, -1));
    EXPECT_TRUE(world->isPaused());

    using Check = bool (*)(tools::Scriptable*);
    const std::vector<std::pair<std::string, Check>> expected = {
        {"DynamicObject", isA<DynamicObject>},          {"Sensor", isA<kinra::Sensor>},
        {"ColliderObject", isA<kinra::ColliderObject>}, {"BoundingConvex", isA<kinra::BoundingConvex>},
        {"BoundingCircle", isA<kinra::BoundingCircle>}, {"RectangleFloat", isA<kinra::Rectangle<float>>},
        {"CircleFloat", isA<kinra::Circle<float>>},     {"ConvexFloat", isA<kinra::Convex<float>>},
        {"SegmentFloat", isA<kinra::Segment<float>>},   {"RectangleInt", isA<kinra::Rectangle<int>>},
        {"CircleInt", isA<kinra::Circle<int>>},         {"ConvexInt", isA<kinra::Convex<int>>},
        {"SegmentInt", isA<kinra::Segment<int>>},
    };
    auto& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    for (const auto& [key, check] : expected)
    {
        SCOPED_TRACE(key);
        std::unique_ptr<tools::Scriptable> made = factory.instantiate(key);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(check(made.get()));
    }
    // A rectangle is a convex too: make sure the convex key did not get a rectangle.
    EXPECT_EQ(dynamic_cast<kinra::Rectangle<float>*>(factory.instantiate("ConvexFloat").get()), nullptr);

    PhysicManager::destroyInstance();
    tools::ScriptLoader::destroyInstance();
}

// ---- gravity ----

TEST_F(PhysicManagerTest, GravityStoresUnitDirectionAndStrength)
{
    struct Case
    {
        Vec g;
        Vec direction;
        float strength;
    };
    // The vector (3, -4) has length 5, so the strength is 5 and the direction (3/5, -4/5) = (0.6,
    // -0.8). The zero vector has no direction to normalise and must give zero for both parts.
    const Case cases[] = {
        {Vec(0, 5300), Vec(0, 1), 5300},
        {Vec(0, 0), Vec(0, 0), 0},
        {Vec(3, -4), Vec(0.6f, -0.8f), 5},
        {Vec(-2, 0), Vec(-1, 0), 2},
    };
    for (const Case& c : cases)
    {
        world->setGravity(c.g);
        EXPECT_FLOAT_EQ(world->getGravityDirection().x, c.direction.x);
        EXPECT_FLOAT_EQ(world->getGravityDirection().y, c.direction.y);
        EXPECT_FLOAT_EQ(world->getGravityStrength(), c.strength);
    }
}

// ---- the group table ----

TEST_F(PhysicManagerTest, CreateGroupRefusesATakenId)
{
    PhysicGroup* made = world->createGroup(4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getId(), 4);
    // A refused id gives null and must leave the table unchanged: the lookup that follows still
    // finds the first group.
    EXPECT_EQ(world->createGroup(4), nullptr);
    EXPECT_EQ(world->getGroup(4), made);
    EXPECT_EQ(world->getGroup(5), nullptr);
}

TEST_F(PhysicManagerTest, AddGroupTakesOwnershipOnlyOfAFreeId)
{
    auto* first = new PhysicGroup(2);
    EXPECT_TRUE(world->addGroup(first));
    // A refused group stays with the caller, so the unique_ptr frees it. Had the world kept it as
    // well, it would be deleted twice.
    auto clash = std::make_unique<PhysicGroup>(2);
    EXPECT_FALSE(world->addGroup(clash.get()));
    EXPECT_EQ(world->getGroup(2), first);
}

TEST_F(PhysicManagerTest, RemoveGroupNeitherDeletesNorEmptiesIt)
{
    bool deleted = false;
    PhysicGroup* group = world->createGroup(8);
    group->addObject(new TrackedBody(&deleted));

    // From here on the test owns the group. The body stays inside it and dies only when the group
    // itself is deleted below.
    world->removeGroup(8);
    EXPECT_EQ(world->getGroup(8), nullptr);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(group->getObjects().size(), 1u);
    delete group;
    EXPECT_TRUE(deleted);
}

TEST_F(PhysicManagerTest, DestroyingTheWorldDeletesGroupsAndTheirBodies)
{
    bool deleted = false;
    world->createGroup(1)->addObject(new TrackedBody(&deleted));
    // Destroyed here and not left to TearDown, because the flag is a local and must still exist
    // when the body's destructor writes to it.
    PhysicManager::destroyInstance();
    EXPECT_TRUE(deleted);
}

// ---- registration through the queues ----

TEST_F(PhysicManagerTest, QueuedAdditionJoinsItsGroupAtTheNextStepMakingTheGroup)
{
    DynamicObject* body = movingBody(7, Vec(0, 0));
    EXPECT_TRUE(world->queueAdd(body));
    // A queued body already counts as registered, although its group does not appear until a step
    // applies the queue.
    EXPECT_TRUE(body->isRegistered());
    EXPECT_EQ(world->getGroup(7), nullptr);

    world->step(0.01f);
    ASSERT_NE(world->getGroup(7), nullptr);
    EXPECT_TRUE(holds(7, body));
    EXPECT_TRUE(body->isRegistered());
}

TEST_F(PhysicManagerTest, QueueAddRefusesABodyAlreadyPendingButKeepsBodiesSharingItsId)
{
    DynamicObject* body = movingBody(1, Vec(0, 0));
    DynamicObject* sameId = movingBody(1, Vec(0, 0));
    // The pending check must go by the body and not by its id; otherwise the third call would be
    // refused like the second.
    sameId->setPhysicObjectId(body->getPhysicObjectId());

    EXPECT_TRUE(world->queueAdd(body));
    EXPECT_FALSE(world->queueAdd(body));
    EXPECT_TRUE(world->queueAdd(sameId));
    // Applies both queues at once, without running a step.
    world->flushPending();
    // Added in queueing order: the first keeps the id, the second is renumbered by its group.
    EXPECT_TRUE(holds(1, body));
    EXPECT_TRUE(holds(1, sameId));
    EXPECT_EQ(world->getGroup(1)->getObjects().size(), 2u);
    EXPECT_EQ(world->getGroup(1)->getObject(body->getPhysicObjectId()), body);
    EXPECT_NE(sameId->getPhysicObjectId(), body->getPhysicObjectId());
}

// Both bodies are queued for addition and then for removal, and differ only in the delete flag.
// Group 5 must not appear at all, since a cancelled addition is dropped and not carried out and
// then undone.
TEST_F(PhysicManagerTest, RemovalQueuedAfterAdditionCancelsIt)
{
    bool kept = false;
    auto* keptBody = new TrackedBody(&kept);
    keptBody->physicGroupId = 5;
    world->queueAdd(keptBody);
    world->queueRemove(keptBody, false);

    bool dropped = false;
    auto* droppedBody = new TrackedBody(&dropped);
    droppedBody->physicGroupId = 5;
    world->queueAdd(droppedBody);
    world->queueRemove(droppedBody, true);

    world->step(0.01f);
    EXPECT_EQ(world->getGroup(5), nullptr);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptBody->isRegistered());
    // Nothing else owns a body whose addition was cancelled: asked to delete it, the world does.
    EXPECT_TRUE(dropped);
    // Its removal was queued without the delete flag, so the body came back to the test, which has
    // to free it.
    delete keptBody;
}

TEST_F(PhysicManagerTest, DeleteFlagIsStickyInEitherOrder)
{
    const std::pair<bool, bool> orders[] = {{false, true}, {true, false}};
    for (const auto& [firstFlag, secondFlag] : orders)
    {
        bool deleted = false;
        auto* body = new TrackedBody(&deleted);
        // In the second round group 3 already exists and this returns null, so the result is
        // ignored and the group is looked up instead.
        world->createGroup(3);
        world->getGroup(3)->addObject(body);
        EXPECT_TRUE(world->queueRemove(body, firstFlag));
        // Unlike a repeated queueAdd, a repeated queueRemove is accepted. The two flags combine,
        // so one request to delete is enough, whichever came first.
        EXPECT_TRUE(world->queueRemove(body, secondFlag));

        world->flushPending();
        EXPECT_TRUE(deleted);
        EXPECT_TRUE(world->getGroup(3)->getObjects().empty());
    }
}

TEST_F(PhysicManagerTest, RemovalWithoutDeleteLeavesTheBodyToTheCaller)
{
    bool deleted = false;
    auto* body = new TrackedBody(&deleted);
    world->createGroup(3)->addObject(body);
    world->queueRemove(body, false);
    world->flushPending();
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(holds(3, body));
    // The body must lose its registration as well as its place in the group, so that it can be
    // deleted later without involving the world.
    EXPECT_FALSE(body->isRegistered());
    delete body;
}

TEST_F(PhysicManagerTest, RemovalOfABodyNoGroupHoldsDeletesItOnlyWhenAsked)
{
    bool deleted = false;
    auto* loose = new TrackedBody(&deleted);
    // No group 9 exists, so there is nothing to take the body out of, yet the request to delete it
    // must still be honoured.
    loose->physicGroupId = 9;
    world->queueRemove(loose, true);
    world->flushPending();
    EXPECT_TRUE(deleted);

    bool kept = false;
    auto* keptBody = new TrackedBody(&kept);
    world->queueRemove(keptBody, false);
    world->flushPending();
    EXPECT_FALSE(kept);
    delete keptBody;
}

TEST_F(PhysicManagerTest, RemovalMatchesTheBodyItselfNotItsId)
{
    bool heldDeleted = false;
    auto* held = new TrackedBody(&heldDeleted);
    world->createGroup(2)->addObject(held);

    // Another body carrying the same id and group number, held by no group.
    bool otherDeleted = false;
    auto* other = new TrackedBody(&otherDeleted);
    // With id and group number both equal, a lookup by id would find the held body and delete the
    // wrong one.
    other->setPhysicObjectId(held->getPhysicObjectId());
    other->physicGroupId = 2;

    world->queueRemove(other, true);
    world->flushPending();
    EXPECT_TRUE(otherDeleted);
    EXPECT_FALSE(heldDeleted);
    EXPECT_TRUE(holds(2, held));

    // The held body must be deleted while its flag is still in scope. This also shows that the
    // group still owned it after the flush.
    PhysicManager::destroyInstance();
    EXPECT_TRUE(heldDeleted);
}

TEST_F(PhysicManagerTest, BodiesSharingAnIdAreBothRemoved)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new TrackedBody(&firstDeleted);
    auto* second = new TrackedBody(&secondDeleted);
    world->createGroup(1)->addObject(first);
    world->createGroup(2)->addObject(second);
    // Ids are unique only within a group, so two groups can hold bodies with the same one.
    second->setPhysicObjectId(first->getPhysicObjectId());
    // Keep group 2's key in step with the renumbered body.
    world->getGroup(2)->removeObject(second, false);
    world->getGroup(2)->addObject(second);

    // A removal queue keyed by id would merge these two requests and leave one of the bodies
    // alive.
    world->queueRemove(first, true);
    world->queueRemove(second, true);
    world->flushPending();
    EXPECT_TRUE(firstDeleted);
    EXPECT_TRUE(secondDeleted);
}

TEST_F(PhysicManagerTest, ABodyHeldByAnotherGroupThanItsNumberIsLeftAlone)
{
    bool deleted = false;
    auto* body = new TrackedBody(&deleted);
    world->createGroup(2)->addObject(body);
    world->createGroup(3);
    // Only the number changes; group 2 still holds the body. The queued removal goes by the
    // number, finds nothing in group 3 and must not delete the body either, since group 2 would be
    // left with a dangling pointer. A body that no group holds is deleted in the same situation.
    body->physicGroupId = 3;

    world->queueRemove(body, true);
    world->flushPending();
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(holds(2, body));

    PhysicManager::destroyInstance();
    EXPECT_TRUE(deleted);
}

TEST_F(PhysicManagerTest, BodiesDeletedWhileQueuedLeaveBothQueues)
{
    // Queued for addition, then deleted by its owner.
    DynamicObject* added = movingBody(4, Vec(0, 0));
    world->queueAdd(added);
    // The destructor must withdraw the pending addition, or the next step would put a freed body
    // into group 4.
    delete added;

    // Held by a group and queued for removal, then deleted directly.
    auto* removed = new TrackedBody();
    world->createGroup(4)->addObject(removed);
    world->queueRemove(removed, true);
    // Here the destructor has two places to leave, the group and the removal queue. An entry left
    // in the queue would make the step delete the body a second time.
    delete removed;

    // Both flushes must not touch the freed bodies (checked by the address sanitizer).
    world->step(0.01f);
    EXPECT_TRUE(world->getGroup(4)->getObjects().empty());
}

TEST(PhysicManagerInstance, BodiesDestroyedWithoutAWorldDoNotMakeOne)
{
    PhysicManager::destroyInstance();
    // A body's destructor has to look for an existing world without making one. Otherwise deleting
    // a body after the world is gone would bring up a new one.
    delete new TrackedBody();
    auto* body = new TrackedBody();
    // A group number alone, without registration, must not make the destructor ask for a world
    // either.
    body->physicGroupId = 3;
    delete body;
    EXPECT_EQ(PhysicManager::getExistingInstance(), nullptr);
}

TEST_F(PhysicManagerTest, DestroyingARegisteredBodyTakesItOutOfItsGroup)
{
    auto* body = new TrackedBody();
    auto* bystander = new TrackedBody();
    PhysicGroup* group = world->createGroup(6);
    group->addObject(body);
    group->addObject(bystander);

    // Deleting a held body directly must also erase its entry from the group; otherwise the group
    // would keep a dangling pointer and delete it again later.
    delete body;
    EXPECT_EQ(group->getObjects().size(), 1u);
    EXPECT_TRUE(holds(6, bystander));

    // An unregistered body with a clashing id leaves the group alone.
    auto* stranger = new TrackedBody();
    stranger->setPhysicObjectId(bystander->getPhysicObjectId());
    stranger->physicGroupId = 6;
    delete stranger;
    EXPECT_TRUE(holds(6, bystander));
}

TEST_F(PhysicManagerTest, RemoveObjectActsAtOnce)
{
    bool deleted = false;
    auto* body = new TrackedBody(&deleted);
    world->createGroup(2)->addObject(body);

    // The group is the one passed in, not the one the body names. With no group 99 the call fails,
    // and the delete flag has no effect.
    EXPECT_FALSE(world->removeObject(body, 99, true));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(world->removeObject(body, 2, true));
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(world->getGroup(2)->getObjects().empty());
}

// ---- pauses ----

TEST(PhysicManagerPause, TheFirstStepAfterConstructionDoesNothing)
{
    // This test does without the fixture because SetUp would already have used up the pause it
    // checks.
    PhysicManager::destroyInstance();
    PhysicManager* world = PhysicManager::getInstance();
    DynamicObject* body = movingBody(1, Vec(10, 0));
    world->queueAdd(body);

    world->step(0.1f);
    // The skipped step leaves the queues alone too, so the body is still pending and its group has
    // not been made.
    EXPECT_EQ(world->getGroup(1), nullptr);
    EXPECT_FALSE(world->isPaused());

    // The queue is applied before the bodies move, so the body joins and travels in the same step:
    // 10 × 0.1 = 1.
    world->step(0.1f);
    ASSERT_NE(world->getGroup(1), nullptr);
    EXPECT_FLOAT_EQ(body->getPosition().x, 1.0f);
    PhysicManager::destroyInstance();
}

TEST_F(PhysicManagerTest, PauseOneStepSkipsExactlyOneCall)
{
    DynamicObject* body = movingBody(1, Vec(10, 0));
    world->createGroup(1)->addObject(body);
    DynamicObject* queued = movingBody(1, Vec(0, 0));
    world->queueAdd(queued);

    // Two requests do not add up: the first step after them is skipped and the second one runs.
    world->pauseOneStep();
    world->pauseOneStep();
    world->step(0.1f);
    EXPECT_FLOAT_EQ(body->getPosition().x, 0.0f);
    EXPECT_FALSE(holds(1, queued));

    world->step(0.1f);
    EXPECT_FLOAT_EQ(body->getPosition().x, 1.0f);
    EXPECT_TRUE(holds(1, queued));
}

TEST_F(PhysicManagerTest, HoldSkipsEveryCallUntilReleased)
{
    DynamicObject* body = movingBody(1, Vec(10, 0));
    world->createGroup(1)->addObject(body);
    DynamicObject* queued = movingBody(1, Vec(0, 0));

    world->setPaused(true);
    world->queueAdd(queued);
    // A one-step pause asked for during a hold does not shorten it.
    world->pauseOneStep();
    for (int i = 0; i < 3; ++i)
        world->step(0.1f);
    EXPECT_TRUE(world->isPaused());
    EXPECT_FLOAT_EQ(body->getPosition().x, 0.0f);
    EXPECT_FALSE(holds(1, queued));

    world->setPaused(false);
    EXPECT_FALSE(world->isPaused());
    // The very next step runs, so the one-step pause asked for during the hold was not saved up
    // for after it.
    world->step(0.1f);
    EXPECT_FLOAT_EQ(body->getPosition().x, 1.0f);
    EXPECT_TRUE(holds(1, queued));
}

TEST_F(PhysicManagerTest, HoldSetFromAnotherThreadWhileTheMainThreadSteps)
{
    DynamicObject* body = movingBody(1, Vec(1, 0));
    world->createGroup(1)->addObject(body);
    // Three handshakes order the two threads: held tells the main thread that the hold is set,
    // seen tells the loader that the main thread is between steps, and loaded tells the main
    // thread that filling has finished.
    std::promise<void> heldPromise;
    std::future<void> held = heldPromise.get_future();
    std::promise<void> seenPromise;
    std::future<void> seen = seenPromise.get_future();
    std::promise<void> loadedPromise;
    std::future<void> loaded = loadedPromise.get_future();
    constexpr int kLoaded = 20;

    // The loader holds the world while the main thread keeps calling step. Once the main thread has seen the
    // hold (no step is running any more), the loader fills a group of its own and queues further bodies.
    std::thread loader(
        [&]
        {
            world->setPaused(true);
            heldPromise.set_value();
            seen.wait();
            // The loader may change the group table from its own thread only because the main
            // thread's steps do nothing while the world is held.
            PhysicGroup* level = world->createGroup(2);
            for (int i = 0; i < kLoaded; ++i)
            {
                level->addObject(movingBody(2, Vec(5, 0)));
                world->queueAdd(movingBody(3, Vec(0, 0)));
            }
            loadedPromise.set_value();
        });

    // The zero timeout makes this a poll, so the main thread keeps stepping while the loader sets
    // the hold.
    while (held.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        world->step(0.01f);
    // Steps run only on this thread and the hold is already set, so this position must stay the
    // same until the release.
    const float heldAt = body->getPosition().x;
    seenPromise.set_value();
    while (loaded.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        world->step(0.01f);
    // Joined before the first ASSERT, which returns from the test when it fails. Destroying a
    // std::thread that is still joinable would end the process.
    loader.join();

    EXPECT_TRUE(world->isPaused());
    EXPECT_FLOAT_EQ(body->getPosition().x, heldAt);
    ASSERT_NE(world->getGroup(2), nullptr);
    EXPECT_EQ(world->getGroup(2)->getObjects().size(), static_cast<std::size_t>(kLoaded));
    for (const auto& entry : world->getGroup(2)->getObjects())
        EXPECT_FLOAT_EQ(entry.second->getPosition().x, 0.0f);
    EXPECT_EQ(world->getGroup(3), nullptr);

    world->setPaused(false);
    // The first step after the release does both jobs: it adds the queued bodies to group 3 and
    // moves those in group 2 by 5 × 0.01 = 0.05.
    world->step(0.01f);
    ASSERT_NE(world->getGroup(3), nullptr);
    EXPECT_EQ(world->getGroup(3)->getObjects().size(), static_cast<std::size_t>(kLoaded));
    EXPECT_GT(body->getPosition().x, heldAt);
    for (const auto& entry : world->getGroup(2)->getObjects())
        EXPECT_FLOAT_EQ(entry.second->getPosition().x, 0.05f);
}

TEST_F(PhysicManagerTest, BodiesQueuedFromAnotherThreadWhileSteppingAllArrive)
{
    constexpr int kCount = 50;
    std::atomic<bool> done{false};
    std::thread producer(
        [&]
        {
            for (int i = 0; i < kCount; ++i)
            {
                DynamicObject* made = movingBody(3, Vec(0, 0));
                world->queueAdd(made);
                // Picks i = 4, 9, … 49, ten bodies in all. Depending on whether a step ran in
                // between, the removal either cancels the pending addition or takes the body out
                // of its group; it is deleted either way.
                if (i % 5 == 4)
                    world->queueRemove(made, true);
            }
            done.store(true);
        });
    while (!done.load())
        world->step(0.01f);
    producer.join();
    // Applies whatever was queued after the last step of the loop had emptied the queues.
    world->step(0.01f);

    ASSERT_NE(world->getGroup(3), nullptr);
    // 50 added less 50 / 5 = 10 removed leaves 40.
    EXPECT_EQ(world->getGroup(3)->getObjects().size(), static_cast<std::size_t>(kCount - kCount / 5));
}

// ---- the step ----

TEST_F(PhysicManagerTest, StepClampsDtToAnEighthOfASecond)
{
    // At speed 10, dt 0.5 is cut to 0.125 and gives 1.25, the same as dt 0.125 itself, while 0.05
    // is below the limit and gives 0.5.
    const std::pair<float, float> cases[] = {{0.5f, 1.25f}, {0.125f, 1.25f}, {0.05f, 0.5f}};
    for (const auto& [dt, travelled] : cases)
    {
        DynamicObject* body = movingBody(1, Vec(10, 0));
        world->queueAdd(body);
        // A zero step puts the queued body into its group without moving it, so the whole distance
        // comes from the timed step.
        world->step(0.0f);
        world->step(dt);
        EXPECT_FLOAT_EQ(body->getPosition().x, travelled) << "dt " << dt;
    }
}

TEST_F(PhysicManagerTest, TinyStepsOnlyApplyTheQueues)
{
    world->setGravity(Vec(0, 100));
    // A very small, a zero and a negative dt must all skip the simulation but still apply the
    // queues. The empty log shows that no stage reached the body, not even the contact reset.
    for (const float dt : {0.0001f, 0.0f, -1.0f})
    {
        std::vector<std::string> log;
        auto* body = new RecordingBody(&log, 1000);
        body->physicGroupId = 1;
        body->setLinearVelocity(Vec(10, 0));
        world->queueAdd(body);
        world->step(dt);
        EXPECT_TRUE(holds(1, body)) << "dt " << dt;
        EXPECT_TRUE(log.empty()) << "dt " << dt;
        EXPECT_FLOAT_EQ(body->getPosition().x, 0.0f);
        // Deleted within the round, so that the body does not outlive its log and the next one can
        // take id 1000 without a clash.
        world->removeObject(body, 1, true);
    }
}

TEST_F(PhysicManagerTest, StepRunsItsStagesOverGroupsAndBodiesInAscendingOrder)
{
    std::vector<std::string> log;
    world->setGravity(Vec(0, 10));
    // Made in descending order so that the walk order cannot come from insertion order.
    PhysicGroup* high = world->createGroup(20);
    PhysicGroup* low = world->createGroup(10);
    high->addObject(new RecordingBody(&log, 202));
    high->addObject(new RecordingBody(&log, 201));
    low->addObject(new RecordingBody(&log, 102));
    auto* inactive = new RecordingBody(&log, 101);
    inactive->setActive(false);
    low->addObject(inactive);
    auto* alreadyPulled = new RecordingBody(&log, 103);
    // Marks gravity as already applied, so the gravity stage must pass this body over while the
    // later stages still treat it as active.
    alreadyPulled->applyGravity(Vec(0, 1), 10);
    low->addObject(alreadyPulled);
    // Drops the "gravity 103" entry written by the direct call above, leaving only what the step
    // itself does.
    log.clear();

    world->step(0.05f);

    // Each stage runs over all groups before the next one starts. The inactive body 101 therefore
    // appears only in the reset and clear stages, which do not look at the active flag.
    const std::vector<std::string> expected = {// gravity: active bodies that use it and have not had it this step
                                               "gravity 102", "gravity 201", "gravity 202",
                                               // forces: active bodies
                                               "integrate 102", "integrate 103", "integrate 201", "integrate 202",
                                               // contact reset: every body
                                               "reset 101", "reset 102", "reset 103", "reset 201", "reset 202",
                                               // no collision found: active bodies move
                                               "move 102", "move 103", "move 201", "move 202",
                                               // every body loses its forces
                                               "clear 101", "clear 102", "clear 103", "clear 201", "clear 202"};
    EXPECT_EQ(log, expected);
}

TEST_F(PhysicManagerTest, FreeBodiesIntegrateThenMoveOncePerStep)
{
    world->setGravity(Vec(0, 10));
    DynamicObject* falling = movingBody(1, Vec(0, 0));
    falling->gravityEnabled = true;
    DynamicObject* drifting = movingBody(1, Vec(4, 0));
    drifting->setPosition(Vec(100, 0), false);
    DynamicObject* idle = movingBody(1, Vec(4, 0));
    idle->setActive(false);
    PhysicGroup* group = world->createGroup(1);
    group->addObject(falling);
    group->addObject(drifting);
    group->addObject(idle);

    world->step(0.1f);
    // Gravity adds 10 × mass to the force, integration turns it into velocity 1, then the body moves 0.1.
    EXPECT_FLOAT_EQ(falling->getLinearVelocity().y, 1.0f);
    EXPECT_FLOAT_EQ(falling->getPosition().y, 0.1f);
    EXPECT_EQ(falling->getForce(), Vec(0, 0));
    // The mark must be cleared by the end of the step, or the next step would give this body no
    // gravity.
    EXPECT_FALSE(falling->isGravityAppliedThisStep());
    EXPECT_FLOAT_EQ(drifting->getPosition().x, 100.4f);
    EXPECT_FLOAT_EQ(idle->getPosition().x, 0.0f);

    world->step(0.1f);
    EXPECT_FLOAT_EQ(falling->getLinearVelocity().y, 2.0f);
    // Velocity is updated before the move, so the second step adds 2 × 0.1 = 0.2 to 0.1. Moving
    // with the old velocity would give 0.2 in total.
    EXPECT_FLOAT_EQ(falling->getPosition().y, 0.3f);
    EXPECT_FLOAT_EQ(drifting->getPosition().x, 100.8f);
}

TEST_F(PhysicManagerTest, StepResetsContactsAndCorrectionsOfEveryBody)
{
    DynamicObject* active = movingBody(1, Vec(0, 0));
    DynamicObject* inactive = movingBody(1, Vec(0, 0));
    inactive->setActive(false);
    PhysicGroup* group = world->createGroup(1);
    group->addObject(active);
    group->addObject(inactive);
    // Gives both bodies a contact, a correction and a last contact that are not zero, so that
    // zeros after the step prove the reset reached them.
    for (DynamicObject* body : {active, inactive})
    {
        DynamicObject* other = body == active ? inactive : active;
        body->addContact(other, Vec(0, -1), Vec(0, 0), Vec(0, 0), Vec(0, 0), Vec(0, 0), 0);
        body->limitCorrection(Vec(0, 10));
        body->setLastContactVector(Vec(0, -1));
        body->setLastContactValue(0.5f);
    }

    // The inactive body takes no part in the move, but it must be reset too, or its contact with
    // the other body would stay on record.
    world->step(0.05f);
    for (DynamicObject* body : {active, inactive})
    {
        EXPECT_EQ(body->getContactCount(), 0u);
        EXPECT_EQ(body->getCorrectionAccumulator(), Vec(0, 0));
        EXPECT_EQ(body->getLastContactVector(), Vec(0, 0));
        EXPECT_FLOAT_EQ(body->getLastContactValue(), 0.0f);
    }
}

} // namespace
