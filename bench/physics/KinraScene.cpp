/*
 * Builds the same scene in kinra's physics manager and steps it. The manager is a singleton that
 * the constructor replaces and the destructor destroys, so two scenes must not be alive at once.
 * Groups come first, then the grid, then the objects, with the moving bodies before the sensors
 * they may carry. Contacts are counted in two ways: through the owners' callbacks, whose totals
 * are shared by the whole file, and from the contacts the bodies record in each step.
 */
#include "bench/physics/KinraScene.h"

#include "bench/physics/AttachedSensor.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/Convex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Segment.h"
#include "Physics/Sensor.h"

#include <cmath>

namespace physicsbench
{

namespace
{

constexpr float kStep = 1.0f / 40;

/// Contacts reported to the bodies since the scene was built: each reported pair calls both bodies.
struct CallbackCounts
{
    long long calls = 0;
    long long sensorCalls = 0;
};

// Kept outside the class because the callback is a plain function with no scene to write to; a new
// scene resets the counts but leaves the observer set.
CallbackCounts callbackCounts;
KinraScene::CallbackObserver callbackObserver = nullptr;

/// The owners' contact callback: counts, and looks at what was touched, as game callbacks do.
int onContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    ++callbackCounts.calls;
    if (self->isSensor() || other->isSensor())
        ++callbackCounts.sensorCalls;
    // The observer sees each call, so a pair reported to both owners reaches it twice, with the
    // roles swapped.
    if (callbackObserver != nullptr)
        callbackObserver(self, other);
    return other->physicGroupId;
}

kinra::Vector2<float> toVector(const Vec& v)
{
    return kinra::Vector2<float>(v.x, v.y);
}

kinra::BoundingShape* makeShape(const ShapeDef& shape)
{
    switch (shape.kind)
    {
        case ShapeDef::Kind::Box:
            // The description holds half sizes, the shape takes full ones: half width 16 becomes
            // width 32.
            return new kinra::BoundingConvex(2 * shape.halfWidth, 2 * shape.halfHeight);
        case ShapeDef::Kind::Circle:
            return new kinra::BoundingCircle(shape.radius);
        case ShapeDef::Kind::Segment:
            return new kinra::BoundingConvex(
                kinra::Segment<float>(kinra::Point<float>(shape.points[0].x, shape.points[0].y),
                                      kinra::Point<float>(shape.points[1].x, shape.points[1].y)));
        case ShapeDef::Kind::Polygon:
        default:
        {
            std::vector<kinra::Point<float>> points;
            for (const Vec& p : shape.points)
                points.emplace_back(p.x, p.y);
            return new kinra::BoundingConvex(kinra::Convex<float>(points));
        }
    }
}

// Takes the side reaching further from the origin and doubles its cells, so the count is even.
// From -100 to 450 with cells of 64, 450 / 64 = 7.03 rounds up to 8, giving 16 cells. The cell
// size must be above 0.
int cellsAcross(float low, float high, float cell)
{
    // The grid is centred on the origin.
    const float reach = std::max(std::fabs(low), std::fabs(high));
    return 2 * static_cast<int>(std::ceil(reach / cell));
}

} // namespace

KinraScene::KinraScene(const SceneDescription& scene, BroadPhase broadPhase, bool counting)
    : m_scene(scene), m_counting(counting)
{
    // Destroyed first, so that getInstance gives a world with nothing left from an earlier scene.
    kinra::PhysicManager::destroyInstance();
    m_world = kinra::PhysicManager::getInstance();
    // A new world skips its first step.
    if (m_world->isPaused())
        m_world->step(0);
    m_world->setGravity(toVector(scene.gravity));
    callbackCounts = CallbackCounts();

    const bool grid = broadPhase == BroadPhase::Grid;
    // The grid run has its own group list, which must hold every group the scene's objects name,
    // since each object looks its group up when added.
    for (const GroupDef& def : grid ? scene.gridGroups : scene.groups)
    {
        kinra::PhysicGroup* group = m_world->createGroup(def.id);
        group->setSelfTesting(def.selfTesting);
        group->setSelfColliding(def.selfColliding);
        for (const auto& [other, colliding] : def.interacting)
            group->addInteractingGroup(other, colliding);
    }
    if (grid)
    {
        const kinra::Vector2<int> size(cellsAcross(scene.extentMin.x, scene.extentMax.x, scene.cellSize),
                                       cellsAcross(scene.extentMin.y, scene.extentMax.y, scene.cellSize));
        m_world->getGrid().build(size, kinra::Vector2<float>(scene.cellSize, scene.cellSize));
    }

    // Each body is placed before it joins its group, which files it in the grid.
    for (const ColliderDef& def : scene.colliders)
    {
        auto* collider = new kinra::ColliderObject(makeShape(def.shape));
        collider->bouncingCoef = 0;
        collider->setPosition(toVector(def.position), false);
        // Colliders and bodies get the callback only when counting, while sensors always have it,
        // so an uncounted run still pays for sensor callbacks alone.
        if (counting)
            collider->collisionCallback = &onContact;
        addToGroup(collider, def.group);
    }
    for (const BodyDef& def : scene.bodies)
    {
        auto* body = new kinra::DynamicObject(makeShape(def.shape));
        body->setPosition(toVector(def.position), false);
        body->maxSpeed = def.maxSpeed;
        body->bouncingCoef = 0;
        body->linearDamping = def.linearDamping;
        body->gravityEnabled = def.gravity;
        body->setApplySupportReaction(def.supportReaction);
        body->setEnvironmentResistance(def.environmentResistance);
        body->setLinearVelocity(toVector(def.velocity));
        if (counting)
            body->collisionCallback = &onContact;
        addToGroup(body, def.group);
        // A sensor's parent is an index into this list, so it must follow the order of
        // scene.bodies.
        m_bodies.push_back(body);
    }
    for (const SensorDef& def : scene.sensors)
    {
        kinra::Sensor* sensor = nullptr;
        if (def.parent >= 0)
        {
            // No position is set in this branch: the prototype already stands on its parent.
            sensor = AttachedSensor::make(makeShape(def.shape), m_bodies[def.parent], toVector(def.offset));
        }
        else
        {
            sensor = new kinra::Sensor(makeShape(def.shape));
            sensor->setPosition(toVector(def.position), false);
        }
        sensor->collisionCallback = &onContact;
        addToGroup(sensor, def.group);
    }
}

void KinraScene::setCallbackObserver(CallbackObserver observer)
{
    callbackObserver = observer;
}

KinraScene::~KinraScene()
{
    kinra::PhysicManager::destroyInstance();
}

void KinraScene::addToGroup(kinra::PhysicObject* body, int group)
{
    // The id is also kept on the object, where onContact reads it.
    body->physicGroupId = group;
    m_world->getGroup(group)->addObject(body);
}

void KinraScene::step()
{
    m_world->step(kStep);
    if (!m_counting)
        return;
    // A pair of two moving bodies is recorded by both.
    for (const kinra::PhysicObject* body : m_bodies)
    {
        // Counts in halves: two bodies of one type each record their contact and add 1, while a
        // contact seen from one side, or with no other object, adds 2. Two bodies touching each
        // other, one of them also on a floor, give 1 + 1 + 2 = 4, which recordedContacts halves to
        // 2.
        for (const kinra::Contact& contact : body->getContacts())
            m_recordedContacts += contact.other != nullptr && contact.other->getType() == body->getType() ? 1 : 2;
    }
}

void KinraScene::positions(std::vector<Vec>& out) const
{
    out.clear();
    for (const kinra::PhysicObject* body : m_bodies)
    {
        const kinra::Vector2<float> p = body->getPosition();
        out.push_back({p.x, p.y});
    }
}

long long KinraScene::recordedContacts() const
{
    return m_recordedContacts / 2;
}

long long KinraScene::contactPairs() const
{
    // Halving is right only for a counting scene, where both owners of a pair have the callback.
    return callbackCounts.calls / 2;
}

long long KinraScene::sensorContactPairs() const
{
    return callbackCounts.sensorCalls / 2;
}

} // namespace physicsbench
