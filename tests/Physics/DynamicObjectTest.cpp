/*
 * Checks one DynamicObject at a time: how it is built and copied, how its velocity is limited and
 * clipped, how forces and gravity change it, how it moves, and how it is written as text and read
 * back. The usual path is to build a body with or without a shape, set it up through setters,
 * fields or text attributes, call the method under test and compare the getters. Order matters in
 * several tests, because a velocity is cut to the maximum speed that holds at the moment it is
 * set. The gravity and text tests run on fixtures, the others on plain bodies.
 */
#include "support/BodyTestSupport.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using kinra::DynamicObject;
using kinra::PhysicManager;
using kinra::Vector2;

namespace
{

// Compares by component, so the tolerance bounds the error of x and y separately and not the
// length of the difference.
void expectVector(const Vector2<float>& actual, float x, float y, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

} // namespace

// --- construction ------------------------------------------------------------------------------------------------

TEST(DynamicObjectConstruction, DefaultsWithAndWithoutShape)
{
    DynamicObject bare;
    EXPECT_FLOAT_EQ(bare.getMaxSpeed(), 1e9f);
    EXPECT_FLOAT_EQ(bare.getMass(), 1);
    // Without a shape there is no extent to compute a moment from, and the inverse inertia is the
    // fixed value 1e9.
    EXPECT_FLOAT_EQ(bare.getInverseInertia(), 1e9f);
    EXPECT_FALSE(bare.isStatic());
    EXPECT_FALSE(bare.isGravityApplied());
    EXPECT_EQ(bare.getCollisionNormalType(), 1);

    // A 6 by 8 box has the moment (36 + 64) / 12 for mass 1.
    DynamicObject boxed(bodytest::box(6, 8, 0, 0));
    EXPECT_FLOAT_EQ(boxed.getInverseInertia(), 12.0f / 100.0f);
    // The radius is half the diagonal of the box: sqrt(3 * 3 + 4 * 4) = 5.
    EXPECT_FLOAT_EQ(boxed.getRadius(), 5);
    // The moment scales with the mass: 12 * 100 / 12 = 100, so the inverse becomes 0.01. On the
    // body without a shape, the new mass 4 leaves the inverse inertia at 1e9.
    boxed.setMass(12);
    EXPECT_FLOAT_EQ(boxed.getInverseInertia(), 0.01f);
    bare.setMass(4);
    EXPECT_FLOAT_EQ(bare.getInverseInertia(), 1e9f);
}

TEST(DynamicObjectConstruction, FullConstructorPlacesTheBodyAndKeepsTheVelocityUncapped)
{
    DynamicObject body(bodytest::box(6, 8, 0, 0), Vector2<float>(100, 50), Vector2<float>(300, 400), 10, 99, 0.5f);
    EXPECT_EQ(body.getPosition(), Vector2<float>(100, 50));
    EXPECT_FLOAT_EQ(body.getCenter()->pound, 1);
    // The speed here is 500 and the maximum 10, yet the velocity stays whole: the constructor
    // stores it without the cap that setLinearVelocity applies.
    EXPECT_EQ(body.getLinearVelocity(), Vector2<float>(300, 400));
    EXPECT_FLOAT_EQ(body.getMaxSpeed(), 10);
    EXPECT_FLOAT_EQ(body.getBouncingCoef(), 0.5f);
    EXPECT_FLOAT_EQ(body.getMass(), 1);
    EXPECT_TRUE(body.hasVelocityChanged());
    EXPECT_FALSE(body.isStatic());
}

TEST(DynamicObjectConstruction, CopyKeepsTheSettingsAndRestartsTheDistance)
{
    DynamicObject source(bodytest::box(6, 8, 0, 0));
    source.gravityEnabled = true;
    source.setApplySupportReaction(false);
    source.setMass(12);
    source.setLinearVelocity(Vector2<float>(3, 4));
    source.setEnvironmentResistance(0.2f);
    source.setCollisionNormalType(2);
    // Two seconds at speed 5 add about 10 to both distance counters, so the checks below can tell
    // a copied counter from a restarted one.
    source.move(2);

    std::unique_ptr<DynamicObject> copy(source.clone());
    EXPECT_TRUE(copy->isGravityApplied());
    EXPECT_FALSE(copy->getApplySupportReaction());
    EXPECT_FLOAT_EQ(copy->getMass(), 12);
    EXPECT_FLOAT_EQ(copy->getInverseInertia(), 0.01f);
    EXPECT_EQ(copy->getLinearVelocity(), Vector2<float>(3, 4));
    EXPECT_FLOAT_EQ(copy->getEnvironmentResistance(), 0.2f);
    EXPECT_EQ(copy->getCollisionNormalType(), 2);
    // The total distance travels with the copy, while the other counter starts again at 0.00001,
    // the small value a body begins with.
    EXPECT_FLOAT_EQ(copy->getTotalDistance(), source.getTotalDistance());
    EXPECT_FLOAT_EQ(copy->getDistance(), 0.00001f);
    EXPECT_FALSE(copy->isStatic());
}

// --- velocity ----------------------------------------------------------------------------------------------------

TEST(DynamicObjectVelocity, TheMaximumSpeedCapsEveryVelocitySet)
{
    struct Case
    {
        float maxSpeed;
        float x;
        float y;
    };
    // The velocity (3, 4) has length 5. A maximum of 10 leaves it alone, 2 scales it by 2 / 5 to
    // (1.2, 1.6) with the direction kept, 5 is met exactly and changes nothing, and 0 must give
    // zero rather than a division result that is not a number.
    const std::vector<Case> cases{{10, 3, 4}, {2, 1.2f, 1.6f}, {5, 3, 4}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxSpeed);
        DynamicObject body;
        // The maximum has to be in place before the velocity is set, since the cap is applied
        // inside setLinearVelocity.
        body.maxSpeed = c.maxSpeed;
        body.setLinearVelocity(Vector2<float>(3, 4));
        expectVector(body.getLinearVelocity(), c.x, c.y, 1e-6f);
        // A velocity cut to zero by the setter makes the body static. A newly built body, which
        // was not given a velocity, reports false in the construction test.
        EXPECT_EQ(body.isStatic(), c.maxSpeed == 0);
    }
}

TEST(DynamicObjectVelocity, AttributeAndSetterLimitTheMaximumSpeed)
{
    DynamicObject body;
    // The text attribute and the setter share the upper limit 1000000, although a new body starts
    // above it with 1e9.
    body.setAttribute("maxSpeed", "5000000");
    EXPECT_FLOAT_EQ(body.getMaxSpeed(), 1000000);
    body.setMaxSpeed(2e6f);
    EXPECT_FLOAT_EQ(body.getMaxSpeed(), 1000000);
    // Text that is not a number leaves the previous maximum in place.
    body.setAttribute("maxSpeed", "fast");
    EXPECT_FLOAT_EQ(body.getMaxSpeed(), 1000000);

    // Owners writing the field directly bypass the limit.
    body.maxSpeed = 5e6f;
    EXPECT_FLOAT_EQ(body.getMaxSpeed(), 5e6f);
}

TEST(DynamicObjectVelocity, AngularVelocityStaysZeroUnderTheZeroCap)
{
    DynamicObject body;
    // On a body as built, the angular velocity reads zero after a positive value with the flag
    // off, a negative one with the flag on, and an addition.
    body.setAngularVelocity(90, false);
    EXPECT_FLOAT_EQ(body.getAngularVelocity(), 0);
    body.setAngularVelocity(-3, true);
    EXPECT_FLOAT_EQ(body.getAngularVelocity(), 0);
    body.addAngularVelocity(1);
    EXPECT_FLOAT_EQ(body.getAngularVelocity(), 0);
}

TEST(DynamicObjectVelocity, ClipVelocityRemovesThePartsPointingIntoContacts)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2<float>> normals;
        Vector2<float> velocity;
        Vector2<float> expected;
    };
    // Normals point from the surface towards the body, and y grows downwards. For the floor, (3,
    // 5) has the dot product -5 with (0, -1), so 5 times the normal is added and (3, 0) remains.
    // With (3, -5) the dot product is positive and nothing is removed. In the corner the floor
    // takes the y part and the wall then takes the x part.
    const std::vector<Case> cases{
        {"falling onto a floor", {{0, -1}}, {3, 5}, {3, 0}},
        {"leaving a floor", {{0, -1}}, {3, -5}, {3, -5}},
        {"into a corner", {{0, -1}, {1, 0}}, {-2, 5}, {0, 0}},
        {"no contact", {}, {-2, 5}, {-2, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicObject body;
        // Owns the bodies on the other side of the contacts. addContact receives plain pointers,
        // so these must stay alive until clipVelocity has run.
        std::vector<std::unique_ptr<DynamicObject>> others;
        for (const Vector2<float>& normal : c.normals)
        {
            others.push_back(std::make_unique<DynamicObject>());
            body.addContact(others.back().get(), normal, Vector2<float>(), Vector2<float>(), Vector2<float>(),
                            Vector2<float>(), 0);
        }
        // clipVelocity changes its argument in place, so it works on a copy of the constant table
        // entry.
        Vector2<float> velocity = c.velocity;
        body.clipVelocity(velocity);
        expectVector(velocity, c.expected.x, c.expected.y, 1e-6f);
    }
}

// --- integration -------------------------------------------------------------------------------------------------

TEST(DynamicObjectIntegration, IntegrateForcesTable)
{
    struct Case
    {
        const char* name;
        Vector2<float> force;
        float mass;
        float resistance;
        float maxSpeed;
        Vector2<float> velocity;
        float dt;
        Vector2<float> expected;
    };
    // The velocity first gains force / mass * dt, then loses the resistance as a fixed share per
    // call, and the cap applies to the result. For example 10 / 2 * 0.5 = 2.5, and with resistance
    // (0 + 10) * (1 - 0.5) = 5. Because the resistance does not look at dt, 10 becomes 9 for 0.5 s
    // and for 0.01 s alike, so the number of calls decides how fast a body slows down.
    const std::vector<Case> cases{
        {"force over half a second", {10, 0}, 2, 0, 1e9f, {0, 0}, 0.5f, {2.5f, 0}},
        {"resistance ignores dt", {0, 0}, 1, 0.1f, 1e9f, {10, 0}, 0.5f, {9, 0}},
        {"resistance ignores a short dt", {0, 0}, 1, 0.1f, 1e9f, {10, 0}, 0.01f, {9, 0}},
        {"a crawl becomes rest", {0, 0}, 1, 0, 1e9f, {0.005f, 0.005f}, 0.1f, {0, 0}},
        {"tiny force components vanish", {10, 0.00005f}, 1, 0, 1e9f, {0, 0}, 1, {10, 0}},
        {"a tiny force does nothing", {0.00005f, 0}, 1, 0, 1e9f, {3, 0}, 1, {3, 0}},
        {"the result is capped", {100, 0}, 1, 0, 5, {0, 0}, 1, {5, 0}},
        {"force then resistance", {10, 0}, 1, 0.5f, 1e9f, {0, 0}, 1, {5, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicObject body;
        body.setMass(c.mass);
        // The maximum goes in before the velocity, which would otherwise be capped by the old
        // value. None of the starting velocities exceeds its maximum, so the cap shows up in the
        // integration itself.
        body.maxSpeed = c.maxSpeed;
        body.setEnvironmentResistance(c.resistance);
        body.setLinearVelocity(c.velocity);
        body.addForce(c.force);
        body.integrateForces(c.dt);
        expectVector(body.getLinearVelocity(), c.expected.x, c.expected.y, 1e-5f);
        // addForce acts without a lever arm, so no torque may appear.
        EXPECT_FLOAT_EQ(body.getTorque(), 0);
    }
}

TEST(DynamicObjectIntegration, ForcesStayUntilCleared)
{
    DynamicObject body;
    body.addForce(Vector2<float>(4, 0));
    body.addForce(Vector2<float>(0, 2));
    // Integrating reads the force but does not reset it. A caller that skips clearForces applies
    // the same force again in the next step.
    body.integrateForces(1);
    EXPECT_EQ(body.getForce(), Vector2<float>(4, 2));
    // applyGravity acts although gravityEnabled was not set on this body. It also raises a flag
    // for the current step, which clearForces lowers together with the force.
    body.applyGravity(Vector2<float>(0, 1), 1);
    EXPECT_TRUE(body.isGravityAppliedThisStep());
    body.clearForces();
    EXPECT_EQ(body.getForce(), Vector2<float>(0, 0));
    EXPECT_FALSE(body.isGravityAppliedThisStep());
}

TEST(DynamicObjectIntegration, ForceAtAPointAddsTorque)
{
    DynamicObject body(bodytest::box(2, 2, 10, 10));
    // The arm from the centre (10, 10) to the point is (1, 0). Its x times the force's y is 10,
    // and the torque carries that with a minus sign, so this force turns the body in the negative
    // sense.
    body.addForceAtPoint(Vector2<float>(11, 10), Vector2<float>(0, 10));
    EXPECT_EQ(body.getForce(), Vector2<float>(0, 10));
    EXPECT_FLOAT_EQ(body.getTorque(), -10);
}

TEST(DynamicObjectIntegration, MoveTravelsTheVelocityTimesDt)
{
    DynamicObject body(bodytest::box(2, 2, 0, 0));
    body.setLinearVelocity(Vector2<float>(30, 40));
    body.move(0.5f);
    expectVector(body.getPosition(), 15, 20, 1e-5f);
    // The path is 50 * 0.5 = 25, and the counters start at 0.00001 instead of zero.
    EXPECT_NEAR(body.getTotalDistance(), 25.00001f, 1e-4f);
    EXPECT_NEAR(body.getDistance(), 25.00001f, 1e-4f);
    EXPECT_TRUE(body.moved);

    // A nearly zero angle is snapped to zero; a real one is kept.
    kinra::BoundingShape* shape = nullptr;
    // Fetches the body's own shape, so the angle set through this pointer is the one the body
    // reports.
    body.getBoundingShapeTo(shape);
    shape->setAngle(0.0005f);
    body.move(0.5f);
    EXPECT_FLOAT_EQ(body.getAngle(), 0);
    shape->setAngle(30);
    body.move(0.5f);
    EXPECT_FLOAT_EQ(body.getAngle(), 30);

    // Without a shape there is nothing to place: the position stays at the origin and moved stays
    // false, but the distance counters still grow.
    DynamicObject bare;
    bare.setLinearVelocity(Vector2<float>(30, 40));
    bare.move(0.5f);
    EXPECT_EQ(bare.getPosition(), Vector2<float>(0, 0));
    EXPECT_FALSE(bare.moved);
    EXPECT_NEAR(bare.getTotalDistance(), 25.00001f, 1e-4f);
}

TEST(DynamicObjectIntegration, MoveThroughEqualsOneMovePerStepToTheBit)
{
    // Uneven steps, as the time-of-impact loop makes them; the totals and positions must not drift by rounding.
    const std::vector<float> steps = {0.0031f, 0.0001f, 0.00713f, 0.0123f, 0.0009f, 0.00017f};
    struct Case
    {
        const char* name;
        bool circle;
        bool shape;
        Vector2<float> velocity;
        float angle;
    };
    // The angle 0.0004 is small enough to be snapped to zero on the way and 30 is kept, so the
    // batched form has to treat angles as single moves do. The last case covers the branch without
    // a shape.
    const Case cases[] = {
        {"box", false, true, Vector2<float>(333.3f, -1234.567f), 0},
        {"circle", true, true, Vector2<float>(-0.7f, 4999.99f), 0},
        {"box turned a little", false, true, Vector2<float>(12.5f, 0.1f), 0.0004f},
        {"box turned", false, true, Vector2<float>(-77.7f, 3.3f), 30},
        {"no shape", false, false, Vector2<float>(30, 40), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Builds the same body twice from one case, so that a difference at the end can come only
        // from the way of moving. The angle is set through the shape after the body has taken it,
        // and is skipped when there is no shape.
        const auto make = [&c]
        {
            kinra::BoundingShape* shape = nullptr;
            if (c.shape)
                shape = c.circle ? static_cast<kinra::BoundingShape*>(new kinra::BoundingCircle(7.5f))
                                 : bodytest::box(3, 5, 101.37f, -55.1f);
            auto body = std::make_unique<DynamicObject>(shape);
            body->setLinearVelocity(c.velocity);
            if (shape)
                shape->setAngle(c.angle);
            return body;
        };
        auto stepwise = make();
        auto batched = make();
        for (float dt : steps)
            stepwise->move(dt);
        // Adding the steps up first and moving once would round differently from six separate
        // additions, so moveThrough must keep the sequence of single steps.
        batched->moveThrough(steps.data(), steps.size());
        // Exact comparison is intended here; a tolerance would hide the rounding drift the test
        // looks for.
        EXPECT_EQ(batched->getPosition().x, stepwise->getPosition().x);
        EXPECT_EQ(batched->getPosition().y, stepwise->getPosition().y);
        EXPECT_EQ(batched->getTotalDistance(), stepwise->getTotalDistance());
        EXPECT_EQ(batched->getDistance(), stepwise->getDistance());
        EXPECT_EQ(batched->getAngle(), stepwise->getAngle());
        EXPECT_EQ(batched->moved, stepwise->moved);
    }
}

// --- gravity and support reaction ------------------------------------------------------------------------------

class DynamicObjectGravity : public bodytest::WorldTest
{
};

TEST_F(DynamicObjectGravity, WithoutSupportOnlyTheWeightIsAdded)
{
    DynamicObject body(bodytest::box(2, 2, 0, 0));
    body.setMass(2);
    // The last contact describes flat ground below with full friction, which would cancel the
    // weight if the support reaction were switched on. It is left off, so the force is just 2 *
    // 5300 = 10600 downwards.
    body.setLastContactVector(Vector2<float>(0, -1));
    body.setLastContactValue(1);
    body.applyGravity(Vector2<float>(0, 1), 5300);
    EXPECT_EQ(body.getForce(), Vector2<float>(0, 10600));
    EXPECT_EQ(body.getPosition(), Vector2<float>(0, 0)) << "no nudge without the support reaction";
}

TEST_F(DynamicObjectGravity, SupportReactionTable)
{
    // Set to the same direction and strength that applyGravity receives below.
    PhysicManager::getInstance()->setGravity(Vector2<float>(0, 5300));
    struct Case
    {
        const char* name;
        Vector2<float> lastContact;
        float lastValue;
        int normalType;
        Vector2<float> velocity;
        Vector2<float> expectedForce;
    };
    // Mass 2 and strength 5300: the weight is (0, 10600).
    const std::vector<Case> cases{
        {"resting on flat ground", {0, -1}, 1, 1, {0, 0}, {0, 0}},
        {"no contact in the previous step", {0, 0}, 1, 1, {0, 0}, {0, 10600}},
        {"against a wall", {1, 0}, 1, 1, {0, 0}, {0, 10600}},
        {"touching a ceiling", {0, 1}, 1, 1, {0, 0}, {0, 10600}},
        {"held on a slope by friction", {-0.6f, -0.8f}, 1, 1, {0, 0}, {0, 0}},
        {"sliding down a smooth slope", {-0.6f, -0.8f}, 0, 1, {0, 0}, {-6360, 2120}},
        {"friction against sliding on flat ground", {0, -1}, 0.5f, 1, {10, 0}, {-10, 0}},
        {"gravity axis holds on a smooth slope", {-0.6f, -0.8f}, 0, 2, {0, 0}, {0, 0}},
        {"gravity axis gives no hold from a ceiling", {0, 1}, 1, 2, {0, 0}, {0, 10600}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new body for each case, because both the force and the position shift would carry
        // over.
        DynamicObject body(bodytest::box(2, 2, 0, 0));
        body.setMass(2);
        body.setApplySupportReaction(true);
        body.setCollisionNormalType(c.normalType);
        body.setLastContactVector(c.lastContact);
        body.setLastContactValue(c.lastValue);
        body.setLinearVelocity(c.velocity);
        // Gives the body a present contact that agrees with the remembered one. The body serves as
        // its own partner, which is enough since just its force and position are examined.
        body.addContact(&body, c.lastContact, Vector2<float>(0, 1), Vector2<float>(), Vector2<float>(),
                        Vector2<float>(), 0);

        // Besides adding the force, this call shifts the position by 0.001 against the last
        // contact vector: for (0, -1) the body ends at (0, 0.001), and for a zero vector it stays
        // put.
        body.applyGravity(Vector2<float>(0, 1), 5300);
        expectVector(body.getForce(), c.expectedForce.x, c.expectedForce.y, 0.01f);
        // The body is nudged away from the surface it last touched.
        expectVector(body.getPosition(), -c.lastContact.x * 0.001f, -c.lastContact.y * 0.001f, 1e-6f);
        EXPECT_TRUE(body.isGravityAppliedThisStep());
    }
}

// --- text form ---------------------------------------------------------------------------------------------------

class DynamicObjectText : public bodytest::BodyScriptTest
{
};

TEST_F(DynamicObjectText, ABareBodyWritesOnlyItsIdActivityAndMaximumSpeed)
{
    DynamicObject body;
    body.setPhysicObjectId(7);
    // Values still at their defaults, such as mass 1 or zero velocity, are left out of the text.
    // The id line carries no indentation of its own, unlike the lines around it.
    EXPECT_EQ(bodytest::printed(body), "\t\t\t\t\tDynamicObject\n"
                                       "\t\t\t\t\t{\n"
                                       "physicObjectId 7\n"
                                       "\t\t\t\t\t\tisActive 1\n"
                                       "\t\t\t\t\t\tmaxSpeed 1e+09\n"
                                       "\t\t\t\t\t}\n");
}

TEST_F(DynamicObjectText, EveryOptionalLineInOrder)
{
    DynamicObject body;
    body.setPhysicObjectId(8);
    body.setActive(false);
    body.setNoCollisionNormal(Vector2<float>(0, -1));
    // Comes before the velocity so that the cap in force is already 500; the speed 5 passes it
    // unchanged.
    body.maxSpeed = 500;
    body.setLinearVelocity(Vector2<float>(3, 4));
    body.setMass(2);
    body.bouncingCoef = 0.5f;
    body.linearDamping = 0.25f;
    body.setEnvironmentResistance(0.1f);
    body.gravityEnabled = true;
    body.setApplySupportReaction(true);
    // The order is part of the format: linearVelocity is written ahead of maxSpeed, whatever order
    // the setters were called in.
    EXPECT_EQ(bodytest::printed(body), "\t\t\t\t\tDynamicObject\n"
                                       "\t\t\t\t\t{\n"
                                       "physicObjectId 8\n"
                                       "\t\t\t\t\t\tisActive 0\n"
                                       "\t\t\t\t\t\tnoCollisionNormal { x 0 y -1 }\n"
                                       "\t\t\t\t\t\tlinearVelocity { x 3 y 4 }\n"
                                       "\t\t\t\t\t\tmaxSpeed 500\n"
                                       "\t\t\t\t\t\tmass 2\n"
                                       "\t\t\t\t\t\tbouncingCoef 0.5\n"
                                       "\t\t\t\t\t\tlinearDamping 0.25\n"
                                       "\t\t\t\t\t\tenvironmentResistance 0.1\n"
                                       "\t\t\t\t\t\tapplyGravity 1\n"
                                       "\t\t\t\t\t\tapplySupportReaction 1\n"
                                       "\t\t\t\t\t}\n");
}

TEST_F(DynamicObjectText, AttributeOrderDecidesTheVelocityCap)
{
    DynamicObject capped;
    // With the maximum known first, the speed 50 is scaled by 10 / 50 to (6, 8). In the second
    // body the maximum arrives later and does not touch the velocity already stored. That second
    // order is the one print uses.
    capped.setAttribute("maxSpeed", "10");
    capped.setAttribute("linearVelocity", "{ x 30 y 40 }");
    expectVector(capped.getLinearVelocity(), 6, 8, 1e-5f);

    DynamicObject uncapped;
    uncapped.setAttribute("linearVelocity", "{ x 30 y 40 }");
    uncapped.setAttribute("maxSpeed", "10");
    EXPECT_EQ(uncapped.getLinearVelocity(), Vector2<float>(30, 40));

    // Raised so that the next velocity, with a length of about 31, is not capped and the kept x
    // can be seen unchanged.
    uncapped.setAttribute("maxSpeed", "100");
    uncapped.setAttribute("linearVelocity", "{ y 7 }");
    EXPECT_EQ(uncapped.getLinearVelocity(), Vector2<float>(30, 7)) << "an unread component stays";
    // Text that cannot be read as a number leaves the flag and the mass as they were.
    uncapped.setAttribute("applyGravity", "yes");
    EXPECT_FALSE(uncapped.isGravityApplied());
    uncapped.setAttribute("mass", "heavy");
    EXPECT_FLOAT_EQ(uncapped.getMass(), 1);
}

TEST_F(DynamicObjectText, RoundTripThroughTheLoader)
{
    auto* shape = bodytest::box(6, 8, 100, 50);
    shape->setAngle(30);
    DynamicObject body(shape);
    body.setActive(false);
    body.setNoCollisionNormal(Vector2<float>(0, -1));
    body.maxSpeed = 500;
    body.setLinearVelocity(Vector2<float>(3, 4));
    body.setMass(2);
    body.bouncingCoef = 0.5f;
    body.linearDamping = 0.25f;
    body.setEnvironmentResistance(0.1f);
    body.gravityEnabled = true;
    body.setApplySupportReaction(true);

    std::unique_ptr<DynamicObject> loaded = roundTrip<DynamicObject>(body);
    // Stops the test here if loading failed, since the checks below dereference the result; the
    // loader's messages then explain why.
    ASSERT_NE(loaded, nullptr) << testsupport::ScriptFixture::messages();
    EXPECT_EQ(testsupport::ScriptFixture::messages(), "");
    EXPECT_EQ(loaded->getPhysicObjectId(), body.getPhysicObjectId());
    EXPECT_FALSE(loaded->isActive());
    EXPECT_EQ(loaded->getNoCollisionNormal(), Vector2<float>(0, -1));
    EXPECT_EQ(loaded->getPosition(), Vector2<float>(100, 50));
    EXPECT_FLOAT_EQ(loaded->getAngle(), 30);
    EXPECT_EQ(loaded->getShapeKind(), 1);
    EXPECT_FLOAT_EQ(loaded->getRadius(), 5);
    EXPECT_EQ(loaded->getLinearVelocity(), Vector2<float>(3, 4));
    EXPECT_FLOAT_EQ(loaded->getMaxSpeed(), 500);
    EXPECT_FLOAT_EQ(loaded->getMass(), 2);
    // For mass 2 and the 6 by 8 box this is 12 / (2 * 100) = 0.06, so it matches only if the
    // loaded mass and the loaded shape were brought together.
    EXPECT_FLOAT_EQ(loaded->getInverseInertia(), body.getInverseInertia());
    EXPECT_FLOAT_EQ(loaded->getBouncingCoef(), 0.5f);
    EXPECT_FLOAT_EQ(loaded->getLinearDamping(), 0.25f);
    EXPECT_FLOAT_EQ(loaded->getEnvironmentResistance(), 0.1f);
    EXPECT_TRUE(loaded->isGravityApplied());
    EXPECT_TRUE(loaded->getApplySupportReaction());
    // Printing both bodies again also covers written values that have no check of their own above.
    EXPECT_EQ(bodytest::printed(*loaded), bodytest::printed(body));
}
