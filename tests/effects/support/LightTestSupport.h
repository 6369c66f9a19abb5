/*
 * Builds small scenes of shadow casters for the light tests. The shape methods each make and place
 * a collision shape and pass it to add, which wraps it in a collider object, sets its shadow mode
 * and files it in the map under its id. The map holds plain pointers to bodies that the vector
 * owns, so the scene must outlive every use of map().
 */
#ifndef TESTS_EFFECTS_SUPPORT_LIGHTTESTSUPPORT_H
#define TESTS_EFFECTS_SUPPORT_LIGHTTESTSUPPORT_H

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/Point.h"
#include "Physics/Segment.h"
#include "effects/Light.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lighttest
{

using Vec = kinra::Vector2<float>;

/// Shadow casters owned by the scene, with the obstacle map the lights read.
class Obstacles
{
public:
    /// A w x h box centred on (x, y), turned by angle degrees.
    kinra::PhysicObject* box(float x, float y, float w, float h, int mode = 0, float angle = 0.f)
    {
        auto* shape = new kinra::BoundingConvex(w, h);
        shape->getShape()->getCenter().x = x;
        shape->getShape()->getCenter().y = y;
        shape->setAngle(angle);
        return add(shape, mode);
    }

    kinra::PhysicObject* circle(float x, float y, float radius, int mode = 0)
    {
        auto* shape = new kinra::BoundingCircle(radius);
        shape->getShape()->getCenter().x = x;
        shape->getShape()->getCenter().y = y;
        return add(shape, mode);
    }

    kinra::PhysicObject* segment(float x0, float y0, float x1, float y1)
    {
        auto* shape =
            new kinra::BoundingConvex(kinra::Segment<float>(kinra::Point<float>(x0, y0), kinra::Point<float>(x1, y1)));
        return add(shape, 0);
    }

    const ombel::Light::ObstacleMap& map() const { return m_map; }

private:
    kinra::PhysicObject* add(kinra::BoundingShape* shape, int mode)
    {
        m_bodies.push_back(std::make_unique<kinra::ColliderObject>(shape));
        kinra::PhysicObject* body = m_bodies.back().get();
        body->shadowMode = mode;
        m_map[body->getPhysicObjectId()] = body;
        return body;
    }

    // Growing this vector moves the owning pointers and not the bodies, so the addresses stored in
    // m_map stay valid.
    std::vector<std::unique_ptr<kinra::PhysicObject>> m_bodies;
    ombel::Light::ObstacleMap m_map;
};

} // namespace lighttest

#endif
