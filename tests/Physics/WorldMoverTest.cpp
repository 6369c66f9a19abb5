#include "Physics/detail/WorldMover.h"

#include "support/WorldTestSupport.h"

#include <vector>

namespace
{

using kinra::DynamicObject;
using kinra::PhysicObject;
using kinra::Sensor;
using worldtest::Vec;

bool samePlace(const PhysicObject& a, const PhysicObject& b)
{
    return a.getCenter()->x == b.getCenter()->x && a.getCenter()->y == b.getCenter()->y;
}

/// Makes a sensor of the library's own class that follows parent: the library gives parents only to copies.
Sensor* follower(kinra::BoundingShape* shape, PhysicObject* parent)
{
    class Attached : public Sensor
    {
    public:
        Attached(kinra::BoundingShape* shape, PhysicObject* parent) : Sensor(shape) { m_parent = parent; }
    };
    return new Sensor(Attached(shape, parent));
}

/// A carrier box moves right while the world moves up to an unrelated collision at 0.03, then a ball falling
/// onto the carrier's sensor hits it at 0.07 (the world moves again). When the ball's callback runs, the carrier's
/// sensors must be on it, as if they had followed it in every move.
class FollowerTest : public worldtest::WorldFixture
{
protected:
    static int checkFollower(PhysicObject*, PhysicObject*)
    {
        s_seen.push_back(samePlace(*s_sensor, *s_carrier));
        s_seen.push_back(samePlace(*s_bystander, *s_carrier));
        s_carrierX.push_back(s_carrier->getPosition().x);
        return 0;
    }

    static inline Sensor* s_sensor = nullptr;
    static inline Sensor* s_bystander = nullptr;
    static inline DynamicObject* s_carrier = nullptr;
    static inline std::vector<bool> s_seen;
    static inline std::vector<float> s_carrierX;
};

TEST_F(FollowerTest, AFollowerIsOnItsParentWhenACallbackLooksAtItAfterTheWorldMoved)
{
    DynamicObject* carrier = worldtest::dynamicBody(worldtest::boxShape(30, 30), Vec(0, 0), Vec(100, 0));
    group(1)->addObject(carrier);
    // Far away, a runner hits a wall at 0.03: the world moves up to it.
    group(6)->addObject(worldtest::dynamicBody(worldtest::boxShape(30, 30), Vec(1000, 0), Vec(100, 0)));
    group(6)->addInteractingGroup(2, true);
    group(2)->addObject(worldtest::colliderBody(worldtest::boxShape(10, 100), Vec(1023, 0)));

    Sensor* sensor = follower(worldtest::boxShape(10, 10), carrier);
    group(3)->addObject(sensor);
    group(3)->addInteractingGroup(4, true);
    DynamicObject* ball = worldtest::dynamicBody(new kinra::BoundingCircle(5), Vec(0, -38), Vec(0, 400));
    ball->collisionCallback = &FollowerTest::checkFollower;
    group(4)->addObject(ball);
    // Another sensor on the carrier, in no pair at all.
    Sensor* bystander = follower(worldtest::boxShape(4, 4), carrier);
    group(5)->addObject(bystander);
    s_sensor = sensor;
    s_bystander = bystander;
    s_carrier = carrier;
    s_seen.clear();
    s_carrierX.clear();

    world->step(0.1f);
    ASSERT_EQ(s_seen.size(), 2u);
    EXPECT_TRUE(s_seen[0]);
    EXPECT_TRUE(s_seen[1]);
    // The carrier had moved: the callback did not just see both at their start.
    EXPECT_GT(s_carrierX[0], 4.0f);
    EXPECT_TRUE(samePlace(*sensor, *carrier));
}

TEST_F(FollowerTest, FollowersAreOnTheirParentsAfterEveryStep)
{
    world->setGravity(Vec(0, 5300));
    std::vector<std::pair<Sensor*, DynamicObject*>> pairs;
    group(2)->addObject(worldtest::colliderBody(worldtest::boxShape(1000, 20), Vec(0, 100)));
    for (int i = 0; i < 5; ++i)
    {
        DynamicObject* carrier =
            worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(-200.0f + 90.0f * i, -20.0f * i), Vec(30, 0));
        carrier->gravityEnabled = true;
        group(1)->addObject(carrier);
        Sensor* sensor = follower(worldtest::boxShape(8, 8), carrier);
        group(3)->addObject(sensor);
        pairs.emplace_back(sensor, carrier);
    }
    group(1)->addInteractingGroup(2, true);
    group(3)->addInteractingGroup(2, false);
    for (int step = 0; step < 40; ++step)
    {
        world->step(1.0f / 40);
        for (const auto& [sensor, carrier] : pairs)
            ASSERT_TRUE(samePlace(*sensor, *carrier)) << "step " << step;
    }
}

} // namespace
