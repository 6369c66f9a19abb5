/*
 * Turns a scene description into a Box2D world and advances it in fixed steps. The constructor
 * works in a needed order: filters first, then the fixed colliders on one static body, the moving
 * bodies, the sensors that may hang on them, and the masses last. The list of moving bodies keeps
 * the scene's order, which both the sensors' parent indices and the reported positions rely on.
 * Each step advances the world and then walks its contacts; sensor reports are made in every run,
 * the totals only when counting.
 */
#include "bench/physics/Box2DScene.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <map>

namespace physicsbench
{

namespace
{

constexpr float kStep = 1.0f / 40;
// Lengths, speeds and gravity all pass through this scale, because Box2D's tolerances suit bodies
// of about 0.1 to 10 metres; 100 pixels become 2 metres.
constexpr float kMetresPerPixel = 1.0f / 50;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

/// The per-step sensor report: looks at the other fixture's group, as the kinra scenes' callbacks do.
int reportContact(const b2Fixture* self, const b2Fixture* other)
{
    // The || binds before the ?:, so a sensor on either side yields the other fixture's category
    // bit.
    return self->IsSensor() || other->IsSensor() ? other->GetFilterData().categoryBits : 0;
}

b2Vec2 toMetres(const Vec& v)
{
    return b2Vec2(v.x * kMetresPerPixel, v.y * kMetresPerPixel);
}

b2Vec2 toMetres(const Vec& centre, const Vec& offset)
{
    return b2Vec2((centre.x + offset.x) * kMetresPerPixel, (centre.y + offset.y) * kMetresPerPixel);
}

/// Collision filter per group: one category bit each, and a mask of the groups it meets, both ways.
struct Filters
{
    std::map<int, std::uint16_t> category;
    std::map<int, std::uint16_t> mask;

    explicit Filters(const std::vector<GroupDef>& groups)
    {
        // The bit moves up once per group, so 16 groups fit; after that it is shifted out and a
        // further group would get category 0.
        std::uint16_t bit = 1;
        for (const GroupDef& group : groups)
        {
            category[group.id] = bit;
            mask[group.id] = 0;
            bit = static_cast<std::uint16_t>(bit << 1);
        }
        // A second pass, since a group may name one that stands later in the list and every
        // category must exist by then. With groups 3 and 7 getting bits 1 and 2, an entry for 7 in
        // group 3 sets mask 2 on group 3 and mask 1 on group 7.
        for (const GroupDef& group : groups)
        {
            if (group.selfTesting)
                mask[group.id] |= category[group.id];
            for (const auto& entry : group.interacting)
            {
                // Box2D lets two fixtures meet only if each one's mask holds the other's category,
                // so a one-way entry is written on both sides.
                mask[group.id] |= category[entry.first];
                mask[entry.first] |= category[group.id];
            }
        }
    }

    b2Filter of(int group) const
    {
        b2Filter filter;
        // at throws for a group the scene did not list.
        filter.categoryBits = category.at(group);
        filter.maskBits = mask.at(group);
        return filter;
    }
};

/// Adds a fixture of shape centred at centre (body coordinates, pixels) to body.
void addFixture(b2Body* body, const ShapeDef& shape, const Vec& centre, b2FixtureDef definition)
{
    // The shapes live outside the switch because the definition only points at one; CreateFixture
    // makes its own copy.
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    switch (shape.kind)
    {
        case ShapeDef::Kind::Box:
            polygon.SetAsBox(shape.halfWidth * kMetresPerPixel, shape.halfHeight * kMetresPerPixel, toMetres(centre),
                             0);
            definition.shape = &polygon;
            break;
        case ShapeDef::Kind::Circle:
            circle.m_radius = shape.radius * kMetresPerPixel;
            circle.m_p = toMetres(centre);
            definition.shape = &circle;
            break;
        case ShapeDef::Kind::Segment:
            edge.SetTwoSided(toMetres(centre, shape.points[0]), toMetres(centre, shape.points[1]));
            definition.shape = &edge;
            break;
        case ShapeDef::Kind::Polygon:
        {
            std::vector<b2Vec2> points;
            for (const Vec& p : shape.points)
                points.push_back(toMetres(centre, p));
            // Set builds the convex hull of the points and by default takes 3 to 8 of them.
            polygon.Set(points.data(), static_cast<int32>(points.size()));
            definition.shape = &polygon;
            break;
        }
    }
    body->CreateFixture(&definition);
}

} // namespace

Box2DScene::Box2DScene(const SceneDescription& scene, bool counting, bool sleeping)
    : m_world(std::make_unique<b2World>(toMetres(scene.gravity))), m_counting(counting)
{
    m_world->SetAllowSleeping(sleeping);
    m_world->SetContinuousPhysics(true);
    const Filters filters(scene.groups);

    b2BodyDef groundDefinition;
    groundDefinition.type = b2_staticBody;
    b2Body* ground = m_world->CreateBody(&groundDefinition);
    for (const ColliderDef& collider : scene.colliders)
    {
        b2FixtureDef fixture;
        fixture.friction = scene.friction;
        fixture.restitution = 0;
        fixture.filter = filters.of(collider.group);
        addFixture(ground, collider.shape, collider.position, fixture);
    }

    for (const BodyDef& def : scene.bodies)
    {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position = toMetres(def.position);
        definition.linearVelocity = toMetres(def.velocity);
        definition.fixedRotation = true;
        definition.bullet = true;
        definition.allowSleep = sleeping;
        // Box2D divides the velocity by 1 + step * damping. For a resistance of 0.1 the damping
        // below is 0.1 / (0.9 * 0.025) = 4.44, which leaves 1 / 1.111 = 0.9 of the velocity. The
        // resistance must stay below 1.
        definition.gravityScale = def.gravity ? 1.0f : 0.0f;
        // The same share of the velocity lost per step as the air resistance takes.
        definition.linearDamping = def.environmentResistance / ((1 - def.environmentResistance) * kStep);
        b2Body* body = m_world->CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.density = 1;
        fixture.friction = scene.friction;
        fixture.restitution = 0;
        fixture.filter = filters.of(def.group);
        addFixture(body, def.shape, Vec{}, fixture);
        m_bodies.push_back(body);
    }

    b2Body* triggers = nullptr;
    for (const SensorDef& def : scene.sensors)
    {
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 0;
        fixture.filter = filters.of(def.group);
        if (def.parent >= 0)
        {
            // Fixtures of one body never meet each other, so a carried sensor does not report its
            // own parent.
            addFixture(m_bodies[def.parent], def.shape, def.offset, fixture);
            continue;
        }
        if (triggers == nullptr)
            triggers = m_world->CreateBody(&groundDefinition);
        addFixture(triggers, def.shape, def.position, fixture);
    }

    // Every moving body weighs 1, as in kinra.
    for (b2Body* body : m_bodies)
    {
        // Set after the fixtures, because adding one with density recomputes the mass: a box of 2
        // by 1 metres would weigh 2.
        b2MassData mass;
        mass.mass = 1;
        mass.center.SetZero();
        mass.I = 0;
        body->SetMassData(&mass);
    }
}

// Defined here, where b2World is a complete type, as the unique_ptr needs; the world frees the
// bodies m_bodies points to.
Box2DScene::~Box2DScene() = default;

void Box2DScene::step()
{
    m_world->Step(kStep, kVelocityIterations, kPositionIterations);
    if (m_counting)
        m_contacts += m_world->GetContactCount();
    for (b2Contact* contact = m_world->GetContactList(); contact != nullptr; contact = contact->GetNext())
    {
        // Box2D keeps a contact as soon as the enlarged bounding boxes overlap, so the list also
        // holds pairs that do not touch.
        if (!contact->IsTouching())
            continue;
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        const bool sensor = a->IsSensor() || b->IsSensor();
        if (sensor)
        {
            // What a game's sensor callback does: look at what was touched, on both sides.
            m_sensorReports += reportContact(a, b);
            m_sensorReports += reportContact(b, a);
        }
        if (!m_counting)
            continue;
        ++m_touching;
        if (sensor)
            ++m_sensorTouching;
    }
}

void Box2DScene::positions(std::vector<Vec>& out) const
{
    out.clear();
    for (const b2Body* body : m_bodies)
    {
        const b2Vec2& p = body->GetPosition();
        out.push_back({p.x / kMetresPerPixel, p.y / kMetresPerPixel});
    }
}

} // namespace physicsbench
