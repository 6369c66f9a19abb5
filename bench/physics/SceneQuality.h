#ifndef BENCH_PHYSICS_SCENEQUALITY_H
#define BENCH_PHYSICS_SCENEQUALITY_H

#include "bench/physics/SceneDescription.h"

#include <vector>

namespace physicsbench
{

/// Quality of a simulation, step after step, measured the same way for every engine from the positions of
/// the moving bodies (no body turns in these scenes): how deep bodies sink into the ground and, where they
/// collide, into each other, and how many end up below the ground or off it.
class SceneQuality
{
public:
    explicit SceneQuality(const SceneDescription& scene);

    /// Takes the positions after one step, in the order of the scene's bodies.
    void addStep(const std::vector<Vec>& positions);

    int steps() const { return m_steps; }
    /// Deepest penetration seen in any step, in pixels, of a body into another or into the ground (bodies
    /// below the ground left out).
    float maxPenetration() const { return m_maxPenetration; }
    /// Mean over the steps of each step's deepest penetration, in pixels.
    float meanPenetration() const { return m_steps == 0 ? 0 : m_penetrationSum / static_cast<float>(m_steps); }
    /// Bodies whose centre lay below the ground, or outside it, after the last step.
    int tunnelled() const { return m_tunnelled; }

private:
    float groundPenetration(const BodyDef& body, const Vec& position) const;
    bool isBelowGround(const Vec& position) const;
    float deepestOverlap(const std::vector<Vec>& positions) const;

    const SceneDescription& m_scene;
    int m_steps = 0;
    float m_maxPenetration = 0;
    float m_penetrationSum = 0;
    int m_tunnelled = 0;
};

} // namespace physicsbench

#endif
