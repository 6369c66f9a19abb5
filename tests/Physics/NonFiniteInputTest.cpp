// Values that are not finite numbers, through the public setters of PhysicManager, PhysicObject and
// DynamicObject, the handed-out pointers and the step: refused where they can be, never spread to other bodies.

#include "support/WorldTestSupport.h"

#include "Physics/detail/FiniteInput.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

using kinra::DynamicObject;
using kinra::PhysicManager;
using worldtest::Vec;

// NaN compares unequal even to itself, so an equality check on the saved state also fails if a NaN
// has got into it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool finite(const Vec& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

struct PoisonCase
{
    const char* name;
    /// Feeds value to the world or to the poisoned body.
    std::function<void(PhysicManager& world, DynamicObject& body, float value)> feed;
    /// Whether the input is refused (counted, the body keeps its state); false for the pointer paths, where the
    /// body itself does become non-finite.
    bool refused;
};

// The parameter pairs one way of feeding a value with one bad value, so each combination runs on a
// freshly built world.
class NonFiniteInputTest : public worldtest::WorldFixture,
                           public testing::WithParamInterface<std::tuple<PoisonCase, float>>
{
protected:
    /// Twenty boxes side by side on a floor, all touching, gravity on; the tenth is returned.
    DynamicObject* buildRow()
    {
        world->setGravity(Vec(0, 5300));
        group(2)->addObject(worldtest::colliderBody(worldtest::boxShape(2000, 20), Vec(0, 20)));
        kinra::PhysicGroup* boxes = group(1);
        // The boxes share one group, so both self flags are on to let neighbours act on each
        // other. That contact is the path along which a bad value could spread.
        boxes->setSelfTesting(true);
        boxes->setSelfColliding(true);
        boxes->addInteractingGroup(2, true);
        DynamicObject* poisoned = nullptr;
        for (int i = 0; i < 20; ++i)
        {
            // Centres run from x -200 to 180 in steps of 20, the box width, so neighbours start
            // edge to edge. Speeds cycle through -40, 0 and 40, which drives some neighbours
            // together: box 8 moves right at 40 into box 9, which moves left at 40.
            DynamicObject* body =
                worldtest::dynamicBody(worldtest::boxShape(20, 20), Vec(-200.0f + 20.0f * static_cast<float>(i), 0),
                                       Vec(static_cast<float>(i % 3) * 40.0f - 40.0f, 0));
            body->gravityEnabled = true;
            body->setMaxSpeed(4000);
            body->setApplySupportReaction(true);
            boxes->addObject(body);
            // The group owns the body. This list just remembers the pointers for the checks after
            // the steps.
            bodies.push_back(body);
            // Index 9 lies inside the row, so the poisoned box has a neighbour on both sides.
            if (i == 9)
                poisoned = body;
        }
        return poisoned;
    }

    std::vector<DynamicObject*> bodies;
};

TEST_P(NonFiniteInputTest, IsRefusedOrStaysWithItsBody)
{
    const PoisonCase& poison = std::get<0>(GetParam());
    const float value = std::get<1>(GetParam());
    DynamicObject* target = buildRow();
    // Five steps let contacts and support build up first, so the value arrives in a world already
    // at work.
    for (int i = 0; i < 5; ++i)
        world->step(1.0f / 40);

    const Vec positionBefore = target->getPosition();
    const Vec velocityBefore = target->getLinearVelocity();
    const float maxSpeedBefore = target->maxSpeed;
    // Multiplying direction by strength makes a change in either one visible in a single
    // comparison.
    const Vec gravityBefore = world->getGravityDirection() * world->getGravityStrength();
    // The counter is not tied to this world, so the test compares it with an earlier reading
    // instead of expecting a fixed number.
    const std::uint64_t refusalsBefore = kinra::detail::FiniteInput::refusals();
    poison.feed(*world, *target, value);

    if (poison.refused)
    {
        EXPECT_GT(kinra::detail::FiniteInput::refusals(), refusalsBefore) << poison.name;
        EXPECT_EQ(target->getPosition(), positionBefore) << poison.name;
        EXPECT_EQ(target->getLinearVelocity(), velocityBefore) << poison.name;
        EXPECT_EQ(target->maxSpeed, maxSpeedBefore) << poison.name;
        EXPECT_EQ(world->getGravityDirection() * world->getGravityStrength(), gravityBefore) << poison.name;
    }

    // Forty steps of 1/40 make one simulated second, time for a bad value to pass from box to box
    // through contacts.
    for (int i = 0; i < 40; ++i)
        world->step(1.0f / 40);
    for (const DynamicObject* body : bodies)
    {
        // With the pointer paths the poisoned box may stay non-finite, but the other nineteen must
        // not.
        if (body == target && !poison.refused)
            continue;
        EXPECT_TRUE(finite(body->getPosition())) << poison.name << ": body " << body->getPhysicObjectId();
        EXPECT_TRUE(finite(body->getLinearVelocity())) << poison.name << ": body " << body->getPhysicObjectId();
    }
}

// Where a vector is fed, one component is bad and the other finite, so a check that looked at a
// single coordinate would miss some cases. The last two entries write through a pointer, which no
// setter can refuse.
const PoisonCase kPoisonCases[] = {
    {"setGravity x", [](PhysicManager& world, DynamicObject&, float v) { world.setGravity(Vec(v, 5300)); }, true},
    {"setGravity y", [](PhysicManager& world, DynamicObject&, float v) { world.setGravity(Vec(0, v)); }, true},
    {"step", [](PhysicManager& world, DynamicObject&, float v) { world.step(v); }, true},
    {"setLinearVelocity", [](PhysicManager&, DynamicObject& body, float v) { body.setLinearVelocity(Vec(v, 0)); },
     true},
    {"setAngularVelocity", [](PhysicManager&, DynamicObject& body, float v) { body.setAngularVelocity(v, true); },
     true},
    {"setMaxSpeed", [](PhysicManager&, DynamicObject& body, float v) { body.setMaxSpeed(v); }, true},
    {"setPosition", [](PhysicManager&, DynamicObject& body, float v) { body.setPosition(Vec(0, v), true); }, true},
    {"translate", [](PhysicManager&, DynamicObject& body, float v) { body.translate(Vec(v, 0)); }, true},
    {"addForce", [](PhysicManager&, DynamicObject& body, float v) { body.addForce(Vec(0, v)); }, true},
    {"addForceAtPoint",
     [](PhysicManager&, DynamicObject& body, float v) { body.addForceAtPoint(Vec(v, 0), Vec(0, 1)); }, true},
    {"velocity through getLinearVelocityRef",
     [](PhysicManager&, DynamicObject& body, float v) { body.getLinearVelocityRef()->x = v; }, false},
    {"centre through getCenter", [](PhysicManager&, DynamicObject& body, float v) { body.getCenter()->y = v; }, false},
};

INSTANTIATE_TEST_SUITE_P(EveryPath, NonFiniteInputTest,
                         testing::Combine(testing::ValuesIn(kPoisonCases), testing::Values(kNaN, kInf, -kInf)),
                         [](const testing::TestParamInfo<std::tuple<PoisonCase, float>>& info)
                         {
                             std::string name = std::get<0>(info.param).name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "setGravity x" with NaN becomes "setGravity_x_NaN".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             const float v = std::get<1>(info.param);
                             // NaN has to be asked for first: NaN > 0 is false, so it would be
                             // labelled _MinusInf and clash with the real one.
                             return name + (std::isnan(v) ? "_NaN" : v > 0 ? "_PlusInf" : "_MinusInf");
                         });

TEST(NonFiniteInput, AnInfiniteVelocityIsRefusedNotTurnedIntoNaN)
{
    DynamicObject body(worldtest::boxShape(10, 10));
    // The speed of (30, 40) is 50, below the limit of 100, so it is stored unchanged. Scaling an
    // infinite speed down to the limit would divide infinity by infinity and give NaN.
    body.setMaxSpeed(100);
    body.setLinearVelocity(Vec(30, 40));
    body.setLinearVelocity(Vec(kInf, 0));
    EXPECT_EQ(body.getLinearVelocity(), Vec(30, 40));
}

} // namespace
