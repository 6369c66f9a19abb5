// PhysicManager's time-of-impact loop: a small fast body shot into the corner of a floor and a wall, turned by
// one of them, must not pass the other in the same step.

#include "support/WorldTestSupport.h"

#include <cmath>
#include <string>

namespace
{

using kinra::DynamicObject;
using worldtest::Vec;

struct CornerCase
{
    bool circle;
    float speed;
    /// Where in the first step the body reaches the corner (share of the step).
    float phase;
};

class CornerTunnellingTest : public worldtest::WorldFixture, public testing::WithParamInterface<CornerCase>
{
};

TEST_P(CornerTunnellingTest, NeverEndsBeyondTheWallOrTheFloor)
{
    const CornerCase& param = GetParam();
    constexpr float kDt = 1.0f / 40;
    world->setGravity(Vec(0, 5300));
    // The floor's top face lies on y = 0, the wall's left face on x = 0: the corner is the origin. The wall stands
    // on the floor, so a body's first path, which goes through the floor, never meets it.
    group(2)->addObject(worldtest::colliderBody(worldtest::boxShape(2000, 40), Vec(-980, 20)));
    group(2)->addObject(worldtest::colliderBody(worldtest::boxShape(40, 1000), Vec(20, -500)));
    group(1)->addInteractingGroup(2, true);

    kinra::BoundingShape* shape =
        param.circle ? static_cast<kinra::BoundingShape*>(new kinra::BoundingCircle(4)) : worldtest::boxShape(8, 8);
    const float along = param.speed / std::sqrt(2.0f);
    // It lands on the floor at phase of the first step, a fifth of a step's travel before the corner, and is
    // turned along the floor into the wall.
    const float start = -4 - param.phase * kDt * along;
    DynamicObject* body = worldtest::dynamicBody(shape, Vec(start - 0.2f * kDt * along, start), Vec(along, along));
    body->setMaxSpeed(30000);
    body->gravityEnabled = true;
    body->bouncingCoef = 0;
    group(1)->addObject(body);

    for (int i = 0; i < 8; ++i)
    {
        world->step(kDt);
        const Vec position = body->getPosition();
        ASSERT_LE(position.x, 0.0f) << "beyond the wall after step " << i;
        ASSERT_LE(position.y, 0.0f) << "below the floor after step " << i;
    }
}

std::vector<CornerCase> cornerCases()
{
    std::vector<CornerCase> cases;
    for (const bool circle : {false, true})
        for (const float speed : {1000.0f, 3000.0f, 6000.0f, 12000.0f, 20000.0f})
            for (const float phase : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
                cases.push_back({circle, speed, phase});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SpeedsShapesAndPhases, CornerTunnellingTest, testing::ValuesIn(cornerCases()),
                         [](const testing::TestParamInfo<CornerCase>& info)
                         {
                             const CornerCase& c = info.param;
                             return std::string(c.circle ? "Circle" : "Box") + "_" +
                                    std::to_string(static_cast<int>(c.speed)) + "pxs_phase" +
                                    std::to_string(static_cast<int>(c.phase * 10));
                         });

} // namespace
