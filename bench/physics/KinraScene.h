#ifndef BENCH_PHYSICS_KINRASCENE_H
#define BENCH_PHYSICS_KINRASCENE_H

#include "bench/physics/SceneDescription.h"

#include <vector>

namespace kinra
{
class PhysicManager;
class PhysicObject;
} // namespace kinra

namespace physicsbench
{

/// A scene built in the kinra world (the process-wide one: one scene at a time), stepped at 40 steps per
/// second with the group broad phase or with a uniform grid over the scene's extent.
class KinraScene
{
public:
    enum class BroadPhase
    {
        Groups,
        Grid
    };

    /// As in a game, the sensors have contact callbacks. counting gives every body the callback and makes step
    /// read the contact records after each step (for counting runs only: the world takes more care of bodies
    /// whose callbacks may run outside code).
    KinraScene(const SceneDescription& scene, BroadPhase broadPhase, bool counting);
    KinraScene(const KinraScene&) = delete;
    KinraScene& operator=(const KinraScene&) = delete;
    /// Destroys the world and every body in it.
    ~KinraScene();

    void step();
    /// Positions of the moving bodies, in the order of the scene's bodies.
    void positions(std::vector<Vec>& out) const;

    /// Totals since the scene was built: colliding pairs recorded in the moving bodies' contact lists after
    /// each step (when counting), and contacts reported to the bodies' callbacks, each reported pair counted
    /// once, those involving a sensor among them.
    long long recordedContacts() const;
    long long contactPairs() const;
    long long sensorContactPairs() const;

    /// Called after every contact callback of the scenes' bodies with the two bodies (null for none); for the
    /// identical-results driver.
    using CallbackObserver = void (*)(const kinra::PhysicObject* self, const kinra::PhysicObject* other);
    static void setCallbackObserver(CallbackObserver observer);
    /// The world the scene steps.
    kinra::PhysicManager& world() const { return *m_world; }
    /// The moving bodies, in the order of the scene's bodies.
    const std::vector<kinra::PhysicObject*>& bodies() const { return m_bodies; }

private:
    void addToGroup(kinra::PhysicObject* body, int group);

    const SceneDescription& m_scene;
    bool m_counting;
    kinra::PhysicManager* m_world;
    /// Twice the pairs: a record shared with another moving body counts 1, any other 2.
    long long m_recordedContacts = 0;
    std::vector<kinra::PhysicObject*> m_bodies;
};

} // namespace physicsbench

#endif
