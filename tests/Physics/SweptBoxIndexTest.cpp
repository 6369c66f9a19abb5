#include "Physics/detail/SweptBoxIndex.h"

#include "support/WorldTestSupport.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

using kinra::PhysicObject;
using kinra::SweptBoxIndex;
using worldtest::Vec;

/// Deterministic numbers in [0, 1), the same on every platform.
struct Lcg
{
    std::uint32_t state;
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float between(float low, float high) { return low + (high - low) * next(); }
};

SweptBoxIndex::Entry boxEntry(float minX, float minY, float maxX, float maxY)
{
    SweptBoxIndex::Entry entry;
    entry.minX = minX;
    entry.minY = minY;
    entry.maxX = maxX;
    entry.maxY = maxY;
    return entry;
}

// ---- the index ----

TEST(SweptBoxIndexQuery, FindsExactlyTheOverlappingBoxesInIndexOrder)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const bool tall : {false, true})
    {
        Lcg random{tall ? 7u : 3u};
        std::vector<SweptBoxIndex::Entry> entries;
        for (int i = 0; i < 300; ++i)
        {
            const float x = random.between(-1000, 1000) * (tall ? 0.1f : 1.0f);
            const float y = random.between(-1000, 1000) * (tall ? 1.0f : 0.1f);
            const float w = random.between(1, 30);
            const float h = random.between(1, 30);
            entries.push_back(boxEntry(x - w, y - h, x + w, y + h));
        }
        entries[17] = boxEntry(-5000, -2, 5000, 2);   // a long strip
        entries[40] = boxEntry(-inf, -inf, inf, inf); // unbounded
        entries[41] = boxEntry(nan, nan, nan, nan);   // empty
        SweptBoxIndex index;
        index.build(entries.data(), entries.size());

        std::vector<std::uint32_t> found;
        for (std::size_t probe = 0; probe < entries.size(); ++probe)
        {
            index.query(entries[probe], found);
            std::vector<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < entries.size(); ++i)
            {
                if (SweptBoxIndex::overlap(entries[probe], entries[i]))
                    expected.push_back(i);
            }
            ASSERT_EQ(found, expected) << "probe " << probe;
        }
    }
}

TEST(SweptBoxIndexCapture, TheBoxHoldsTheShapeThroughoutTheStep)
{
    kinra::DynamicObject body(new kinra::BoundingCircle(10));
    body.setPosition(Vec(0, 0), false);
    body.setLinearVelocity(Vec(100, -50));
    body.maxSpeed = 1e9f;
    SweptBoxIndex::Entry entry;
    SweptBoxIndex::capture(&body, 0.1f, entry);
    // From (0, 0) to (10, -5), radius 10, widened.
    EXPECT_LE(entry.minX, -10.0f);
    EXPECT_GE(entry.maxX, 20.0f);
    EXPECT_LE(entry.minY, -15.0f);
    EXPECT_GE(entry.maxY, 10.0f);
    // The bounds test's inputs are the body's own.
    EXPECT_EQ(entry.radius, 10.0f);
    EXPECT_EQ(entry.maxSpeed, 1e9f);
    EXPECT_TRUE(entry.active);
    EXPECT_TRUE(entry.plainClass);
}

TEST(SweptBoxIndexCapture, APolygonReachesItsFarthestCornerWhateverItsStatedRadius)
{
    kinra::BoundingConvex* shape = worldtest::boxShape(20, 20);
    shape->setRadius(1); // wrong on purpose: the box must still hold the corners
    kinra::ColliderObject body(shape);
    SweptBoxIndex::Entry entry;
    SweptBoxIndex::capture(&body, 0.1f, entry);
    EXPECT_LE(entry.minX, -14.14f);
    EXPECT_GE(entry.maxY, 14.14f);
}

TEST(SweptBoxIndexCapture, WithoutGeometricShapeTheBoxMeetsNothing)
{
    auto* shape = new kinra::BoundingCircle(10);
    shape->setShape(nullptr);
    kinra::DynamicObject body(shape);
    SweptBoxIndex::Entry entry;
    SweptBoxIndex::capture(&body, 0.1f, entry);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(SweptBoxIndex::overlap(entry, boxEntry(-inf, -inf, inf, inf)));
}

// ---- the indexed search changes no result ----

class SubDynamic : public kinra::DynamicObject
{
public:
    using DynamicObject::DynamicObject;
};

class SubCollider : public kinra::ColliderObject
{
public:
    using ColliderObject::ColliderObject;
};

class SubSensor : public kinra::Sensor
{
public:
    using Sensor::Sensor;
};

int bouncePad(PhysicObject*, PhysicObject* other)
{
    other->setLinearVelocity(Vec(other->getLinearVelocity().x, -900));
    return 0;
}

/// A sensor carried by a parent at an offset (the library assigns parents only by copying such a sensor).
template <typename Base>
class Attached : public Base
{
public:
    Attached(kinra::BoundingShape* shape, PhysicObject* parent, Vec offset) : Base(shape)
    {
        this->m_parent = parent;
        this->m_offset = offset;
    }
};

/// Records each call with where both bodies are, to the bit.
class PositionLog : public kinra::CollisionListener
{
public:
    void onContact(PhysicObject* self, PhysicObject* other, int flag) override
    {
        const Vec a = self->getPosition();
        const Vec b = other->getPosition();
        calls.push_back(self->getName() + ">" + other->getName() + " " + std::to_string(flag) + " " + bits(a.x) +
                        bits(a.y) + bits(b.x) + bits(b.y));
    }
    void watch(PhysicObject* body, const std::string& name)
    {
        body->setName(name);
        body->setCollisionListener(this);
    }
    std::vector<std::string> calls;

private:
    static std::string bits(float value)
    {
        std::uint32_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        return " " + std::to_string(word);
    }
};

/// Where lift sends the bodies it touches (onto another area), and the body chase follows.
Vec g_liftTarget;
PhysicObject* g_chased = nullptr;

int lift(PhysicObject*, PhysicObject* other)
{
    other->setPosition(g_liftTarget, true);
    return 0;
}

int chase(PhysicObject* self, PhysicObject*)
{
    self->setPosition(g_chased->getPosition(), true);
    return 0;
}

struct SceneRun
{
    std::uint64_t hash = 0;
    std::vector<std::string> calls;
};

/// A busy scene: falling boxes, circles and hexagons in a self-colliding group, circles in a group listing
/// itself, a level of colliders, and sensors whose callbacks throw bodies up or lift them away while the search
/// runs. The body classes come from the template: the library's own ones take the indexed search, subclasses
/// (whose hooks the world cannot know) the pair-by-pair one.
template <typename Dynamic, typename Collider, typename Area, bool copiedFollowers>
SceneRun runScene()
{
    kinra::PhysicManager::destroyInstance();
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    world->step(0);
    world->setGravity(Vec(0, 5300));
    PositionLog log;
    Lcg random{2024};

    kinra::PhysicGroup* falling = world->createGroup(1);
    falling->setSelfTesting(true);
    falling->setSelfColliding(true);
    falling->addInteractingGroup(2, true);
    falling->addInteractingGroup(3, false);
    for (int i = 0; i < 40; ++i)
    {
        kinra::BoundingShape* shape = nullptr;
        if (i % 3 == 0)
            shape = worldtest::boxShape(24, 24);
        else if (i % 3 == 1)
            shape = new kinra::BoundingCircle(12);
        else
            shape = worldtest::hexagonShape(14, 14);
        auto* body = worldtest::dynamicBody<Dynamic>(shape, Vec(random.between(-400, 400), random.between(-600, -50)),
                                                     Vec(random.between(-300, 300), random.between(-300, 300)));
        body->gravityEnabled = true;
        if (i % 2 == 0)
            body->setMaxSpeed(4000);
        if (i % 4 == 0)
            log.watch(body, "d" + std::to_string(i));
        else
            body->setName("d" + std::to_string(i));
        falling->addObject(body);
    }

    kinra::PhysicGroup* level = world->createGroup(2);
    level->addObject(worldtest::colliderBody<Collider>(worldtest::boxShape(1000, 20), Vec(0, 20)));
    level->addObject(worldtest::colliderBody<Collider>(worldtest::boxShape(20, 800), Vec(-510, -380)));
    level->addObject(worldtest::colliderBody<Collider>(worldtest::boxShape(20, 800), Vec(510, -380)));
    for (int i = 0; i < 6; ++i)
    {
        auto* block = worldtest::colliderBody<Collider>(worldtest::boxShape(60, 16),
                                                        Vec(random.between(-400, 400), random.between(-300, -20)));
        log.watch(block, "c" + std::to_string(i));
        level->addObject(block);
    }

    // Callbacks change bodies while the search runs: the row's body is thrown up or sent onto a later area,
    // an area jumps onto a body of a later row.
    kinra::PhysicGroup* areas = world->createGroup(3);
    for (int i = 0; i < 8; ++i)
    {
        auto* area = worldtest::colliderBody<Area>(worldtest::boxShape(50, 12),
                                                   Vec(random.between(-400, 400), random.between(-250, -10)));
        area->collisionCallback = i == 2 ? &lift : i == 5 ? &chase : &bouncePad;
        if (i % 2 == 0)
            area->setAttribute("offset", "{ x 7.25 y -3.5 }");
        if (i % 3 == 0 || i == 7)
            log.watch(area, "s" + std::to_string(i));
        areas->addObject(area);
        if (i == 7)
            g_liftTarget = area->getPosition();
    }
    g_chased = falling->getObjects().rbegin()->second;

    kinra::PhysicGroup* circles = world->createGroup(4);
    circles->addInteractingGroup(4, true);
    circles->addInteractingGroup(2, true);
    for (int i = 0; i < 12; ++i)
    {
        auto* body = worldtest::dynamicBody<Dynamic>(new kinra::BoundingCircle(9),
                                                     Vec(random.between(-100, 100), random.between(-400, -100)));
        body->gravityEnabled = true;
        log.watch(body, "r" + std::to_string(i));
        circles->addObject(body);
    }

    // Carriers with sensors following them: probes in a group after theirs (they may wait), hurt areas in a
    // group before it, and bumpers that collide with the level.
    kinra::PhysicGroup* carriers = world->createGroup(5);
    carriers->addInteractingGroup(2, true);
    kinra::PhysicGroup* hurt = world->createGroup(0);
    hurt->addInteractingGroup(1, false);
    kinra::PhysicGroup* probes = world->createGroup(6);
    probes->addInteractingGroup(2, false);
    kinra::PhysicGroup* bumpers = world->createGroup(7);
    bumpers->addInteractingGroup(2, true);
    bumpers->addInteractingGroup(1, true);
    const auto attach = [](kinra::BoundingShape* shape, PhysicObject* parent, Vec offset) -> Area*
    {
        if constexpr (copiedFollowers)
            return new Area(Attached<Area>(shape, parent, offset));
        else
            return new Attached<Area>(shape, parent, offset);
    };
    for (int i = 0; i < 6; ++i)
    {
        auto* carrier = worldtest::dynamicBody<Dynamic>(worldtest::boxShape(30, 30),
                                                        Vec(random.between(-300, 300), random.between(-500, -200)),
                                                        Vec(random.between(-200, 200), 0));
        carrier->gravityEnabled = true;
        log.watch(carrier, "k" + std::to_string(i));
        carriers->addObject(carrier);
        Area* probe = attach(worldtest::boxShape(20, 6), carrier, Vec(0, 18));
        log.watch(probe, "p" + std::to_string(i));
        probes->addObject(probe);
        Area* area = attach(new kinra::BoundingCircle(25), carrier, Vec(0, 0));
        log.watch(area, "h" + std::to_string(i));
        hurt->addObject(area);
        Area* bumper = attach(worldtest::boxShape(34, 8), carrier, Vec(0, -12));
        log.watch(bumper, "u" + std::to_string(i));
        bumpers->addObject(bumper);
    }

    for (int i = 0; i < 150; ++i)
        world->step(1.0f / 40);
    SceneRun run;
    run.hash = worldtest::stateHash(*world);
    run.calls = log.calls;
    kinra::PhysicManager::destroyInstance();
    return run;
}

/// The library's own classes take the indexed search and let followers wait; subclasses take the pair-by-pair
/// search and move every body in every round. Every callback, with where both bodies are, and the final state
/// must be the same.
TEST(SweptBoxIndexWorld, TheIndexedSearchGivesTheResultsOfThePairByPairSearch)
{
    const SceneRun indexed = runScene<kinra::DynamicObject, kinra::ColliderObject, kinra::Sensor, true>();
    const SceneRun pairByPair = runScene<SubDynamic, SubCollider, SubSensor, false>();
    EXPECT_GT(indexed.calls.size(), 500u);
    EXPECT_EQ(indexed.hash, pairByPair.hash);
    ASSERT_EQ(indexed.calls.size(), pairByPair.calls.size());
    for (std::size_t i = 0; i < indexed.calls.size(); ++i)
        ASSERT_EQ(indexed.calls[i], pairByPair.calls[i]) << "call " << i;
}

} // namespace
