/*
 * Runs the physics world step by step over small hand-built scenes and compares positions,
 * velocities, contacts and the order of callbacks with values worked out by hand. Bodies are filed
 * into numbered groups, and they meet only where a group lists a group or tests itself; each step
 * then moves them, resolves impacts and runs their callbacks. y grows down the screen, so gravity
 * is positive and a normal of (0, -1) points up. Groups, bodies and callbacks have to be in place
 * before the step that is to see them.
 */
#include "support/WorldTestSupport.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace
{

using kinra::ColliderObject;
using kinra::DynamicObject;
using kinra::PhysicObject;
using worldtest::CallLog;
using worldtest::Vec;

class WorldStepTest : public worldtest::WorldFixture
{
};

// ---- free motion ----

TEST_F(WorldStepTest, FreeFallMatchesSemiImplicitEulerExactly)
{
    world->setGravity(Vec(0, 5300));
    DynamicObject* body = worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(0, -10000));
    body->gravityEnabled = true;
    // The mass must cancel out: the weight is 5300 * 2 and is then multiplied by 1 / 2, so the
    // velocity grows by about 132.5 in each step, as it would for any other mass.
    body->setMass(2);
    group(1)->addObject(body);
    // A collider far away: the collision stage runs and finds nothing.
    group(1)->addInteractingGroup(2, true);
    // In 60 steps the body falls about 6062, from -10000 to about -3938, so it stays far from this
    // collider.
    group(2)->addObject(worldtest::colliderBody(worldtest::boxShape(100, 20), Vec(0, 50000)));

    const float dt = 1.0f / 40;
    // The loop repeats the world's float operations in the same order, which is what allows exact
    // comparison; an algebraically equal but regrouped formula could differ in the last bit.
    float velocity = 0;
    float position = -10000;
    for (int i = 0; i < 60; ++i)
    {
        world->step(dt);
        // Weight = direction × (strength × mass), velocity += weight × dt × (1 / mass), position += velocity × dt.
        velocity = velocity + 1.0f * (5300.0f * 2.0f) * dt * (1.0f / 2.0f);
        // The position uses the velocity just updated. With the old velocity, the body would lag
        // one step behind.
        position = position + velocity * dt;
        ASSERT_EQ(body->getLinearVelocity().y, velocity) << "step " << i;
        ASSERT_EQ(body->getPosition().y, position) << "step " << i;
        ASSERT_EQ(body->getPosition().x, 0.0f);
    }
}

// ---- a box dropped on a collider ----

struct DropCase
{
    // Downward speed at the start; gravity adds 5300 * dt to it in each step until the box lands.
    float speed;
    float dt;
};

class BoxDropTest : public worldtest::WorldFixture, public testing::WithParamInterface<DropCase>
{
};

// In the fastest case the first step alone would cover (5000 + 5300 * 0.125) * 0.125, about 708,
// while the box starts 200 above a floor only 10 thick. Looking at positions only at the end of a
// step would miss the floor, so the impact has to be found within the step.
TEST_P(BoxDropTest, NeverTunnelsAndComesToRestOnTop)
{
    const DropCase drop = GetParam();
    world->setGravity(Vec(0, 5300));
    CallLog log;
    DynamicObject* box = worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(0, -200), Vec(0, drop.speed));
    box->gravityEnabled = true;
    log.watch(box, "box");
    ColliderObject* floor = worldtest::colliderBody(worldtest::boxShape(2000, 10), Vec(0, 0));
    log.watch(floor, "floor");
    group(1)->addObject(box);
    group(1)->addInteractingGroup(2, true);
    group(2)->addObject(floor);

    // Top of the floor at y = -5: the box rests with its centre at -15.
    for (int i = 0; i < 200; ++i)
    {
        world->step(drop.dt);
        // The bound leaves 1 unit below the resting height of -15 for small errors. It is checked
        // after each step, because a box that tunnelled would be long gone by the last one.
        ASSERT_LT(box->getPosition().y, -14.0f) << "step " << i << ": the box went into or through the floor";
    }
    // It stops 0.0001 s before each impact, at the speed gravity gives it in one step.
    EXPECT_NEAR(box->getPosition().y, -15.0f, 0.0001f * 5300 * drop.dt + 0.001f);
    EXPECT_EQ(box->getPosition().x, 0.0f);
    // Gravity still adds speed at the start of each step; the contact has to take all of it away
    // again.
    EXPECT_EQ(box->getLinearVelocity(), Vec(0, 0));
    // An assertion rather than an expectation: the lines below read the first contact, so there
    // has to be one.
    ASSERT_EQ(box->getContactCount(), 1u);
    EXPECT_EQ(box->getFirstContact().other, floor);
    EXPECT_EQ(box->getFirstContact().normal, Vec(0, -1));
    // The contact is recorded on the moving body only, although both bodies get their callbacks.
    EXPECT_EQ(floor->getContactCount(), 0u);

    // The last step's callbacks: the box first.
    log.calls.clear();
    // The log is cleared first, so it holds the calls of this one step and not those of the 200
    // before it.
    world->step(drop.dt);
    const std::vector<std::string> expected = {"box>floor 0", "floor>box 0"};
    EXPECT_EQ(log.calls, expected);
}

// Four starting speeds, each with a short and a long step. The long step of 0.125 lets the box
// travel five times as far between two looks at the world.
INSTANTIATE_TEST_SUITE_P(SpeedsAndSteps, BoxDropTest,
                         testing::Values(DropCase{0, 1.0f / 40}, DropCase{300, 1.0f / 40}, DropCase{1200, 1.0f / 40},
                                         DropCase{5000, 1.0f / 40}, DropCase{0, 0.125f}, DropCase{300, 0.125f},
                                         DropCase{1200, 0.125f}, DropCase{5000, 0.125f}));

// ---- the time-of-impact loop ----

/// Two squares of side 10 on the x axis, the left one closing on the right one at 100 per second, and a free
/// body that only moves; the squares' callback reads where the free body is when the collision is resolved.
class ImpactTimeTest : public worldtest::WorldFixture
{
protected:
    // gap is the free space between the facing sides. The centres of touching squares are 10
    // apart, so at speed 100 the impact comes after gap / 100: a gap of 5 gives 0.05.
    void build(float gap)
    {
        left = worldtest::dynamicBody(worldtest::boxShape(10, 10), Vec(0, 0), Vec(100, 0));
        right = worldtest::colliderBody(worldtest::boxShape(10, 10), Vec(10 + gap, 0));
        free = worldtest::dynamicBody(worldtest::boxShape(2, 2), Vec(0, 1000), Vec(0, 100));
        left->collisionCallback = &ImpactTimeTest::recordFreeBody;
        group(1)->addObject(left);
        group(1)->addObject(free);
        group(1)->addInteractingGroup(2, true);
        group(2)->addObject(right);
        // The callback is a static function without access to the fixture, so the body it reads
        // has to be stored here before the step.
        s_free = free;
        // The static list outlives a test, so entries of the previous one have to go.
        s_seen.clear();
    }

    static int recordFreeBody(PhysicObject*, PhysicObject*)
    {
        s_seen.push_back(s_free->getPosition().y);
        return 0;
    }

    DynamicObject* left = nullptr;
    ColliderObject* right = nullptr;
    DynamicObject* free = nullptr;
    // Shared with the static callback; build sets both again for each test.
    static inline DynamicObject* s_free = nullptr;
    static inline std::vector<float> s_seen;
};

TEST_F(ImpactTimeTest, AnEventAtHalfTheStepMovesTheWorldToJustBeforeIt)
{
    build(5);
    world->step(0.1f);
    // The impact is at 0.05: everything moves by 0.0499 first, the rest of the step (0.0501) after the event.
    const float advance = 0.05f - 0.0001f;
    ASSERT_EQ(s_seen.size(), 1u);
    // The callback runs between the two moves of the step and sees the free body at about 1004.99,
    // neither at its start nor at its end of 1010.
    EXPECT_EQ(s_seen[0], 1000 + 100 * advance);
    // Written as two moves because the world adds them separately; a single 1000 + 100 * 0.1 could
    // round differently and break the exact comparison.
    EXPECT_EQ(free->getPosition().y, (1000 + 100 * advance) + 100 * (0.1f - advance));
    // The left square stopped against the static one just before touching it.
    EXPECT_NEAR(left->getPosition().x, 100 * advance, 1e-4f);
    EXPECT_EQ(left->getLinearVelocity(), Vec(0, 0));
}

TEST_F(ImpactTimeTest, AnEventWithinTheFirstTenThousandthIsResolvedWithoutMovingFirst)
{
    // The impact comes at 0.005 / 100 = 0.00005, sooner than the 0.0001 the world otherwise stops
    // short of an impact. Backing off would mean moving back in time, so the event is resolved at
    // the start positions.
    build(0.005f);
    world->step(0.1f);
    ASSERT_EQ(s_seen.size(), 1u);
    EXPECT_EQ(s_seen[0], 1000.0f);
    // No part of the step was used up before the event, so the free body makes one move over the
    // whole 0.1.
    EXPECT_EQ(free->getPosition().y, 1000 + 100 * 0.1f);
}

// ---- which pairs meet: group set-ups ----

struct GroupCase
{
    // Printed when a case fails, and also compared in the test to choose the class of b.
    const char* name;
    /// Files a (and b unless it does it) and sets the groups up.
    void (*setUp)(worldtest::WorldFixture& fixture, kinra::PhysicManager& world, PhysicObject* a, PhysicObject* b);
    // The expected callbacks in the order they run; a pair that is tested twice shows up twice.
    std::vector<std::string> calls;
    // Tells whether the pair got a response: callbacks without a contact mean that it was only
    // reported.
    std::size_t contactsOfA;
};

// group is made public here because the set-up functions below are not members and file the bodies
// through it.
class GroupSetUpTest : public worldtest::WorldFixture, public testing::WithParamInterface<GroupCase>
{
public:
    using worldtest::WorldFixture::group;
};

/// Two boxes of side 10 overlapping by 2, at rest; b is a sensor in the sensor case.
TEST_P(GroupSetUpTest, CountsTheCallbacksOfTwoOverlappingBodies)
{
    const GroupCase& setUp = GetParam();
    CallLog log;
    DynamicObject* a = worldtest::dynamicBody(worldtest::boxShape(10, 10), Vec(0, 0));
    PhysicObject* b = nullptr;
    // The name selects b's class, so this string and the name in the table have to be changed
    // together.
    if (std::string(setUp.name) == "non-colliding sensor")
        b = worldtest::colliderBody<kinra::Sensor>(worldtest::boxShape(10, 10), Vec(8, 0));
    else
        b = worldtest::dynamicBody(worldtest::boxShape(10, 10), Vec(8, 0));
    log.watch(a, "a");
    log.watch(b, "b");
    setUp.setUp(*this, *world, a, b);

    world->step(1.0f / 40);
    EXPECT_EQ(log.calls, setUp.calls) << setUp.name;
    EXPECT_EQ(a->getContactCount(), setUp.contactsOfA) << setUp.name;
}

// The cast holds because the one caller, the test above, passes itself; this has to stay so for
// any new caller.
void oneGroup(worldtest::WorldFixture& fixture, PhysicObject* a, PhysicObject* b)
{
    static_cast<GroupSetUpTest&>(fixture).group(1)->addObject(a);
    static_cast<GroupSetUpTest&>(fixture).group(1)->addObject(b);
}

// Puts a into the group with the lower id, which decides whose flag counts when the groups list
// each other.
void twoGroups(worldtest::WorldFixture& fixture, PhysicObject* a, PhysicObject* b)
{
    static_cast<GroupSetUpTest&>(fixture).group(1)->addObject(a);
    static_cast<GroupSetUpTest&>(fixture).group(2)->addObject(b);
}

// One event: a's callback runs first, then b's.
const std::vector<std::string> kOnce = {"a>b 0", "b>a 0"};

// Each row shows one rule about which groups are searched and with what effect. The calls tell how
// often the pair was tested, and the contacts of a tell whether any of these tests brought a
// response. The rows whose groups list themselves get more than one round of calls from a single
// step, so a callback must not take one call per step for granted.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupSetUpTest,
    testing::Values(GroupCase{"self-testing and self-colliding",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  oneGroup(f, a, b);
                                  // Self-testing makes the group search its own bodies;
                                  // self-colliding then adds the response. The next row leaves the
                                  // second flag out and keeps the callbacks but loses the contact.
                                  w.getGroup(1)->setSelfTesting(true);
                                  w.getGroup(1)->setSelfColliding(true);
                              },
                              kOnce, 1},
                    GroupCase{"self-testing only: callbacks without response",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  oneGroup(f, a, b);
                                  w.getGroup(1)->setSelfTesting(true);
                              },
                              kOnce, 0},
                    GroupCase{"two self-testing groups are not paired",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  twoGroups(f, a, b);
                                  // Self-testing reaches no further than the group itself. Each
                                  // group holds one body, so there is no pair at all.
                                  w.getGroup(1)->setSelfTesting(true);
                                  w.getGroup(2)->setSelfTesting(true);
                              },
                              {},
                              0},
                    GroupCase{"listed both ways: searched once",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  twoGroups(f, a, b);
                                  w.getGroup(1)->addInteractingGroup(2, true);
                                  w.getGroup(2)->addInteractingGroup(1, true);
                              },
                              kOnce, 1},
                    GroupCase{"listed both ways: the lower id's flag counts",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  twoGroups(f, a, b);
                                  // Group 1 asks for no response and group 2 for one. The pair is
                                  // searched from group 1, so a gets no contact.
                                  w.getGroup(1)->addInteractingGroup(2, false);
                                  w.getGroup(2)->addInteractingGroup(1, true);
                              },
                              kOnce, 0},
                    GroupCase{"a group listed twice keeps its first flag",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  twoGroups(f, a, b);
                                  // The second listing does not overwrite the first, so the pair
                                  // stays without response.
                                  w.getGroup(1)->addInteractingGroup(2, false);
                                  w.getGroup(1)->addInteractingGroup(2, true);
                              },
                              kOnce, 0},
                    GroupCase{"a group listing itself tests every ordered pair",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  oneGroup(f, a, b);
                                  // The walk takes a against b and later b against a. Each meeting
                                  // calls both bodies, which makes four calls for one pair.
                                  w.getGroup(1)->addInteractingGroup(1, true);
                              },
                              {"a>b 0", "b>a 0", "b>a 0", "a>b 0"},
                              1},
                    GroupCase{"listing itself and self-testing: self pairs as well",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  oneGroup(f, a, b);
                                  // Both searches run: the self pair adds two calls to the four of
                                  // the listed walk, and here its calls come first.
                                  w.getGroup(1)->setSelfTesting(true);
                                  w.getGroup(1)->setSelfColliding(true);
                                  w.getGroup(1)->addInteractingGroup(1, true);
                              },
                              {"a>b 0", "b>a 0", "a>b 0", "b>a 0", "b>a 0", "a>b 0"},
                              1},
                    GroupCase{"self-testing with another group listed also pairs itself without response",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  oneGroup(f, a, b);
                                  w.getGroup(1)->setSelfTesting(true);
                                  w.getGroup(1)->setSelfColliding(true);
                                  // The bodies stand as in the first row; listing another group is
                                  // what brings the extra walk of group 1 over itself. That walk
                                  // adds four calls but no second contact.
                                  w.getGroup(1)->addInteractingGroup(2, true);
                                  // Called for its effect only: group 2 gets no bodies.
                                  static_cast<GroupSetUpTest&>(f).group(2);
                              },
                              // The listed walk's callbacks run during the search, the self pair's at its resolution.
                              {"a>b 0", "b>a 0", "b>a 0", "a>b 0", "a>b 0", "b>a 0"},
                              1},
                    GroupCase{"non-colliding sensor",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  twoGroups(f, a, b);
                                  // With the flag false, the sensor and the box are both called
                                  // but neither is pushed, so a has no contact.
                                  w.getGroup(1)->addInteractingGroup(2, false);
                              },
                              kOnce, 0},
                    GroupCase{"an inactive body meets nothing",
                              [](worldtest::WorldFixture& f, kinra::PhysicManager& w, PhysicObject* a, PhysicObject* b)
                              {
                                  twoGroups(f, a, b);
                                  // The listing asks for a response, yet the inactive body gets
                                  // not even a callback.
                                  b->setActive(false);
                                  w.getGroup(1)->addInteractingGroup(2, true);
                              },
                              {},
                              0}),
    [](const testing::TestParamInfo<GroupCase>& info) { return "Case" + std::to_string(info.index); });

// ---- one-way bodies ----

struct OneWayCase
{
    float startY;
    float velocityY;
    bool collides;
};

class OneWayTest : public worldtest::WorldFixture, public testing::WithParamInterface<OneWayCase>
{
};

/// A platform whose no-collision normal points down the screen: bodies below it or rising through it pass,
/// bodies falling onto it from above land.
TEST_P(OneWayTest, PlatformLetsThroughFromBelowOnly)
{
    const OneWayCase& oneWay = GetParam();
    CallLog log;
    DynamicObject* box =
        worldtest::dynamicBody(worldtest::boxShape(10, 10), Vec(0, oneWay.startY), Vec(0, oneWay.velocityY));
    ColliderObject* platform = worldtest::colliderBody(worldtest::boxShape(100, 10), Vec(0, 0));
    // The normal gives the direction in which bodies may not be stopped: (0, 1) is down, the side
    // from which the platform is open.
    platform->setNoCollisionNormal(Vec(0, 1));
    log.watch(box, "box");
    log.watch(platform, "platform");
    group(1)->addObject(box);
    group(1)->addInteractingGroup(2, true);
    group(2)->addObject(platform);

    world->step(1.0f / 40);
    // A body that is let through causes no callback either, not just no contact.
    EXPECT_EQ(!log.calls.empty(), oneWay.collides);
    EXPECT_EQ(box->getContactCount(), oneWay.collides ? 1u : 0u);
    if (oneWay.collides)
    {
        EXPECT_EQ(box->getFirstContact().normal, Vec(0, -1));
    }
    else
    {
        // Nothing slowed the box: with no gravity set, it travels exactly its velocity over 1/40.
        EXPECT_FLOAT_EQ(box->getPosition().y, oneWay.startY + oneWay.velocityY / 40);
    }
}

// Box and platform touch when their centres are 10 apart. In the first row the box covers 15 in
// the step and would reach 0, so it meets the top at -10 on the way. The third row mirrors it from
// below and may end inside the platform. The rows starting at -9 overlap by 1 and differ only in
// speed: at rest the box is held, moving up it is let go.
INSTANTIATE_TEST_SUITE_P(Cases, OneWayTest,
                         testing::Values(OneWayCase{-15, 600, true},  // falling onto it from above
                                         OneWayCase{-9, 0, true},     // resting on it, overlapping a little
                                         OneWayCase{15, -600, false}, // rising into it from below
                                         OneWayCase{6, 0, false},     // lying in it, more below than above
                                         OneWayCase{-9, -200, false}  // on it, moving up
                                         ));

// ---- positional correction: the pushed body always leaves the other one ----

enum class Shape
{
    Hexagon,
    Box,
    Circle
};

struct SeparationCase
{
    Shape firstShape;
    Shape secondShape;
    bool firstStatic;
    bool secondStatic;
};

kinra::BoundingShape* makeShape(Shape shape)
{
    switch (shape)
    {
        case Shape::Hexagon:
            return worldtest::hexagonShape(30, 30);
        case Shape::Box:
            return worldtest::boxShape(20, 20);
        case Shape::Circle:
            break;
    }
    return new kinra::BoundingCircle(10);
}

// The distance from the centre to the top or bottom side. The numbers belong to the sizes in
// makeShape and have to change with them.
float halfExtent(Shape shape)
{
    return shape == Shape::Hexagon ? 30.0f : 10.0f;
}

PhysicObject* makeBody(Shape shape, bool isStatic, Vec position)
{
    if (isStatic)
        return worldtest::colliderBody(makeShape(shape), position);
    return worldtest::dynamicBody(makeShape(shape), position);
}

class SeparationTest : public worldtest::WorldFixture, public testing::WithParamInterface<SeparationCase>
{
};

/// The first body below, the second above it overlapping by 5, both at rest: after one step they touch, the
/// static one has not moved, and no body went deeper.
TEST_P(SeparationTest, OverlappingBodiesEndTouching)
{
    const SeparationCase& pair = GetParam();
    // At this vertical distance the two shapes just touch: 30 + 10 = 40 for the hexagon and a
    // circle.
    const float contactDistance = halfExtent(pair.firstShape) + halfExtent(pair.secondShape);
    PhysicObject* first = makeBody(pair.firstShape, pair.firstStatic, Vec(0, 0));
    // 5 closer than touching, and above because y grows downwards: the hexagon and circle case
    // puts it at -35.
    PhysicObject* second = makeBody(pair.secondShape, pair.secondStatic, Vec(0, -(contactDistance - 5)));
    group(1)->addObject(first);
    group(1)->addInteractingGroup(2, true);
    group(2)->addObject(second);

    world->step(1.0f / 40);
    const float distance = first->getPosition().y - second->getPosition().y;
    // With two moving bodies only the distance is checked, not how the correction is shared
    // between them.
    EXPECT_NEAR(distance, contactDistance, 0.01f);
    // The overlap is purely vertical, so any sideways shift would mean a wrong push direction.
    EXPECT_EQ(first->getPosition().x, 0.0f);
    EXPECT_EQ(second->getPosition().x, 0.0f);
    if (pair.firstStatic)
    {
        EXPECT_EQ(first->getPosition(), Vec(0, 0));
    }
    if (pair.secondStatic)
    {
        EXPECT_EQ(second->getPosition(), Vec(0, -(contactDistance - 5)));
    }
}

// Five shape pairs with three choices of static side make 15 cases. Two static bodies are left out
// because they stay overlapped; TwoStaticBodiesAreNeverMoved covers them.
std::vector<SeparationCase> separationCases()
{
    std::vector<SeparationCase> cases;
    const std::pair<Shape, Shape> shapes[] = {{Shape::Hexagon, Shape::Circle},
                                              {Shape::Circle, Shape::Hexagon},
                                              {Shape::Box, Shape::Box},
                                              {Shape::Circle, Shape::Circle},
                                              {Shape::Box, Shape::Circle}};
    for (const auto& [firstShape, secondShape] : shapes)
    {
        cases.push_back({firstShape, secondShape, false, false});
        cases.push_back({firstShape, secondShape, false, true});
        cases.push_back({firstShape, secondShape, true, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesOrdersAndStaticSides, SeparationTest, testing::ValuesIn(separationCases()));

TEST_F(WorldStepTest, MovingHexagonAndMovingCircleEndApartInBothOrders)
{
    // The hero's hexagon running into an enemy circle, each side listing the other.
    for (const bool hexagonFirst : {true, false})
    {
        // Both bodies move towards each other, closing at 300 per second, and start 3 too close:
        // the centres are 37 apart, while the corner at 30 and the radius of 10 ask for 40.
        DynamicObject* hexagon = worldtest::dynamicBody(worldtest::hexagonShape(30, 30), Vec(0, 0), Vec(200, 0));
        DynamicObject* circle = worldtest::dynamicBody(new kinra::BoundingCircle(10), Vec(37, 0), Vec(-100, 0));
        group(1)->addObject(hexagonFirst ? hexagon : static_cast<PhysicObject*>(circle));
        group(2)->addObject(hexagonFirst ? circle : static_cast<PhysicObject*>(hexagon));
        // On the second pass this listing exists already. Repeating it does no harm, since the
        // first flag is kept and is the same.
        group(1)->addInteractingGroup(2, true);
        for (int i = 0; i < 5; ++i)
        {
            world->step(1.0f / 40);
            // The circle's centre stays out of the hexagon by its radius (the right corner is at x + 30).
            EXPECT_GE(circle->getPosition().x - hexagon->getPosition().x, 40.0f - 0.01f)
                << (hexagonFirst ? "hexagon first" : "circle first") << ", step " << i;
        }
        // Both groups have to be empty again before the second pass. The group id is asked of the
        // body because the two passes file the bodies the other way round.
        world->removeObject(hexagon, hexagon->getPhysicGroupId(), true);
        world->removeObject(circle, circle->getPhysicGroupId(), true);
    }
}

TEST_F(WorldStepTest, TwoStaticBodiesAreNeverMoved)
{
    ColliderObject* lower = worldtest::colliderBody(worldtest::boxShape(20, 20), Vec(0, 0));
    // The boxes overlap by 5, since their centres would be 20 apart when touching. A correction
    // would show at once, but neither body may take it.
    ColliderObject* upper = worldtest::colliderBody(worldtest::boxShape(20, 20), Vec(0, -15));
    group(1)->addObject(lower);
    group(1)->addInteractingGroup(2, true);
    group(2)->addObject(upper);
    world->step(1.0f / 40);
    EXPECT_EQ(lower->getPosition(), Vec(0, 0));
    EXPECT_EQ(upper->getPosition(), Vec(0, -15));
}

// ---- contact callbacks ----

TEST_F(WorldStepTest, ANonCollidingPairMeetingOnlyLaterInTheStepCallsNothing)
{
    CallLog log;
    DynamicObject* box = worldtest::dynamicBody(worldtest::boxShape(10, 10), Vec(0, 0), Vec(100, 0));
    auto* area = worldtest::colliderBody<kinra::Sensor>(worldtest::boxShape(10, 10), Vec(12, 0));
    log.watch(box, "box");
    log.watch(area, "area");
    group(1)->addObject(box);
    group(1)->addInteractingGroup(2, false);
    group(2)->addObject(area);

    // The gap is 12 - 10 = 2, which the box closes at 100 per second. A pair without response is
    // reported only if it overlaps when the step begins, so this meeting goes unnoticed for now.
    world->step(0.05f); // they meet at 0.02
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FLOAT_EQ(box->getPosition().x, 5.0f);
    // The box is at 5 and the area at 12; 7 is less than 10, so the pair is found at the start.
    world->step(0.05f); // now they overlap from the start
    const std::vector<std::string> expected = {"box>area 0", "area>box 0"};
    EXPECT_EQ(log.calls, expected);
    // Another full 5 was covered: the area reports the box but does not slow it.
    EXPECT_FLOAT_EQ(box->getPosition().x, 10.0f);
    EXPECT_EQ(box->getContactCount(), 0u);
}

/// Each callback queues the removal of its own body, to be deleted; the world applies it at the next step.
int removeSelf(PhysicObject* self, PhysicObject*)
{
    // Queued rather than removed at once, because the running step still works with the body after
    // its callback returns.
    kinra::PhysicManager::getInstance()->queueRemove(self, true);
    return 0;
}

/// Queues the removal of the other body, to be deleted.
int removeOther(PhysicObject*, PhysicObject* other)
{
    kinra::PhysicManager::getInstance()->queueRemove(other, true);
    return 0;
}

TEST_F(WorldStepTest, RemovalsQueuedByCallbacksTakeEffectAtTheNextStep)
{
    world->setGravity(Vec(0, 5300));
    // Two boxes resting on the floor (the first across two pieces: two events), a coin touching the first box.
    std::vector<DynamicObject*> boxes;
    for (int i = 0; i < 2; ++i)
    {
        // The resting height on this floor is -15, so the boxes start 1 deep and their contacts
        // are there in the first step.
        DynamicObject* box = worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(100.0f * i, -14));
        box->gravityEnabled = true;
        boxes.push_back(box);
        group(1)->addObject(box);
    }
    // This box lies across the seam between two floor pieces and is called for each, so the same
    // body is queued for deletion twice; it must still be deleted only once.
    boxes[0]->collisionCallback = &removeSelf;
    for (int i = 0; i < 4; ++i)
        group(2)->addObject(worldtest::colliderBody(worldtest::boxShape(60, 10), Vec(-30.0f + 60.0f * i, 0)));
    // The second box's floor callbacks remove the box itself through the floor: removeOther on the floor.
    for (const auto& entry : world->getGroup(2)->getObjects())
    {
        // This picks the pieces centred at 90 and 150. The second box spans 90 to 110 and rests on
        // the first of them, which covers 60 to 120.
        if (entry.second->getPosition().x > 50)
            entry.second->collisionCallback = &removeOther;
    }
    // The coin overlaps the first box and queues itself as well, so one step collects removals
    // from two different groups.
    auto* coin = worldtest::colliderBody<kinra::Sensor>(new kinra::BoundingCircle(5), Vec(0, -20));
    coin->collisionCallback = &removeSelf;
    group(3)->addObject(coin);
    group(1)->addInteractingGroup(2, true);
    group(1)->addInteractingGroup(3, false);

    world->step(1.0f / 40);
    // Everything is still there during and after the step that queued the removals.
    EXPECT_EQ(world->getGroup(1)->getObjects().size(), 2u);
    EXPECT_EQ(world->getGroup(3)->getObjects().size(), 1u);
    // Reading the contacts needs the boxes to be alive after the step.
    EXPECT_GE(boxes[0]->getContactCount(), 1u);
    EXPECT_GE(boxes[1]->getContactCount(), 1u);

    // The queue is applied in this step. From here on the pointers to the boxes and the coin must
    // not be used, which is why only the groups are looked at.
    world->step(1.0f / 40);
    EXPECT_TRUE(world->getGroup(1)->getObjects().empty());
    EXPECT_TRUE(world->getGroup(3)->getObjects().empty());
    // The floor pieces queued the box and not themselves, so all four stay.
    EXPECT_EQ(world->getGroup(2)->getObjects().size(), 4u);
    // One more step shows that the world runs on with the bodies gone.
    world->step(1.0f / 40);
}

TEST_F(WorldStepTest, ASensorOffsetIsPutBackExactlyAfterItsTest)
{
    auto* sensor = worldtest::colliderBody<kinra::Sensor>(worldtest::boxShape(10, 10), Vec(0.1f, 0.3f));
    // The offset moves the sensor to about (1000.4, 1) for its test, 3.6 from the box at (1004, 1)
    // and so overlapping it. Without the offset they would be about 1000 apart.
    sensor->setAttribute("offset", "{ x 1000.3 y 0.7 }");
    // A copy of the value: getCenter gives a pointer into the sensor, which would show the later
    // state on both sides of the comparison.
    const kinra::PoundedPoint<float> before = *sensor->getCenter();
    // Moving there and back by adding and subtracting would not give the centre back.
    ASSERT_NE((before.x + 1000.3f) - 1000.3f, before.x);
    CallLog log;
    DynamicObject* box = worldtest::dynamicBody(worldtest::boxShape(10, 10), Vec(1004, 1));
    log.watch(box, "box");
    log.watch(sensor, "sensor");
    group(1)->addObject(box);
    // Without a response nothing else can move the sensor, so any difference in its centre would
    // come from the offset.
    group(1)->addInteractingGroup(2, false);
    group(2)->addObject(sensor);

    world->step(1.0f / 40);
    // The test saw the sensor at its offset, and its centre is back bit for bit, weight included.
    const std::vector<std::string> expected = {"box>sensor 0", "sensor>box 0"};
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(sensor->getCenter()->x, before.x);
    EXPECT_EQ(sensor->getCenter()->y, before.y);
    EXPECT_EQ(sensor->getCenter()->pound, before.pound);
}

TEST_F(WorldStepTest, ABodyWithoutGeometricShapeMeetsNothing)
{
    // Runs once with a response and once with callbacks only, as both ways have to cope with the
    // missing shape.
    for (const bool colliding : {true, false})
    {
        CallLog log;
        auto* empty = new kinra::BoundingCircle(10);
        // The body keeps its bounding circle but has no geometric shape in it.
        empty->setShape(nullptr);
        DynamicObject* shapeless = worldtest::dynamicBody(empty, Vec(0, 0));
        // Placed right on top of the shapeless body, so that only the missing shape can keep the
        // two from meeting.
        DynamicObject* box = worldtest::dynamicBody(worldtest::boxShape(10, 10), Vec(0, 0));
        log.watch(shapeless, "shapeless");
        log.watch(box, "box");
        group(1)->addObject(shapeless);
        group(1)->addObject(box);
        group(1)->setSelfTesting(true);
        group(1)->setSelfColliding(colliding);
        world->step(1.0f / 40);
        EXPECT_TRUE(log.calls.empty());
        EXPECT_EQ(box->getContactCount(), 0u);
        // Both passes use the same world, so the bodies of the first must not be left for the
        // second.
        world->removeObject(shapeless, 1, true);
        world->removeObject(box, 1, true);
    }
}

// ---- the grid search ----

/// Touching pairs (by name, lower name first) after one step of a scene at rest: clusters of boxes and circles,
/// some on a floor.
std::set<std::pair<std::string, std::string>> touchingPairs(bool withGrid)
{
    // The world is a single shared instance. It is destroyed before and after, so the two runs
    // start alike and neither sees bodies or a grid of the other.
    kinra::PhysicManager::destroyInstance();
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    world->step(0);
    if (withGrid)
        world->getGrid().build(kinra::Vector2<int>(16, 16), Vec(64, 64));
    kinra::PhysicGroup* bodies = world->createGroup(1);
    kinra::PhysicGroup* level = world->createGroup(2);
    // The group lists itself, so its pairs are tested in both orders.
    bodies->addInteractingGroup(1, true);
    bodies->addInteractingGroup(2, true);
    std::vector<PhysicObject*> all;
    for (int i = 0; i < 24; ++i)
    {
        // Neighbours are 23, 26 and 29 apart by turns. The shapes are 24 wide, so only those 23
        // apart can overlap: bodies 6 and 7 stand at (-144, -40) and (-121, -45) and touch.
        const float x = -300.0f + 26.0f * static_cast<float>(i) + (i % 3 == 0 ? 0.0f : -3.0f);
        // Every fourth body is a box sunk 1 into the floor, whose top is at -5: -16 + 12 = -4. The
        // others hang higher and can touch only each other.
        const float y = (i % 4 == 0) ? -16.0f : -40.0f - 5.0f * static_cast<float>(i % 3);
        kinra::BoundingShape* shape = i % 2 == 0 ? static_cast<kinra::BoundingShape*>(worldtest::boxShape(24, 24))
                                                 : new kinra::BoundingCircle(12);
        DynamicObject* body = worldtest::dynamicBody(shape, Vec(x, y));
        // The names identify the bodies across the two runs; pointers from different worlds could
        // not be compared.
        body->setName("b" + std::to_string(i));
        bodies->addObject(body);
        all.push_back(body);
    }
    for (int i = 0; i < 3; ++i)
    {
        // Three pieces side by side cover -300 to 300. A box over a seam, such as body 8 at -95,
        // touches two of them.
        ColliderObject* floor = worldtest::colliderBody(worldtest::boxShape(200, 10), Vec(-200.0f + 200.0f * i, 0));
        floor->setName("f" + std::to_string(i));
        level->addObject(floor);
        all.push_back(floor);
    }
    world->step(1.0f / 40);

    std::set<std::pair<std::string, std::string>> pairs;
    for (PhysicObject* body : all)
    {
        for (const kinra::Contact& contact : body->getContacts())
        {
            // The names are copied as strings, so the result stays valid after the world is
            // destroyed.
            const std::string a = body->getName();
            const std::string b = contact.other->getName();
            // A contact may be recorded on one body or on both. Putting the lower name first makes
            // both records the same entry, and the set keeps it once.
            pairs.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
    }
    kinra::PhysicManager::destroyInstance();
    return pairs;
}

TEST(WorldGridSearch, FindsTheSameTouchingPairsAsTheGroupSearch)
{
    const auto withoutGrid = touchingPairs(false);
    const auto withGrid = touchingPairs(true);
    // Guards against an empty comparison: two searches that found nothing would agree as well.
    EXPECT_GE(withoutGrid.size(), 10u);
    EXPECT_EQ(withGrid, withoutGrid);
}

} // namespace
