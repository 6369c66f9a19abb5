#ifndef BENCH_PHYSICS_BOX2DSCENE_H
#define BENCH_PHYSICS_BOX2DSCENE_H

#include "bench/physics/SceneDescription.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace physicsbench
{

/// The same scene built in a Box2D world, in metres (50 pixels a metre), stepped at 40 steps per second with
/// 8 velocity and 3 position iterations. Bodies do not turn, never sleep (unless asked) and are bullets; sensors
/// carried by a body are fixtures of that body; which groups meet becomes collision filtering. After each step
/// every touching sensor contact is reported to both fixtures' owners, as kinra calls both sensor callbacks of a
/// touching pair in every step.
class Box2DScene
{
public:
    /// counting makes step gather the contact totals below; sleeping lets resting bodies sleep.
    Box2DScene(const SceneDescription& scene, bool counting, bool sleeping = false);
    Box2DScene(const Box2DScene&) = delete;
    Box2DScene& operator=(const Box2DScene&) = delete;
    ~Box2DScene();

    void step();
    /// Positions of the moving bodies in pixels, in the order of the scene's bodies.
    void positions(std::vector<Vec>& out) const;

    /// Totals over the steps, when counting: contacts in the world after each step (each is evaluated by the
    /// narrow phase of the next step), touching contacts, and touching contacts of a sensor.
    long long contacts() const { return m_contacts; }
    long long touchingContacts() const { return m_touching; }
    long long sensorTouchingContacts() const { return m_sensorTouching; }

private:
    std::unique_ptr<b2World> m_world;
    std::vector<b2Body*> m_bodies;
    bool m_counting;
    long long m_contacts = 0;
    long long m_touching = 0;
    long long m_sensorTouching = 0;
    /// Sum of the sensor reports' results, so that they are not optimised away.
    long long m_sensorReports = 0;
};

} // namespace physicsbench

#endif
