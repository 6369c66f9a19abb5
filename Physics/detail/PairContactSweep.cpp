#include "Physics/detail/PairContactSweep.h"

#include "Physics/BoundingShape.h"
#include "Physics/PhysicObject.h"
#include "Physics/PoundedPoint.h"
#include "Physics/detail/IntersectionCircleCircle.h"
#include "Physics/detail/IntersectionConvexCircle.h"
#include "Physics/detail/IntersectionConvexConvex.h"
#include "Physics/detail/ShapeAccess.h"

namespace kinra
{

namespace
{

constexpr float kNearZero = 0.0001f;

bool nearZero(float value)
{
    return value > -kNearZero && value < kNearZero;
}

float squaredLength(const Vector2<float>& v)
{
    return v.x * v.x + v.y * v.y;
}

/// Moves a shape's centre by an offset for the duration of a test, then puts the very same centre back (an
/// addition and a subtraction would not always give it back).
class OffsetPlacement
{
public:
    OffsetPlacement(BoundingShape* shape, const Vector2<float>& offset)
    {
        if (offset.x == 0 && offset.y == 0)
            return;
        m_center = &detail::ShapeAccess::centre(*shape->getShape());
        m_saved = *m_center;
        m_center->x = m_saved.x + offset.x;
        m_center->y = m_saved.y + offset.y;
        m_center->pound = 1;
    }
    OffsetPlacement(const OffsetPlacement&) = delete;
    OffsetPlacement& operator=(const OffsetPlacement&) = delete;
    ~OffsetPlacement()
    {
        if (m_center)
            *m_center = m_saved;
    }

private:
    PoundedPoint<float>* m_center = nullptr;
    PoundedPoint<float> m_saved;
};

/// A polygon against a circle. The test's correction moves the circle out of the polygon.
bool testConvexCircle(PhysicObject* first, PhysicObject* second, BoundingShape* shapeFirst, BoundingShape* shapeSecond,
                      bool circleSecond, const Vector2<float>& velocityFirst, const Vector2<float>& velocitySecond,
                      float dt, float restingGap, CollisionEvent& event)
{
    IntersectionConvexCircle test;
    test.setRestingGap(restingGap);
    if (circleSecond)
        test.init(velocityFirst, velocitySecond, dt, shapeFirst, shapeSecond);
    else
        test.init(velocitySecond, velocityFirst, dt, shapeSecond, shapeFirst);
    if (!test.test() || !(test.getTimeOfImpact() <= dt))
        return false;

    // The test's normal points from the polygon towards the circle.
    const Vector2<float>& normal = test.getNormal();
    const Vector2<float>& circleOut = test.getCorrection();
    event.time = test.getTimeOfImpact();
    event.contactPoint = test.getContactPoint();
    if (circleSecond)
    {
        event.normalFirst = -normal;
        event.normalSecond = normal;
        // The polygon is pushed away from the circle unless it is the only static body: then the circle is
        // pushed out.
        event.correction = first->isStatic() && !second->isStatic() ? circleOut : -circleOut;
    }
    else
    {
        event.normalFirst = normal;
        event.normalSecond = -normal;
        // The circle is pushed out, unless it is static: then the polygon is pushed away.
        event.correction = first->isStatic() ? -circleOut : circleOut;
    }
    return true;
}

/// Two circles (or two shapes of the same kind other than polygons, taken by their radii).
bool testCircles(PhysicObject* first, PhysicObject* second, BoundingShape* shapeFirst, BoundingShape* shapeSecond,
                 const Vector2<float>& velocityFirst, const Vector2<float>& velocitySecond, float dt,
                 CollisionEvent& event)
{
    const Point<float> centerFirst = shapeFirst->getCenterPoint();
    const Point<float> centerSecond = shapeSecond->getCenterPoint();
    Vector2<float> between(centerSecond.x - centerFirst.x, centerSecond.y - centerFirst.y);
    const float radiusFirst = shapeFirst->getRadius();
    const float radiusSecond = shapeSecond->getRadius();

    Vector2<float> correction;
    if (nearZero(squaredLength(velocityFirst)) && nearZero(squaredLength(velocitySecond)))
    {
        // Both at rest: only circles that overlap now meet.
        const float reach = radiusFirst + radiusSecond;
        if (!(squaredLength(between) < reach * reach))
            return false;
        Vector2<float> direction = between;
        const float distance = direction.normalize();
        event.time = 0;
        event.normalFirst = -direction;
        event.normalSecond = direction;
        correction = direction * (distance - radiusFirst - radiusSecond);
        event.contactPoint = Vector2<float>(centerFirst.x, centerFirst.y) + direction * radiusFirst;
    }
    else
    {
        const float reach = radiusFirst + radiusSecond + dt * first->getMaxSpeed() + dt * second->getMaxSpeed();
        if (!(squaredLength(between) < reach * reach))
            return false;
        IntersectionCircleCircle test;
        test.init(velocityFirst, velocitySecond, dt, shapeFirst, shapeSecond);
        if (!test.test() || !(test.getTimeOfImpact() <= dt))
            return false;
        event.time = test.getTimeOfImpact();
        event.normalFirst = -test.getNormal();
        event.normalSecond = test.getNormal();
        correction = test.getCorrection();
        event.contactPoint = test.getContactPoint();
    }
    // The correction pushes the first circle away from the second; when only the first is static the second
    // is pushed instead, away from the first.
    event.correction = first->isStatic() && !second->isStatic() ? -correction : correction;
    return true;
}

bool testConvexes(PhysicObject* first, PhysicObject* second, BoundingShape* shapeFirst, BoundingShape* shapeSecond,
                  const Vector2<float>& velocityFirst, const Vector2<float>& velocitySecond, float dt, float restingGap,
                  CollisionEvent& event)
{
    IntersectionConvexConvex test;
    test.setRestingGap(restingGap);
    test.init(velocityFirst, velocitySecond, dt, shapeFirst, shapeSecond);
    if (!test.test() || !(test.getTimeOfImpact() <= dt))
        return false;
    event.time = test.getTimeOfImpact();
    event.normalFirst = test.getNormalFirst();
    event.normalSecond = test.getNormalSecond();
    event.contactPoint = test.getContactPoint();
    // As for circles: the first polygon's push, or the second's when only the first is static.
    const Vector2<float>& correction = test.getCorrection();
    event.correction = first->isStatic() && !second->isStatic() ? -correction : correction;
    return true;
}

} // namespace

bool PairContactSweep::run(PhysicObject* first, PhysicObject* second, int kindFirst, int kindSecond,
                           const Vector2<float>& offsetFirst, const Vector2<float>& offsetSecond, float dt,
                           float restingGap, CollisionEvent& event)
{
    BoundingShape* shapeFirst = nullptr;
    BoundingShape* shapeSecond = nullptr;
    first->getBoundingShapeTo(shapeFirst);
    second->getBoundingShapeTo(shapeSecond);
    // A bounding shape without geometric shape is no shape to test.
    if (!shapeFirst || !shapeSecond || !shapeFirst->getShape() || !shapeSecond->getShape())
        return false;

    Vector2<float> velocityFirst(0, 0);
    Vector2<float> velocitySecond(0, 0);
    first->getLinearVelocityTo(velocityFirst);
    second->getLinearVelocityTo(velocitySecond);

    event = CollisionEvent();
    event.first = first;
    event.second = second;
    event.time = dt;

    const OffsetPlacement placeFirst(shapeFirst, offsetFirst);
    const OffsetPlacement placeSecond(shapeSecond, offsetSecond);
    if (kindFirst != kindSecond)
        return testConvexCircle(first, second, shapeFirst, shapeSecond, kindSecond != BoundingShape::CONVEX,
                                velocityFirst, velocitySecond, dt, restingGap, event);
    if (kindFirst != BoundingShape::CONVEX)
        return testCircles(first, second, shapeFirst, shapeSecond, velocityFirst, velocitySecond, dt, event);
    return testConvexes(first, second, shapeFirst, shapeSecond, velocityFirst, velocitySecond, dt, restingGap, event);
}

} // namespace kinra
