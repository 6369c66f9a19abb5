/*
 * Checks what resolving a collision event does to the two bodies it names: velocity, position,
 * recorded contacts and callbacks. Most tests build one event by hand and pass it straight to the
 * resolver, so no collision detection takes part and the numbers in the event decide the outcome.
 * The resolver takes the event by reference and may shorten its correction, which some tests read
 * back afterwards. The last tests queue events instead and let the time-of-impact loop order,
 * resolve and discard them.
 */
#include "Physics/detail/CollisionResponse.h"

#include "support/PhysicManagerTestAccess.h"
#include "support/WorldTestSupport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using Stages = kinra::PhysicManagerTestAccess;

using kinra::ColliderObject;
using kinra::CollisionEvent;
using kinra::DynamicObject;
using kinra::PhysicObject;
using worldtest::CallLog;
using worldtest::Vec;

/// A box of side 20 at (0, 0) over a collider whose top is at y = 10: the contact point straight below the box's
/// centre, the normal from the collider to the box.
class ResponseTest : public worldtest::WorldFixture
{
protected:
    // The base set-up runs first, before anything is put into the groups. Both bodies are watched
    // before a test resolves an event, so the log sees the calls from the first one on.
    void SetUp() override
    {
        worldtest::WorldFixture::SetUp();
        box = worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(0, 0), Vec(0, 300));
        floor = worldtest::colliderBody(worldtest::boxShape(200, 20), Vec(0, 20));
        log.watch(box, "box");
        log.watch(floor, "floor");
        group(1)->addObject(box);
        group(2)->addObject(floor);
    }

    // Builds the event a detector would report for this layout. The normals depend on whether the
    // box comes first: the box's own normal is (0, -1), the other body's (0, 1). The kind and the
    // interval flag keep their defaults, and tests that need other values set them afterwards.
    CollisionEvent event(PhysicObject* first, PhysicObject* second, Vec correction = Vec(0, 0))
    {
        CollisionEvent collision;
        collision.first = first;
        collision.second = second;
        collision.time = 0.01f;
        collision.normalFirst = first == box ? Vec(0, -1) : Vec(0, 1);
        collision.normalSecond = first == box ? Vec(0, 1) : Vec(0, -1);
        collision.correction = correction;
        collision.contactPoint = Vec(0, 10);
        return collision;
    }

    DynamicObject* box = nullptr;
    ColliderObject* floor = nullptr;
    CallLog log;
};

// The box arrives at 300 downwards, and its bounce factor multiplied by the collider's gives 0, so
// nothing of the normal speed is returned.
TEST_F(ResponseTest, AFallingBoxStopsOnAColliderAndOnlyTheBoxRecordsTheContact)
{
    CollisionEvent collision = event(box, floor);
    Stages::resolveCollision(*world, collision);
    // Bouncing 0 × 1: the impulse (300 × mass) takes the whole normal speed.
    EXPECT_NEAR(box->getLinearVelocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(box->getLinearVelocity().x, 0.0f);
    ASSERT_EQ(box->getContactCount(), 1u);
    const kinra::Contact contact = box->getFirstContact();
    EXPECT_EQ(contact.other, floor);
    EXPECT_EQ(contact.normal, Vec(0, -1));
    EXPECT_EQ(contact.point, Vec(0, 10));
    // The contact keeps the speed at impact, from before the response: 300 here, although the box
    // itself is already at rest.
    EXPECT_EQ(contact.velocity, Vec(0, 300));
    EXPECT_EQ(contact.otherVelocity, Vec(0, 0));
    EXPECT_FLOAT_EQ(contact.time, 0.01f);
    EXPECT_EQ(box->getLastContactVector(), Vec(0, -1));
    EXPECT_FLOAT_EQ(box->getLastContactValue(), 1.0f); // the collider's damping
    EXPECT_EQ(floor->getContactCount(), 0u);
    EXPECT_EQ(floor->getPosition(), Vec(0, 20));
}

// One row: the box's bounce and damping, its velocity before the event and the velocity expected
// after it.
struct VelocityCase
{
    const char* name;
    float bounce;
    float damping;
    Vec velocity;
    Vec expected;
};

class ResponseVelocityTest : public ResponseTest, public testing::WithParamInterface<VelocityCase>
{
};

// The parameters overwrite what SetUp gave the box, so they must be set before the event is
// resolved. The collider keeps its own bounce and damping.
TEST_P(ResponseVelocityTest, NewVelocityOfTheBox)
{
    const VelocityCase& velocity = GetParam();
    box->bouncingCoef = velocity.bounce;
    box->linearDamping = velocity.damping;
    box->setLinearVelocity(velocity.velocity);
    CollisionEvent collision = event(box, floor);
    Stages::resolveCollision(*world, collision);
    EXPECT_NEAR(box->getLinearVelocity().x, velocity.expected.x, 1e-3f) << velocity.name;
    EXPECT_NEAR(box->getLinearVelocity().y, velocity.expected.y, 1e-3f) << velocity.name;
}

// With full bounce the normal speed changes by 300 × (1 + 1) = 600, from 300 to -300. Damping of
// 0.25 leaves three quarters of that, 450, and 300 - 450 = -150. In the first row the sideways 40
// survives because the impulse acts along the normal. In the last row the box already moves along
// its own normal, away from the floor, so no impulse is due.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResponseVelocityTest,
    testing::Values(VelocityCase{"no bounce: the normal speed is taken", 0, 0, Vec(40, 300), Vec(40, 0)},
                    VelocityCase{"full bounce: reflected", 1, 0, Vec(0, 300), Vec(0, -300)},
                    VelocityCase{"own damping scales the impulse", 1, 0.25f, Vec(0, 300), Vec(0, -150)},
                    VelocityCase{"moving away keeps its velocity", 1, 0, Vec(10, -300), Vec(10, -300)}),
    [](const testing::TestParamInfo<VelocityCase>& info) { return "Case" + std::to_string(info.index); });

struct CorrectionCase
{
    const char* name;
    Vec correction;
    Vec moved;
};

class ResponseCorrectionTest : public ResponseTest, public testing::WithParamInterface<CorrectionCase>
{
};

// The contact is compared with the event as it stands after the call, not with the row's value,
// because the resolver may change the event's correction.
TEST_P(ResponseCorrectionTest, MovesTheBoxOnlyForCorrectionsOfUsefulLength)
{
    const CorrectionCase& correction = GetParam();
    CollisionEvent collision = event(box, floor, correction.correction);
    Stages::resolveCollision(*world, collision);
    EXPECT_EQ(box->getPosition(), correction.moved) << correction.name;
    EXPECT_EQ(box->getFirstContact().correction, collision.correction) << correction.name;
}

// A correction of length 999 is applied and one of 1000 is dropped whole, not cut down to the
// limit. At the other end 0.00005 is too small to move the box. The velocity response does not
// depend on this, and the contact is recorded in all four rows.
INSTANTIATE_TEST_SUITE_P(Cases, ResponseCorrectionTest,
                         testing::Values(CorrectionCase{"applied", Vec(0, -3), Vec(0, -3)},
                                         CorrectionCase{"too short", Vec(0, -0.00005f), Vec(0, 0)},
                                         CorrectionCase{"too long", Vec(0, -1000), Vec(0, 0)},
                                         CorrectionCase{"just long enough", Vec(0, -999), Vec(0, -999)}),
                         [](const testing::TestParamInfo<CorrectionCase>& info)
                         { return "Case" + std::to_string(info.index); });

// Two contacts with the same surface must not push the box out twice. The first event moves it by
// 3, the second asks for 5 and adds the remaining 2, so the box ends at -5 and not at -8. This
// holds because no step passes between the two events.
TEST_F(ResponseTest, CorrectionsOfOneDirectionInOneStepAddUpToTheLongest)
{
    CollisionEvent first = event(box, floor, Vec(0, -3));
    CollisionEvent second = event(box, floor, Vec(0, -5));
    Stages::resolveCollision(*world, first);
    Stages::resolveCollision(*world, second);
    EXPECT_FLOAT_EQ(box->getPosition().y, -5.0f);
    // The second event applied (and recorded) only the part the first did not cover.
    EXPECT_EQ(second.correction, Vec(0, -2));
}

TEST_F(ResponseTest, CallbacksRunAfterTheChangesFirstBodyFirst)
{
    CollisionEvent collision = event(box, floor, Vec(0, -2));
    collision.intervalFlag = 1;
    // The callback below has no captures, so it can write only to variables with static storage.
    static Vec seenVelocity;
    static Vec seenPosition;
    // The values are read from inside the callback to prove the order: it already sees the box
    // stopped and moved up by 2. Setting this callback does not silence the log, which still
    // expects the box's call.
    box->collisionCallback = [](PhysicObject* self, PhysicObject*)
    {
        seenVelocity = self->getLinearVelocity();
        seenPosition = self->getPosition();
        return 0;
    };
    Stages::resolveCollision(*world, collision);
    const std::vector<std::string> expected = {"box>floor 1", "floor>box 1"};
    EXPECT_EQ(log.calls, expected);
    EXPECT_NEAR(seenVelocity.y, 0.0f, 1e-3f);
    EXPECT_EQ(seenPosition, Vec(0, -2));
}

// Both bodies carry the same tiny speed of 0.00005, so a difference in the records can come only
// from their place in the event. The first body's speed is set to zero before the contacts are
// written, so its contact shows 0 while the second body's speed is kept in both contacts.
TEST_F(ResponseTest, OnlyTheFirstBodysVelocityIsSnappedToRest)
{
    DynamicObject* other = worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(0, 20), Vec(0.00005f, 0));
    group(2)->addObject(other);
    box->setLinearVelocity(Vec(0.00005f, 0));
    CollisionEvent collision = event(box, other);
    Stages::resolveCollision(*world, collision);
    EXPECT_EQ(box->getFirstContact().velocity, Vec(0, 0));
    EXPECT_EQ(box->getFirstContact().otherVelocity, Vec(0.00005f, 0));
    EXPECT_EQ(other->getFirstContact().velocity, Vec(0.00005f, 0));
    EXPECT_EQ(other->getFirstContact().normal, Vec(0, 1));
}

// The type is copied from the second body to the first, so the box ends with 2 and the floor keeps
// its own.
TEST_F(ResponseTest, TheFirstBodyTakesTheSecondsNormalType)
{
    floor->setCollisionNormalType(2);
    CollisionEvent collision = event(box, floor);
    Stages::resolveCollision(*world, collision);
    EXPECT_EQ(box->getCollisionNormalType(), 2);
    EXPECT_EQ(floor->getCollisionNormalType(), 2);
}

// Switching the response off affects the velocity and the contact list, but not the notification:
// both bodies are still called, which makes two log entries.
TEST_F(ResponseTest, ANoResponseBodyKeepsItsVelocityAndRecordsNothingButIsCalled)
{
    box->setNoResponse(true);
    CollisionEvent collision = event(box, floor);
    Stages::resolveCollision(*world, collision);
    EXPECT_EQ(box->getLinearVelocity(), Vec(0, 300));
    EXPECT_EQ(box->getContactCount(), 0u);
    EXPECT_EQ(log.calls.size(), 2u);
}

// The event carries a correction of 3 that would move the box if it were handled, so the unchanged
// position shows that the kind is tested before anything is applied.
TEST_F(ResponseTest, AnEventOfAnotherKindIsIgnored)
{
    CollisionEvent collision = event(box, floor, Vec(0, -3));
    collision.kind = 7;
    Stages::resolveCollision(*world, collision);
    EXPECT_EQ(box->getLinearVelocity(), Vec(0, 300));
    EXPECT_EQ(box->getPosition(), Vec(0, 0));
    EXPECT_TRUE(log.calls.empty());
}

// ---- the time-of-impact loop on queued events ----

TEST_F(ResponseTest, EventsOfEqualTimesAreResolvedInQueueOrderAndOthersEarliestFirst)
{
    DynamicObject* other = worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(100, 0));
    log.watch(other, "other");
    group(1)->addObject(other);
    const Vec n(0, -1);
    // Queued first but with the latest time, so a loop that simply followed the queue would
    // resolve it first and fail.
    Stages::addCollisionEvent(*world, other, floor, 0.02f, n, -n, Vec(0, 0), Vec(100, 10), CollisionEvent::COLLISION,
                              0);
    Stages::addCollisionEvent(*world, box, floor, 0.01f, n, -n, Vec(0, 0), Vec(0, 10), CollisionEvent::COLLISION, 0);
    Stages::addCollisionEvent(*world, other, floor, 0.01f, n, -n, Vec(0, 0), Vec(100, 10), CollisionEvent::COLLISION,
                              0);
    // The two events at 0.01 come first, box before other as they were queued, then the one at
    // 0.02. Resolving an event calls both bodies, hence six entries for three events, and the
    // queue must be empty at the end.
    Stages::resolveEvents(*world, 0.05f);
    const std::vector<std::string> expected = {"box>floor 0",   "floor>box 0",   "other>floor 0",
                                               "floor>other 0", "other>floor 0", "floor>other 0"};
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(Stages::getEventCount(*world), 0u);
}

TEST_F(ResponseTest, AnEventWhoseTimeIsNotANumberIsDiscarded)
{
    const Vec n(0, -1);
    // Comparisons with NaN are false, so such an event has no place in an earliest-first order. It
    // must leave the queue without being resolved, or the loop could stall on it.
    Stages::addCollisionEvent(*world, box, floor, std::numeric_limits<float>::quiet_NaN(), n, -n, Vec(0, 0), Vec(0, 10),
                              CollisionEvent::COLLISION, 0);
    Stages::resolveEvents(*world, 0.05f);
    EXPECT_TRUE(log.calls.empty());
    // The world still moves through the step.
    EXPECT_FLOAT_EQ(box->getPosition().y, 300 * 0.05f);
}

} // namespace
