// PhysicManager's support reaction: a body dropped on a slope must stay where it lands, whatever the slope
// the support threshold holds and the height it falls from.

#include "support/WorldTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

using kinra::DynamicObject;
using worldtest::Vec;

struct SlopeCase
{
    bool circle;
    float degrees;
    float height;
};

class SlopeLandingTest : public worldtest::WorldFixture, public testing::WithParamInterface<SlopeCase>
{
};

/// The distance of point from the line through origin along direction.
float along(const Vec& point, const Vec& direction)
{
    return point.x * direction.x + point.y * direction.y;
}

TEST_P(SlopeLandingTest, StaysWhereItLands)
{
    const SlopeCase& param = GetParam();
    constexpr float kDt = 1.0f / 40;
    world->setGravity(Vec(0, 5300));
    // A slab 4000 px long and 40 px thick whose top face goes through the origin, rising to the left.
    const float radians = param.degrees * 3.14159265f / 180;
    const Vec down(std::cos(radians), std::sin(radians));
    const Vec out(down.y, -down.x);
    const float half = 2000;
    std::vector<Vec> slab = {down * -half, down * half, down * half - out * 40, down * -half - out * 40};
    auto* slope = worldtest::colliderBody(worldtest::polygonShape(slab), Vec(0, 0));
    slope->bouncingCoef = 0;
    group(2)->addObject(slope);
    group(1)->addInteractingGroup(2, true);

    // The body's lowest point starts height above the slope's top face at the origin.
    kinra::BoundingShape* shape =
        param.circle ? static_cast<kinra::BoundingShape*>(new kinra::BoundingCircle(30)) : worldtest::boxShape(60, 60);
    const float lowest = param.circle ? 30.0f : 30.0f + 30.0f * std::tan(radians);
    DynamicObject* body = worldtest::dynamicBody(shape, Vec(0, -param.height - lowest));
    body->maxSpeed = 4000;
    body->bouncingCoef = 0;
    body->linearDamping = 0.25f;
    body->gravityEnabled = true;
    body->setApplySupportReaction(true);
    body->setEnvironmentResistance(0.1f);
    group(1)->addObject(body);

    // Once touching, the body has its supporting contact in every step. The landing ends when a step moves it
    // by less than 0.05 px; from there it must stay.
    int step = 0;
    for (; step < 400 && body->getContactCount() == 0; ++step)
        world->step(kDt);
    ASSERT_LT(step, 400) << "never landed";
    Vec before = body->getPosition();
    const Vec touched = before;
    // What the body keeps along the slope from its fall; without friction at the touch it slides on that alone.
    const float keptSpeed = std::fabs(along(body->getLinearVelocity(), down));
    for (; step < 800; ++step)
    {
        world->step(kDt);
        const Vec moved = body->getPosition() - before;
        before = body->getPosition();
        ASSERT_NE(body->getContactCount(), 0u) << "no supporting contact after step " << step;
        if (moved.x * moved.x + moved.y * moved.y < 0.05f * 0.05f)
            break;
    }
    ASSERT_LT(step, 800) << "still sliding";
    const Vec landed = body->getPosition();
    // The speed kept runs out under the environment resistance and the support's drag within about 0.18 s of
    // travel at that speed; gravity acting without support made it slide 0.5 to 2.5 s of it.
    EXPECT_LT(std::fabs(along(landed - touched, down)), 0.2f * keptSpeed + 0.1f);
    float farthest = 0;
    for (int i = 0; i < 400; ++i)
    {
        world->step(kDt);
        const Vec position = body->getPosition();
        farthest = std::max(farthest, std::fabs(along(position - landed, down)));
        ASSERT_GT(along(position, out), 0.0f) << "sank into the slope after step " << i;
    }
    EXPECT_LT(farthest, 1.0f);
}

class RestingGapTest : public worldtest::WorldFixture
{
};

// The gap the back-off leaves counts as touching only while the bodies stay within it: a body leaving the ground
// has no contact, so nothing holds it.
TEST_F(RestingGapTest, ABodyLeavingTheGroundHasNoContact)
{
    constexpr float kDt = 1.0f / 40;
    world->setGravity(Vec(0, 5300));
    auto* ground = worldtest::colliderBody(worldtest::boxShape(2000, 40), Vec(0, 20));
    ground->bouncingCoef = 0;
    group(2)->addObject(ground);
    group(1)->addInteractingGroup(2, true);
    DynamicObject* body = worldtest::dynamicBody(worldtest::boxShape(60, 60), Vec(0, -30.2f));
    body->gravityEnabled = true;
    body->bouncingCoef = 0;
    body->setApplySupportReaction(true);
    group(1)->addObject(body);

    world->step(kDt);
    ASSERT_NE(body->getContactCount(), 0u) << "resting 0.2 px above the ground";
    body->setLinearVelocity(Vec(0, -400));
    world->step(kDt);
    EXPECT_EQ(body->getContactCount(), 0u);
    EXPECT_LT(body->getPosition().y, -35.0f);
}

std::vector<SlopeCase> slopeCases()
{
    std::vector<SlopeCase> cases;
    for (const bool circle : {false, true})
        for (const float degrees : {5.0f, 10.0f, 15.0f, 20.0f, 25.0f})
            for (const float height : {0.5f, 5.0f, 40.0f, 160.0f})
                cases.push_back({circle, degrees, height});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AnglesShapesAndHeights, SlopeLandingTest, testing::ValuesIn(slopeCases()),
                         [](const testing::TestParamInfo<SlopeCase>& info)
                         {
                             const SlopeCase& c = info.param;
                             return std::string(c.circle ? "Circle" : "Box") + "_" +
                                    std::to_string(static_cast<int>(c.degrees)) + "deg_" +
                                    std::to_string(static_cast<int>(c.height * 10)) + "tenthsPx";
                         });

} // namespace
