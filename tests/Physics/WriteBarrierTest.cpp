// WriteBarrier and the group pair walk that relies on it: a contact callback that changes another body, through
// any public path, is seen by the rows tested after it in the same step.

#include "support/WorldTestSupport.h"

#include "Physics/Convex.h"
#include "Physics/GeomShape.h"
#include "Physics/detail/WriteBarrier.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using kinra::ColliderObject;
using kinra::DynamicObject;
using kinra::PhysicObject;
using worldtest::Vec;

/// Runs an action on its first contact call, and records every call as "self>other".
class ActingListener : public kinra::CollisionListener
{
public:
    void onContact(PhysicObject* self, PhysicObject* other, int) override
    {
        calls.push_back(self->getName() + ">" + other->getName());
        if (action)
        {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }

    std::function<void()> action;
    std::vector<std::string> calls;
};

struct WriteCase
{
    const char* name;
    /// Prepares the moved collider before the step (a pointer taken then, say) and returns the action the first
    /// probe's callback runs on it.
    std::function<std::function<void()>(ColliderObject& target)> prepare;
    /// Where the target starts.
    Vec start;
    /// Whether the second probe touches the target after the action.
    bool touchesAfter;
};

class WriteBarrierTest : public worldtest::WorldFixture, public testing::WithParamInterface<WriteCase>
{
};

TEST_P(WriteBarrierTest, ACallbackWriteIsSeenByTheRowsAfterIt)
{
    const WriteCase& param = GetParam();
    // Probes (contact only) in group 1 list the colliders of group 2. The first probe touches a collider; its
    // callback changes the target, which decides whether the second probe touches it.
    group(1)->addInteractingGroup(2, false);
    ActingListener listener;
    auto* first = new kinra::Sensor(worldtest::boxShape(20, 20));
    first->setPosition(Vec(0, 0), false);
    auto* second = new kinra::Sensor(worldtest::boxShape(20, 20));
    second->setPosition(Vec(500, 0), false);
    first->setName("first");
    second->setName("second");
    first->setCollisionListener(&listener);
    second->setCollisionListener(&listener);
    group(1)->addObject(first);
    group(1)->addObject(second);

    ColliderObject* floor = worldtest::colliderBody(worldtest::boxShape(20, 20), Vec(0, 0));
    floor->setName("floor");
    group(2)->addObject(floor);
    ColliderObject* target = worldtest::colliderBody(worldtest::boxShape(20, 20), param.start);
    target->setName("target");
    group(2)->addObject(target);
    // Bystanders, so that the walk has an index worth keeping.
    for (int i = 0; i < 20; ++i)
    {
        ColliderObject* other = worldtest::colliderBody(worldtest::boxShape(20, 20), Vec(-3000.0f - 40.0f * i, 0));
        other->setName("other");
        group(2)->addObject(other);
    }

    listener.action = param.prepare(*target);
    world->step(1.0f / 40);

    const bool touched =
        std::find(listener.calls.begin(), listener.calls.end(), "second>target") != listener.calls.end();
    EXPECT_EQ(touched, param.touchesAfter) << param.name;
    EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), "first>floor"), listener.calls.end());
}

const Vec kFar(1000, 0);
const Vec kOnSecond(500, 0);

INSTANTIATE_TEST_SUITE_P(
    EveryPublicPath, WriteBarrierTest,
    testing::Values(
        WriteCase{"setPosition",
                  [](ColliderObject& target) { return [&target] { target.setPosition(kOnSecond, false); }; }, kFar,
                  true},
        WriteCase{"translate", [](ColliderObject& target) { return [&target] { target.translate(Vec(-500, 0)); }; },
                  kFar, true},
        WriteCase{"the shape's translate",
                  [](ColliderObject& target)
                  {
                      return [&target]
                      {
                          kinra::BoundingShape* shape = nullptr;
                          target.getBoundingShapeTo(shape);
                          shape->getShape()->translate(Vec(-500, 0));
                      };
                  },
                  kFar, true},
        WriteCase{"a centre pointer taken before the step",
                  [](ColliderObject& target)
                  {
                      kinra::PoundedPoint<float>* centre = target.getCenter();
                      return [centre] { centre->x = 500; };
                  },
                  kFar, true},
        WriteCase{"the shape's centre taken before the step",
                  [](ColliderObject& target)
                  {
                      kinra::BoundingShape* shape = nullptr;
                      target.getBoundingShapeTo(shape);
                      kinra::PoundedPoint<float>& centre = shape->getShape()->getCenter();
                      return [&centre] { centre.x = 500; };
                  },
                  kFar, true},
        WriteCase{"a larger shape",
                  [](ColliderObject& target)
                  { return [&target] { target.setBoundingShape(worldtest::boxShape(1000, 20)); }; },
                  kFar, true},
        WriteCase{"setActive (false)", [](ColliderObject& target) { return [&target] { target.setActive(false); }; },
                  kOnSecond, false},
        WriteCase{"nothing written", [](ColliderObject&) { return [] {}; }, kFar, false}),
    [](const testing::TestParamInfo<WriteCase>& info) { return "Case" + std::to_string(info.index); });

TEST(WriteBarrier, LibraryMutatorsCountAndMutableGettersEscape)
{
    ColliderObject body(worldtest::boxShape(20, 20));
    const std::uint64_t before = kinra::detail::WriteBarrier::count();
    body.setPosition(Vec(3, 4), false);
    EXPECT_GT(kinra::detail::WriteBarrier::count(), before);
    EXPECT_FALSE(body.isEscaped());

    // Reading through the const getters hands nothing out.
    Vec position(0, 0);
    body.getPositionTo(position);
    EXPECT_FALSE(body.isEscaped());

    body.getCenter();
    EXPECT_TRUE(body.isEscaped());
    // A copy's storage was never handed out.
    std::unique_ptr<ColliderObject> copy(body.clone());
    EXPECT_FALSE(copy->isEscaped());

    // The point list of a polygon, or one of its points, escapes the shape and so the body.
    ColliderObject polygon(worldtest::boxShape(20, 20));
    kinra::BoundingShape* shape = nullptr;
    polygon.getBoundingShapeTo(shape);
    auto& convex = dynamic_cast<kinra::Convex<float>&>(*shape->getShape());
    std::as_const(convex).getPoints();
    EXPECT_FALSE(polygon.isEscaped());
    convex.getPoint(0);
    EXPECT_TRUE(polygon.isEscaped());

    DynamicObject moving(worldtest::boxShape(20, 20));
    moving.getLinearVelocityRef();
    EXPECT_TRUE(moving.isEscaped());
}

} // namespace
