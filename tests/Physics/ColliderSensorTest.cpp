/*
 * Checks the two body types that are not moved by forces: colliders, which stay static, and
 * sensors, which follow a parent body. Colliders are tested for their fixed defaults and for
 * ignoring motion calls, sensors for how the parent's position and angle combine with their own
 * offset. For a sensor the shape's center and the offset are stored apart and added when the
 * position is asked for. Both types are also printed and sent through the script loader, and the
 * reloaded body must print the same text.
 */
#include "support/BodyTestSupport.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using kinra::BoundingConvex;
using kinra::ColliderObject;
using kinra::DynamicObject;
using kinra::PhysicObject;
using kinra::Sensor;
using kinra::Vector2;

namespace
{

/// A sensor given a parent, which nothing in the library assigns except copying.
class AttachedSensor : public Sensor
{
public:
    // The parent is a plain pointer that the sensor keeps using, so the parent has to outlive it.
    // Both members are set after the Sensor constructor has run, so nothing in that constructor
    // can depend on them.
    AttachedSensor(kinra::BoundingShape* shape, PhysicObject* parent, Vector2<float> offset) : Sensor(shape)
    {
        m_parent = parent;
        m_offset = offset;
    }
};

// The tolerance is there for turned vectors, where sine and cosine leave small errors.
void expectVector(const Vector2<float>& actual, float x, float y, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

void expectCenter(const PhysicObject& body, float x, float y, float pound = 1)
{
    // A fatal assertion in a helper ends the helper but not the calling test. It prevents the null
    // access in the lines below.
    ASSERT_NE(body.getCenter(), nullptr);
    EXPECT_FLOAT_EQ(body.getCenter()->x, x);
    EXPECT_FLOAT_EQ(body.getCenter()->y, y);
    EXPECT_FLOAT_EQ(body.getCenter()->pound, pound);
}

} // namespace

// --- colliders ---------------------------------------------------------------------------------------------------

TEST(ColliderObjectBody, ANewColliderIsHeavyStaticAndOffersFullFriction)
{
    // The box is 6 by 8 around (10, 20), so its radius is half the diagonal, 5.
    ColliderObject collider(bodytest::box(6, 8, 10, 20));
    EXPECT_EQ(collider.getType(), 3);
    EXPECT_FLOAT_EQ(collider.getMass(), 1e9f);
    EXPECT_FLOAT_EQ(collider.getBouncingCoef(), 1);
    EXPECT_FLOAT_EQ(collider.getLinearDamping(), 1);
    EXPECT_EQ(collider.getCollisionNormalType(), 1);
    // With an inverse inertia of 0, no impulse can give it a spin.
    EXPECT_FLOAT_EQ(collider.getInverseInertia(), 0);
    EXPECT_FLOAT_EQ(collider.getRadius(), 5);
    EXPECT_EQ(collider.getPosition(), Vector2<float>(10, 20));
    EXPECT_TRUE(collider.isStatic());
    // The call has no effect: a collider stays static whatever it is told.
    collider.setStatic(false);
    EXPECT_TRUE(collider.isStatic());
    EXPECT_FALSE(collider.isSensor());

    // Moving-body operations do nothing on a collider.
    collider.setLinearVelocity(Vector2<float>(5, 0));
    collider.addForce(Vector2<float>(5, 0));
    collider.move(1);
    EXPECT_EQ(collider.getLinearVelocity(), Vector2<float>(0, 0));
    EXPECT_EQ(collider.getPosition(), Vector2<float>(10, 20));

    // Both values differ from the defaults of 1, so a copy that was merely built afresh would be
    // noticed.
    collider.setCollisionNormalType(2);
    collider.bouncingCoef = 0.3f;
    std::unique_ptr<ColliderObject> copy(collider.clone());
    EXPECT_EQ(copy->getCollisionNormalType(), 2);
    EXPECT_FLOAT_EQ(copy->getBouncingCoef(), 0.3f);
    EXPECT_EQ(copy->getPosition(), Vector2<float>(10, 20));
}

class ColliderObjectText : public bodytest::BodyScriptTest
{
};

TEST_F(ColliderObjectText, OptionalLinesFollowTheValues)
{
    ColliderObject collider;
    // The id is printed, so it is set to a known number to make the text predictable.
    collider.setPhysicObjectId(3);
    EXPECT_EQ(bodytest::printed(collider), "\t\t\t\t\tColliderObject\n"
                                           "\t\t\t\t\t{\n"
                                           "physicObjectId 3\n"
                                           "\t\t\t\t\t\tisActive 1\n"
                                           "\t\t\t\t\t\tbouncingCoef 1\n"
                                           "\t\t\t\t\t\tlinearDamping 1\n"
                                           "\t\t\t\t\t}\n");

    // A value of 0, or one as close to it as 0.00005, drops its line. The normal type works the
    // other way round: its default of 1 is left out above, and 2 is written.
    collider.bouncingCoef = 0;
    collider.linearDamping = 0.00005f;
    collider.setCollisionNormalType(2);
    EXPECT_EQ(bodytest::printed(collider), "\t\t\t\t\tColliderObject\n"
                                           "\t\t\t\t\t{\n"
                                           "physicObjectId 3\n"
                                           "\t\t\t\t\t\tisActive 1\n"
                                           "\t\t\t\t\t\tcollisionNormalType 2\n"
                                           "\t\t\t\t\t}\n");
}

TEST_F(ColliderObjectText, RoundTripThroughTheLoader)
{
    const kinra::Vector2<float> corners[3] = {{0, 0}, {30, 0}, {0, 40}};
    auto* shape = new BoundingConvex(corners, 3);
    // The corners stay relative to the center, so moving the center places the whole shape at
    // (200, 300).
    shape->getShape()->getCenter().x = 200;
    shape->getShape()->getCenter().y = 300;
    ColliderObject collider(shape);
    collider.bouncingCoef = 0.25f;
    collider.linearDamping = 0.75f;
    collider.setCollisionNormalType(2);
    collider.setNoCollisionNormal(Vector2<float>(0, -1));

    std::unique_ptr<ColliderObject> loaded = roundTrip<ColliderObject>(collider);
    ASSERT_NE(loaded, nullptr) << testsupport::ScriptFixture::messages();
    // An object can load and still have caused complaints, so the messages are checked separately.
    EXPECT_EQ(testsupport::ScriptFixture::messages(), "");
    EXPECT_EQ(loaded->getPhysicObjectId(), collider.getPhysicObjectId());
    EXPECT_FLOAT_EQ(loaded->getBouncingCoef(), 0.25f);
    EXPECT_FLOAT_EQ(loaded->getLinearDamping(), 0.75f);
    EXPECT_EQ(loaded->getCollisionNormalType(), 2);
    EXPECT_TRUE(loaded->hasNoCollisionNormal());
    EXPECT_EQ(loaded->getPosition(), Vector2<float>(200, 300));
    // The farthest corner, (0, 40), is 40 from the local origin; the center at (200, 300) does not
    // count.
    EXPECT_FLOAT_EQ(loaded->getRadius(), 40);
    // Comparing the two texts also covers printed values that are not checked one by one above.
    EXPECT_EQ(bodytest::printed(*loaded), bodytest::printed(collider));
}

// --- sensors -----------------------------------------------------------------------------------------------------

TEST(SensorBody, FollowsItsParentWithTheOffsetTurnedByTheParentsAngle)
{
    // Parent at (100, 100) turned by 90 degrees, offset (10, 0): the offset turns to (0, 10) and
    // the sensor stands at (100, 110).
    auto* parentShape = bodytest::box(2, 2, 100, 100);
    parentShape->setAngle(90);
    DynamicObject parent(parentShape);
    AttachedSensor sensor(bodytest::box(4, 4, 0, 0), &parent, Vector2<float>(10, 0));
    EXPECT_FLOAT_EQ(sensor.angleOffset, 0);

    sensor.move(0.5f);
    // The center takes the parent's position without the offset, and its weight becomes 1. A box
    // left alone keeps a weight of 4, as the test without a parent shows.
    expectCenter(sensor, 100, 100);
    EXPECT_FLOAT_EQ(sensor.getAngle(), 90);
    expectVector(sensor.getRotatedOffset(), 0, 10, 1e-6f);
    expectVector(sensor.getPosition(), 100, 110, 1e-4f);
    Vector2<float> position;
    sensor.getPositionTo(position);
    expectVector(position, 100, 110, 1e-4f);
    // The stored offset stays unturned; the turned one is kept apart, so repeated moves do not add
    // up rotations.
    EXPECT_EQ(sensor.getOffset(), Vector2<float>(10, 0));

    // The angle offset adds to the parent's angle.
    sensor.angleOffset = 15;
    // Writing the field alone does not turn the shape; the new angle, 90 plus 15, is set when the
    // sensor follows its parent.
    sensor.followParent();
    EXPECT_FLOAT_EQ(sensor.getAngle(), 105);

    // A copy keeps its parent, offset and angle offset.
    std::unique_ptr<Sensor> copy(sensor.clone());
    EXPECT_EQ(copy->getParent(), &parent);
    EXPECT_EQ(copy->getOffset(), Vector2<float>(10, 0));
    EXPECT_FLOAT_EQ(copy->angleOffset, 15);
    // The offset is turned by the parent's 90 degrees and not by the sensor's 105, which would
    // give about (97.4, 109.7).
    expectVector(copy->getPosition(), 100, 110, 1e-4f);
}

TEST(SensorBody, WithoutParentItStaysWhereItsOwnerPutsIt)
{
    AttachedSensor sensor(bodytest::box(4, 4, 50, 60), nullptr, Vector2<float>(10, 5));
    // Neither call may change anything without a parent, so the center stays at (50, 60) and the
    // offset is added unturned, giving (60, 65).
    sensor.move(1);
    sensor.followParent();
    expectCenter(sensor, 50, 60, 4);
    EXPECT_EQ(sensor.getPosition(), Vector2<float>(60, 65));
    EXPECT_EQ(sensor.getRotatedOffset(), Vector2<float>(10, 5));

    // This places the center; the position read back still has the offset on top.
    sensor.setPosition(Vector2<float>(0, 0), true);
    EXPECT_EQ(sensor.getPosition(), Vector2<float>(10, 5));

    // Without shape it writes no position.
    Sensor bare;
    // Filled with values other than zero, so that an unwanted write would show.
    Vector2<float> untouched(1, 2);
    bare.getPositionTo(untouched);
    EXPECT_EQ(untouched, Vector2<float>(1, 2));
}

TEST(SensorBody, TheAngleOffsetFollowsTheShape)
{
    auto* turned = bodytest::box(4, 4, 0, 0);
    turned->setAngle(30);
    Sensor sensor(turned);
    EXPECT_FLOAT_EQ(sensor.angleOffset, 30);

    auto* more = bodytest::box(4, 4, 0, 0);
    more->setAngle(45);
    // The offset is replaced by the new shape's angle: 45, not 30 plus 45.
    sensor.setBoundingShape(more);
    EXPECT_FLOAT_EQ(sensor.angleOffset, 45);
}

TEST(SensorBody, StaticUntilToldOtherwise)
{
    Sensor sensor(new kinra::BoundingCircle(3));
    EXPECT_TRUE(sensor.isSensor());
    EXPECT_EQ(sensor.getType(), 4);
    EXPECT_FLOAT_EQ(sensor.getRadius(), 3);
    EXPECT_TRUE(sensor.isStatic());
    // Unlike a collider, a sensor accepts this change, and its copy takes it over.
    sensor.setStatic(false);
    EXPECT_FALSE(sensor.isStatic());
    std::unique_ptr<Sensor> copy(sensor.clone());
    EXPECT_FALSE(copy->isStatic());
}

class SensorText : public bodytest::BodyScriptTest
{
};

TEST_F(SensorText, TheOffsetLineIsWrittenOnlyWhenItMatters)
{
    // An offset of 0.005 counts as none, and a sensor without a shape prints no shape block.
    AttachedSensor sensor(nullptr, nullptr, Vector2<float>(0.005f, 0));
    sensor.setPhysicObjectId(4);
    EXPECT_EQ(bodytest::printed(sensor), "\t\t\t\t\tSensor\n"
                                         "\t\t\t\t\t{\n"
                                         "physicObjectId 4\n"
                                         "\t\t\t\t\t\tisActive 1\n"
                                         "\t\t\t\t\t}\n");
    // The large component is negative and the other is 0, so the decision has to look at the
    // magnitude and at both components.
    AttachedSensor offset(nullptr, nullptr, Vector2<float>(0, -12.5f));
    offset.setPhysicObjectId(4);
    EXPECT_EQ(bodytest::printed(offset), "\t\t\t\t\tSensor\n"
                                         "\t\t\t\t\t{\n"
                                         "physicObjectId 4\n"
                                         "\t\t\t\t\t\tisActive 1\n"
                                         "\t\t\t\t\t\toffset { x 0 y -12.5 }\n"
                                         "\t\t\t\t\t}\n");
}

TEST_F(SensorText, RoundTripThroughTheLoader)
{
    auto* circle = new kinra::BoundingCircle(6);
    circle->getShape()->getCenter().x = -20;
    circle->getShape()->getCenter().y = 35;
    AttachedSensor sensor(circle, nullptr, Vector2<float>(3, -4));
    // Active is the default, so the inactive state proves that the value came from the text.
    sensor.setActive(false);

    std::unique_ptr<Sensor> loaded = roundTrip<Sensor>(sensor);
    ASSERT_NE(loaded, nullptr) << testsupport::ScriptFixture::messages();
    EXPECT_EQ(testsupport::ScriptFixture::messages(), "");
    EXPECT_EQ(loaded->getPhysicObjectId(), sensor.getPhysicObjectId());
    EXPECT_FALSE(loaded->isActive());
    EXPECT_EQ(loaded->getShapeKind(), 2);
    EXPECT_FLOAT_EQ(loaded->getRadius(), 6);
    EXPECT_EQ(loaded->getOffset(), Vector2<float>(3, -4));
    // Center (-20, 35) plus offset (3, -4). Both have to survive separately, or this sum or the
    // offset above would be wrong.
    EXPECT_EQ(loaded->getPosition(), Vector2<float>(-17, 31));
    EXPECT_EQ(loaded->getParent(), nullptr);
    EXPECT_EQ(bodytest::printed(*loaded), bodytest::printed(sensor));
}
