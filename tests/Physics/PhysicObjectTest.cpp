/*
 * Pins down how physics bodies behave from creation to destruction: ids, cloning, shape and
 * position, contact records, text attributes and membership of a world's groups. Plain tests use
 * bodies alone, while the fixtures cover code that reaches the world or the script loader. A body
 * joins a group directly or through a queue that takes effect at flushPending, and deleting it has
 * to undo whichever stage it reached. Several tests expect that no world exists yet, so their
 * result depends on nothing having left one behind.
 */
#include "support/BodyTestSupport.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/CollisionListener.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"
#include "support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using kinra::BoundingConvex;
using kinra::ColliderObject;
using kinra::DynamicObject;
using kinra::PhysicGroup;
using kinra::PhysicManager;
using kinra::PhysicObject;
using kinra::Sensor;
using kinra::Vector2;
using testsupport::Node;

namespace
{

/// The base alone, as a further kind of body would use it.
class PlainBody : public PhysicObject
{
public:
    // Spelled out because the declared copy constructor below suppresses the implicit default one.
    PlainBody() = default;
    PlainBody(const PlainBody&) = default;
    // Copies through the copy constructor, so what a clone keeps or resets is decided by
    // PhysicObject alone. The caller owns the result.
    PlainBody* clone() const override { return new PlainBody(*this); }
};

// One row per kind of body. The factory returns a fresh body on each call, and the caller must
// take ownership of it.
struct BodyKind
{
    // Used as the trace label and also as the exact text expected from getTypeName, so it can't be
    // reworded freely. PlainBody is listed as "PhysicObject" because it doesn't replace the type
    // name.
    const char* name;
    std::function<PhysicObject*()> make;
};

const std::vector<BodyKind>& bodyKinds()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // rest of the run.
    static const std::vector<BodyKind> kinds{
        {"PhysicObject", [] { return static_cast<PhysicObject*>(new PlainBody()); }},
        {"DynamicObject", [] { return static_cast<PhysicObject*>(new DynamicObject()); }},
        {"ColliderObject", [] { return static_cast<PhysicObject*>(new ColliderObject()); }},
        {"Sensor", [] { return static_cast<PhysicObject*>(new Sensor()); }},
    };
    return kinds;
}

} // namespace

// --- identity ---------------------------------------------------------------------------------------------------

TEST(PhysicObjectIdentity, ConsecutiveBodiesTakeConsecutiveIdsAndClonesFreshOnes)
{
    for (const BodyKind& kind : bodyKinds())
    {
        SCOPED_TRACE(kind.name);
        // No other body may be made between these steps, since the ids must follow without a gap:
        // if the first body gets 10, the second gets 11 and the clone 12.
        std::unique_ptr<PhysicObject> first(kind.make());
        std::unique_ptr<PhysicObject> second(kind.make());
        EXPECT_EQ(second->getPhysicObjectId(), first->getPhysicObjectId() + 1);
        EXPECT_EQ(first->getTypeName(), kind.name);

        // The clone comes after the second body, so it shows that cloning draws exactly one number
        // from the same counter instead of repeating the id of its source.
        std::unique_ptr<PhysicObject> copy(first->clone());
        EXPECT_EQ(copy->getPhysicObjectId(), second->getPhysicObjectId() + 1);
        EXPECT_EQ(copy->getType(), first->getType());
    }
}

TEST(PhysicObjectIdentity, BodiesMadeOnSeveralThreadsNeverShareAnId)
{
    constexpr int kThreads = 4;
    constexpr int kBodiesPerThread = 500;
    // Each thread appends only to its own inner list, and the outer vector isn't resized once the
    // threads run. No lock is needed here, which leaves the handing out of ids as the thing under
    // test.
    std::vector<std::vector<int>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The index is captured by value because the loop changes it while the threads run. The
        // lists are captured by reference and outlive the threads, which are joined below.
        threads.emplace_back(
            [&ids, t]
            {
                for (int i = 0; i < kBodiesPerThread; ++i)
                {
                    // The body dies at the end of each round, so the test also shows that the id
                    // of a destroyed body isn't handed out again.
                    DynamicObject body;
                    ids[t].push_back(body.getPhysicObjectId());
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    // A set drops repeated values, so it reaches 4 * 500 = 2000 entries only if no two bodies got
    // the same id.
    std::set<int> distinct;
    for (const std::vector<int>& list : ids)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kBodiesPerThread));
}

TEST(PhysicObjectIdentity, CopyTakesTheSettingsButNotTheStepState)
{
    // The plus sign turns the lambda into a plain function pointer, which can be compared with the
    // one in the copy.
    auto callback = +[](PhysicObject*, PhysicObject*) { return 3; };
    // Only the address matters. A userData pointer assigned directly is shared with the copy,
    // unlike data made from text, which the copy gets as an object of its own.
    int owner = 0;
    PlainBody source;
    source.setBoundingShape(bodytest::box(4, 2, 10, 20));
    source.physicGroupId = 6;
    source.userData = &owner;
    source.collisionCallback = callback;
    source.setActive(false);
    source.setStatic(false);
    source.setName("door");
    source.setNoResponse(true);
    source.setFromSvg(true);
    source.setNoCollisionNormal(Vector2<float>(0, -1));
    // The flag, cell, contact and correction are set by hand to values that differ from the
    // starting ones, so that a clone which carried them over would be noticed.
    source.setRegistered(true);
    source.setGridCell(Vector2<int>(2, 3));
    // The body stands in as its own partner because only the number of contacts is checked on the
    // copy.
    source.addContact(&source, Vector2<float>(0, -1), Vector2<float>(), Vector2<float>(), Vector2<float>(),
                      Vector2<float>(), 0);
    source.limitCorrection(Vector2<float>(0, 5));

    std::unique_ptr<PhysicObject> copy(source.clone());
    EXPECT_EQ(copy->physicGroupId, 6);
    EXPECT_EQ(copy->userData, &owner);
    EXPECT_EQ(copy->collisionCallback, callback);
    EXPECT_FALSE(copy->isActive());
    EXPECT_EQ(copy->getName(), "door");
    EXPECT_TRUE(copy->isNoResponse());
    EXPECT_TRUE(copy->isFromSvg());

    // Owned parts are the copy's own.
    kinra::BoundingShape* sourceShape = nullptr;
    kinra::BoundingShape* copyShape = nullptr;
    source.getBoundingShapeTo(sourceShape);
    copy->getBoundingShapeTo(copyShape);
    ASSERT_NE(copyShape, nullptr);
    EXPECT_NE(copyShape, sourceShape);
    EXPECT_EQ(copy->getPosition(), Vector2<float>(10, 20));
    // Changing the source after the cloning shows that the normal isn't shared: a shared one would
    // now read (1, 0) through the copy as well.
    source.setNoCollisionNormal(Vector2<float>(1, 0));
    EXPECT_EQ(copy->getNoCollisionNormal(), Vector2<float>(0, -1));

    // Step and membership state starts afresh.
    EXPECT_FALSE(copy->isRegistered());
    // The cell (-1, -1) stands for a body that is filed nowhere. Keeping the source's (2, 3) would
    // claim a place in the grid that the copy never took.
    EXPECT_EQ(copy->getGridCell(), Vector2<int>(-1, -1));
    EXPECT_EQ(copy->getContactCount(), 0u);
    EXPECT_EQ(copy->getCorrectionAccumulator(), Vector2<float>(0, 0));
    EXPECT_TRUE(copy->getClassName().empty());
}

// --- shape and position ----------------------------------------------------------------------------------------

TEST(PhysicObjectIdentity, ShadowModeStartsAtZeroAndIsCopied)
{
    PlainBody source;
    EXPECT_EQ(source.shadowMode, 0);
    source.shadowMode = 3;
    std::unique_ptr<PhysicObject> copy(source.clone());
    EXPECT_EQ(copy->shadowMode, 3);
}

TEST(PhysicObjectShape, ReplacingTheShapeKeepsTheBodyInPlace)
{
    PlainBody body;
    body.setBoundingShape(bodytest::box(4, 2, 100, 50));
    // The circle comes with a radius only. The body has to carry the old position (100, 50) over
    // to it, or replacing a shape would make the body jump.
    body.setBoundingShape(new kinra::BoundingCircle(3));
    EXPECT_EQ(body.getPosition(), Vector2<float>(100, 50));
    EXPECT_FLOAT_EQ(body.getCenter()->pound, 1);
    // Shape kinds as these tests see them: 0 without a shape, 1 for a convex polygon and 2 for a
    // circle.
    EXPECT_EQ(body.getShapeKind(), 2);

    // The shape already held is not deleted by setting it again.
    kinra::BoundingShape* held = nullptr;
    body.getBoundingShapeTo(held);
    body.setBoundingShape(held);
    // The position is read through the shape, so a shape freed by the call above would be used
    // after its release here.
    EXPECT_FLOAT_EQ(body.getPosition().x, 100);

    body.setBoundingShape(nullptr);
    EXPECT_EQ(body.getShapeKind(), 0);
}

TEST(PhysicObjectShape, ABodyWithoutShapeHasNeutralGeometryAndIgnoresMoves)
{
    PlainBody body;
    // Moves made without a shape are dropped without an error. The position still reads (0, 0)
    // afterwards, neither (5, 5) nor (6, 6).
    body.setPosition(Vector2<float>(5, 5), true);
    body.translate(Vector2<float>(1, 1));
    body.scale(2, 2);
    EXPECT_EQ(body.getPosition(), Vector2<float>(0, 0));
    EXPECT_FLOAT_EQ(body.getAngle(), 0);
    EXPECT_FLOAT_EQ(body.getRadius(), 0);
    EXPECT_EQ(body.getShapeKind(), 0);
    EXPECT_EQ(body.getCenter(), nullptr);

    // The getters that write into an argument leave it alone when there is no shape, so a caller
    // must set a starting value. The odd value (7, 8) tells "left alone" from "set to zero".
    Vector2<float> untouched(7, 8);
    body.getPositionTo(untouched);
    EXPECT_EQ(untouched, Vector2<float>(7, 8));
    // Serves only as an address to compare and is never followed. Starting from null wouldn't show
    // whether the getter had written null itself.
    kinra::BoundingShape* shape = reinterpret_cast<kinra::BoundingShape*>(&untouched);
    body.getBoundingShapeTo(shape);
    EXPECT_EQ(shape, reinterpret_cast<kinra::BoundingShape*>(&untouched));
}

TEST(PhysicObjectShape, PositionTranslateAndScaleWorkOnTheShape)
{
    DynamicObject body(bodytest::box(4, 2, 0, 0));
    body.setPosition(Vector2<float>(30, 40), true);
    EXPECT_EQ(body.getPosition(), Vector2<float>(30, 40));
    body.translate(Vector2<float>(-10, 5));
    EXPECT_EQ(body.getPosition(), Vector2<float>(20, 45));
    // Half sizes 2 and 1 become 2 * 2 = 4 and 1 * 3 = 3, so the distance from the centre to a
    // corner is 5.
    body.scale(kinra::Point<float>(2, 3));
    EXPECT_FLOAT_EQ(body.getRadius(), std::sqrt(4.0f * 4.0f + 3.0f * 3.0f));
}

class PhysicObjectGrid : public bodytest::WorldTest
{
};

TEST_F(PhysicObjectGrid, AnUngroupedBodyIsNeverFiledInTheGrid)
{
    DynamicObject body(bodytest::box(4, 2, 0, 0));
    // The answer -1 means that no cell was assigned. The next check makes sure that asking didn't
    // create a world as a side effect.
    EXPECT_EQ(body.updateGridCell(), -1);
    EXPECT_EQ(PhysicManager::getExistingInstance(), nullptr);

    // In a group of a world without grid.
    body.physicGroupId = 1;
    EXPECT_EQ(body.updateGridCell(), -1);
    EXPECT_EQ(body.getGridCell(), Vector2<int>(-1, -1));
}

// --- contacts, corrections and collisions ------------------------------------------------------------------------

TEST(PhysicObjectContacts, OneRecordPerOtherBodyInCallOrder)
{
    PlainBody body;
    PlainBody wall;
    PlainBody floor;
    // With no contacts the body answers with a neutral record. Callers have to test the other body
    // for null before they rely on the rest.
    EXPECT_EQ(body.getFirstContact().other, nullptr);
    EXPECT_EQ(body.getFirstContact().normal, Vector2<float>(0, 0));

    // The arguments are the other body, the normal, the point, the correction, the body's own
    // velocity, the other body's velocity and the time.
    body.addContact(&wall, Vector2<float>(1, 0), Vector2<float>(5, 5), Vector2<float>(1, 0), Vector2<float>(-3, 0),
                    Vector2<float>(), 0.25f);
    body.addContact(&floor, Vector2<float>(0, -1), Vector2<float>(6, 6), Vector2<float>(0, -1), Vector2<float>(),
                    Vector2<float>(), 0.5f);
    // A second report about the wall overwrites all values of its record and keeps that record in
    // first place. Appending instead would give three entries, and moving it to the end would make
    // the floor the first contact.
    body.addContact(&wall, Vector2<float>(0.6f, 0.8f), Vector2<float>(7, 7), Vector2<float>(2, 0),
                    Vector2<float>(-4, 0), Vector2<float>(1, 1), 0.75f);

    const std::vector<kinra::Contact>& contacts = body.getContacts();
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].other, &wall);
    EXPECT_EQ(contacts[0].normal, Vector2<float>(0.6f, 0.8f));
    EXPECT_EQ(contacts[0].point, Vector2<float>(7, 7));
    EXPECT_EQ(contacts[0].correction, Vector2<float>(2, 0));
    EXPECT_EQ(contacts[0].velocity, Vector2<float>(-4, 0));
    EXPECT_EQ(contacts[0].otherVelocity, Vector2<float>(1, 1));
    EXPECT_FLOAT_EQ(contacts[0].time, 0.75f);
    EXPECT_EQ(contacts[1].other, &floor);
    EXPECT_EQ(body.getFirstContact().other, &wall);

    body.clearContacts();
    EXPECT_EQ(body.getContactCount(), 0u);
}

TEST(PhysicObjectContacts, LimitCorrectionMovesOnlyByTheLargestPush)
{
    // Pushes handed to one body in order, each with the part of it that still has to be applied.
    struct Case
    {
        const char* name;
        std::vector<Vector2<float>> pushes;
        std::vector<Vector2<float>> expected;
    };
    // The cases agree with this rule: project what was applied so far onto the direction of the
    // new push, count a negative projection as zero, and return what is missing. After (0, 3), the
    // push (3, 4) has length 5 and direction (0.6, 0.8). The earlier push covers 3 * 0.8 = 2.4 of
    // it, and the missing 2.6 gives (1.56, 2.08). A push the other way is covered by nothing and
    // passes whole.
    const std::vector<Case> cases{
        {"same push twice", {{0, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
        {"larger second push", {{0, 10}, {0, 15}}, {{0, 10}, {0, 5}}},
        {"smaller second push", {{0, 10}, {0, 4}}, {{0, 10}, {0, 0}}},
        {"opposite pushes", {{0, 10}, {0, -3}}, {{0, 10}, {0, -3}}},
        {"perpendicular pushes", {{0, 10}, {6, 0}}, {{0, 10}, {6, 0}}},
        {"diagonal after vertical", {{0, 3}, {3, 4}}, {{0, 3}, {1.56f, 2.08f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The body remembers the pushes it was given, so each case needs a fresh one.
        PlainBody body;
        for (std::size_t i = 0; i < c.pushes.size(); ++i)
        {
            const Vector2<float> result = body.limitCorrection(c.pushes[i]);
            // Compared with a tolerance because values such as 1.56 have no exact float form.
            EXPECT_NEAR(result.x, c.expected[i].x, 1e-5f);
            EXPECT_NEAR(result.y, c.expected[i].y, 1e-5f);
        }
    }
}

namespace
{

// One log for listener and callback, so that their relative order can be checked. It lives outside
// the test because a plain function pointer can't carry state, and it must be cleared before use.
std::vector<std::string> calls;

// Returns a value other than 0, so that the test can recognise it as the result of onCollision.
int recordingCallback(PhysicObject* self, PhysicObject* other)
{
    calls.push_back("callback " + self->getName() + " " + other->getName());
    return 7;
}

// Logs the flag as well, which the callback isn't given. It returns nothing and so can't influence
// the result of the collision.
class RecordingListener : public kinra::CollisionListener
{
public:
    void onContact(PhysicObject* self, PhysicObject* other, int flag) override
    {
        calls.push_back("listener " + self->getName() + " " + other->getName() + " " + std::to_string(flag));
    }
};

} // namespace

TEST(PhysicObjectCollision, ListenerThenCallbackWithTheCarrierFirst)
{
    calls.clear();
    PlainBody self;
    PlainBody other;
    self.setName("self");
    other.setName("other");
    // Listener and callback are both optional: without them the result is 0 and nothing is logged.
    EXPECT_EQ(self.onCollision(&other, 0), 0);
    EXPECT_TRUE(calls.empty());

    RecordingListener listener;
    self.setCollisionListener(&listener);
    self.collisionCallback = recordingCallback;
    // The flag 4 turns up in the listener's entry, while the result 7 comes from the callback.
    EXPECT_EQ(self.onCollision(&other, 4), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"listener self other 4", "callback self other"}));
}

// --- text attributes ---------------------------------------------------------------------------------------------

class PhysicObjectAttributes : public bodytest::BodyScriptTest
{
};

TEST_F(PhysicObjectAttributes, IsActiveOnlyForTheValueOne)
{
    const std::vector<std::pair<std::string, bool>> cases{{"1", true}, {"0", false}, {"true", false}, {"", false}};
    for (const auto& [value, active] : cases)
    {
        // A new body starts active, so the false cases show that the text really switched it off.
        // Anything but "1" in this list does so, even "true" and the empty text.
        PlainBody body;
        body.setAttribute("isActive", value);
        EXPECT_EQ(body.isActive(), active) << "value '" << value << "'";
    }
}

TEST_F(PhysicObjectAttributes, NumbersAndTheOneWayNormal)
{
    PlainBody body;
    // The leading number is taken and the rest of the text is ignored, which gives 41.
    body.setAttribute("physicObjectId", "41 trailing");
    body.setAttribute("PhysicGroupId", "9");
    body.setAttribute("noCollisionNormal", "{ x 0 y -1 }");
    EXPECT_EQ(body.getPhysicObjectId(), 41);
    EXPECT_EQ(body.physicGroupId, 9);
    EXPECT_EQ(PhysicManager::getExistingInstance(), nullptr) << "a group number read from text adds nothing";
    ASSERT_TRUE(body.hasNoCollisionNormal());
    EXPECT_EQ(body.getNoCollisionNormal(), Vector2<float>(0, -1));

    // Text that is not a number leaves the value alone.
    body.setAttribute("physicObjectId", "many");
    body.setAttribute("PhysicGroupId", "");
    EXPECT_EQ(body.getPhysicObjectId(), 41);
    EXPECT_EQ(body.physicGroupId, 9);

    // An attribute the body doesn't know is kept under its name instead of being lost. Should the
    // entry be missing, the lookup with at would throw and fail the test.
    body.setAttribute("colour", "red");
    EXPECT_EQ(body.getUnknownAttributes().at("colour"), "red");
}

TEST_F(PhysicObjectAttributes, UserDataMadeFromTextLivesWithItsBody)
{
    // Counts are compared with the value at the start, so objects alive elsewhere don't disturb
    // the result.
    const int before = Node::liveCount;
    {
        DynamicObject body;
        // The first word names the type to create and the rest are its attributes. A type name the
        // scripts don't know leaves userData null.
        body.setAttribute("userData", "Unregistered speed 3");
        EXPECT_EQ(body.userData, nullptr);

        body.setAttribute("userData", "Node speed 3");
        // The cast isn't checked at run time. It is valid only because the text above asked for a
        // Node.
        auto* data = static_cast<Node*>(body.userData);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->speed, "3");
        EXPECT_EQ(Node::liveCount, before + 1);

        // A copy gets its own object, so that neither body outlives the other's data.
        std::unique_ptr<PhysicObject> copy(body.clone());
        ASSERT_NE(copy->userData, nullptr);
        EXPECT_NE(copy->userData, body.userData);
        EXPECT_EQ(static_cast<Node*>(copy->userData)->speed, "3");
        EXPECT_EQ(Node::liveCount, before + 2);

        // Replacing it frees the earlier one.
        body.setAttribute("userData", "Node speed 4");
        // One object was made and one freed, so the total stays at two: the new data of the body
        // and the data of the copy, which is unaffected.
        EXPECT_EQ(Node::liveCount, before + 2);
    }
    // Both the body and its copy have been destroyed by now, each together with its own data.
    EXPECT_EQ(Node::liveCount, before);
}

TEST_F(PhysicObjectAttributes, ChildrenOtherThanBoundingShapesAreFreed)
{
    const int before = Node::liveCount;
    PlainBody body;
    body.addChild("Node", std::make_unique<Node>());
    // The key says BoundingConvex but the object is a Node. The object's real type decides, since
    // following the key would use a Node as a shape.
    body.addChild("BoundingConvex", std::make_unique<Node>());
    EXPECT_EQ(Node::liveCount, before);
    EXPECT_EQ(body.getShapeKind(), 0);

    body.addChild("BoundingConvex", std::make_unique<BoundingConvex>(6, 8));
    EXPECT_EQ(body.getShapeKind(), 1);
    EXPECT_FLOAT_EQ(body.getRadius(), 0) << "the base answers 0 whatever its shape";
}

TEST_F(PhysicObjectAttributes, ReadThroughTheLoaderStopsAtItsOwnBrace)
{
    const int before = Node::liveCount;
    // The Node block sits in the middle on purpose. A reader that took its closing brace for the
    // sensor's own would miss the circle after it, and the checks on kind, radius and position
    // would fail.
    const std::string file = scripts.write("bodies.txt", "Sensor\n"
                                                         "{\n"
                                                         "physicObjectId 12\n"
                                                         "isActive 0\n"
                                                         "Node\n"
                                                         "{\n"
                                                         "speed 2\n"
                                                         "}\n"
                                                         "BoundingCircle\n"
                                                         "{\n"
                                                         "angle 15\n"
                                                         "CircleFloat\n"
                                                         "{\n"
                                                         "radius 4\n"
                                                         "center  {  pound 1 x 3 y 4 } \n"
                                                         "}\n"
                                                         "}\n"
                                                         "}\n");
    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile(file);
    // The cast gives null both when nothing was loaded and when the type is wrong, so one check
    // covers both, with the loader's messages as explanation.
    auto* sensor = dynamic_cast<Sensor*>(loaded.get());
    ASSERT_NE(sensor, nullptr) << testsupport::ScriptFixture::messages();
    EXPECT_EQ(sensor->getPhysicObjectId(), 12);
    EXPECT_FALSE(sensor->isActive());
    EXPECT_EQ(sensor->getShapeKind(), 2);
    EXPECT_FLOAT_EQ(sensor->getRadius(), 4);
    EXPECT_EQ(sensor->getPosition(), Vector2<float>(3, 4));
    EXPECT_FLOAT_EQ(sensor->angleOffset, 15);
    EXPECT_EQ(Node::liveCount, before) << "the ignored child block must not leak";
}

TEST_F(PhysicObjectAttributes, AnUnclosedBlockEndsWithTheInput)
{
    // The text starts behind the opening brace, where read takes over, and ends without a closing
    // one. The last value must still be applied, and the reading must stop.
    std::istringstream text("physicObjectId 3\nisActive 0");
    DynamicObject body;
    body.read(text);
    EXPECT_EQ(body.getPhysicObjectId(), 3);
    EXPECT_FALSE(body.isActive());
}

TEST_F(PhysicObjectAttributes, BaseBlockForm)
{
    PlainBody body;
    // Set by hand because the automatic number depends on how many bodies were made before.
    body.setPhysicObjectId(5);
    body.setNoCollisionNormal(Vector2<float>(0, -1));
    // The layout is compared character by character: the first attribute has no indentation, while
    // the following ones have six tabs.
    EXPECT_EQ(bodytest::printed(body), "PhysicObject\n"
                                       "{\n"
                                       "physicObjectId 5\n"
                                       "\t\t\t\t\t\tisActive 1\n"
                                       "\t\t\t\t\t\tnoCollisionNormal { x 0 y -1 }\n"
                                       "}\n");
}

// --- groups, queues and destruction ------------------------------------------------------------------------------

class PhysicObjectMembership : public bodytest::WorldTest
{
};

TEST_F(PhysicObjectMembership, SetPhysicGroupIdMovesTheBodyBetweenGroups)
{
    auto* body = new DynamicObject(bodytest::box(2, 2, 0, 0));
    const int id = body->getPhysicObjectId();
    // The setter creates the world and the group when they are missing, and files the body at
    // once. Assigning the physicGroupId field, as other tests do, only stores the number.
    body->setPhysicGroupId(3);
    PhysicManager* world = PhysicManager::getExistingInstance();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->getGroup(3), nullptr);
    EXPECT_EQ(world->getGroup(3)->getObject(id), body);
    EXPECT_TRUE(body->isRegistered());

    body->setPhysicGroupId(4);
    EXPECT_EQ(world->getGroup(3)->getObject(id), nullptr) << "the previous group must not keep the body";
    EXPECT_EQ(world->getGroup(4)->getObject(id), body);
    EXPECT_EQ(body->physicGroupId, 4);

    // Setting the same group again must not file the body twice, hence the size of 1.
    body->setPhysicGroupId(4);
    EXPECT_EQ(world->getGroup(4)->getObjects().size(), 1u);
    // Asks the body for its id again, so the check holds even if joining anew gave it another
    // number.
    EXPECT_EQ(world->getGroup(4)->getObject(body->getPhysicObjectId()), body);
}

TEST_F(PhysicObjectMembership, DeletingARegisteredBodyTakesItOutOfItsGroup)
{
    PhysicManager* world = PhysicManager::getInstance();
    PhysicGroup* group = world->createGroup(1);
    auto* leaving = new DynamicObject();
    auto* staying = new ColliderObject();
    group->addObject(leaving);
    group->addObject(staying);
    // Read before the deletion, because the body can't be asked afterwards.
    const int leavingId = leaving->getPhysicObjectId();

    // The destructor itself has to take the body out, or the group would keep a pointer to freed
    // memory.
    delete leaving;
    EXPECT_EQ(group->getObject(leavingId), nullptr);
    EXPECT_EQ(group->getObject(staying->getPhysicObjectId()), staying);

    // An unregistered body of the same number and id leaves the group alone.
    {
        Sensor stranger;
        stranger.physicGroupId = 1;
        stranger.setPhysicObjectId(staying->getPhysicObjectId());
    }
    EXPECT_EQ(group->getObject(staying->getPhysicObjectId()), staying);
}

TEST_F(PhysicObjectMembership, ARenumberedBodyNeverTakesAnotherOneWithIt)
{
    PhysicManager* world = PhysicManager::getInstance();
    PhysicGroup* group = world->createGroup(1);
    auto* held = new DynamicObject();
    group->addObject(held);

    // Registered (as a queued addition is) under the held body's id, but not held itself.
    auto* impostor = new DynamicObject();
    impostor->physicGroupId = 1;
    impostor->setPhysicObjectId(held->getPhysicObjectId());
    impostor->setRegistered(true);
    // Group number, id and registered flag all match those of the held body. Only a check that the
    // group holds this very object keeps the destructor from removing the wrong one.
    delete impostor;

    EXPECT_EQ(group->getObject(held->getPhysicObjectId()), held);
    EXPECT_TRUE(held->isRegistered());
}

TEST_F(PhysicObjectMembership, DeletingWithoutAWorldMakesNone)
{
    auto* body = new DynamicObject(bodytest::box(2, 2, 0, 0));
    body->physicGroupId = 2;
    // Everything about the body says that it belongs to group 2, yet there is no world. The
    // destructor may only look for an existing one, because getInstance would create a world
    // during the deletion.
    body->setRegistered(true);
    delete body;
    EXPECT_EQ(PhysicManager::getExistingInstance(), nullptr);
}

TEST_F(PhysicObjectMembership, ABodyDeletedWhileQueuedLeavesBothQueues)
{
    PhysicManager* world = PhysicManager::getInstance();
    PhysicGroup* group = world->createGroup(1);
    auto* held = new DynamicObject();
    group->addObject(held);

    auto* pendingAddition = new DynamicObject();
    pendingAddition->physicGroupId = 1;
    // Stays in the queue of additions, as no flush happens before it is deleted.
    world->queueAdd(pendingAddition);
    auto* pendingRemoval = new ColliderObject();
    pendingRemoval->physicGroupId = 1;
    world->queueAdd(pendingRemoval);
    // Makes pendingRemoval a real member first, so that the removal queued next concerns a body
    // the group holds.
    world->flushPending();
    world->queueRemove(pendingRemoval, false);
    // With false the flush takes the body out but leaves it alive, so this test deletes it at the
    // end.
    world->queueRemove(held, false);

    // The queues still point to both bodies. Each destructor has to withdraw its entry, or the
    // next flush would follow a dangling pointer.
    delete pendingAddition;
    delete pendingRemoval;
    world->flushPending();

    // The queued removal of the held body still applies; the deleted bodies are not touched (ASan).
    EXPECT_TRUE(group->getObjects().empty());
    EXPECT_FALSE(held->isRegistered());
    delete held;
}

TEST_F(PhysicObjectMembership, QueuedRemovalWithDeleteDestroysTheBodyCleanly)
{
    PhysicManager* world = PhysicManager::getInstance();
    auto* body = new DynamicObject(bodytest::box(2, 2, 0, 0));
    body->physicGroupId = 5;
    world->queueAdd(body);
    // The flush reads the group number from the body and creates group 5, which nobody made
    // beforehand.
    world->flushPending();
    ASSERT_EQ(world->getGroup(5)->getObjects().size(), 1u);

    // With true the flush also deletes the body, so the pointer must not be used afterwards. The
    // destructor then runs while the queue is being worked off and must not disturb it.
    world->queueRemove(body, true);
    world->flushPending();
    EXPECT_TRUE(world->getGroup(5)->getObjects().empty());
}

TEST_F(PhysicObjectMembership, BodiesQueuedAndDeletedFromOtherThreads)
{
    PhysicManager* world = PhysicManager::getInstance();
    constexpr int kBodies = 200;
    // This thread only queues bodies, while the other one also withdraws and deletes them.
    // Queueing and destruction therefore reach the same queues at the same time.
    std::thread adder(
        [world]
        {
            for (int i = 0; i < kBodies; ++i)
            {
                auto* body = new DynamicObject();
                body->physicGroupId = 1;
                world->queueAdd(body);
            }
        });
    std::thread discarder(
        [world]
        {
            for (int i = 0; i < kBodies; ++i)
            {
                auto* body = new ColliderObject();
                body->physicGroupId = 2;
                world->queueAdd(body);
                world->queueRemove(body, false);
                delete body;
            }
        });
    // Both threads must be finished before the flush, so that the groups are touched by this
    // thread alone.
    adder.join();
    discarder.join();

    world->flushPending();
    ASSERT_NE(world->getGroup(1), nullptr);
    EXPECT_EQ(world->getGroup(1)->getObjects().size(), static_cast<std::size_t>(kBodies));
    // Group 2 would be created only for a body that is really added. Its absence shows that all
    // 200 discarded bodies had left the queue.
    EXPECT_EQ(world->getGroup(2), nullptr);
}
