#ifndef TESTS_E2E_INKSAMPLER_H
#define TESTS_E2E_INKSAMPLER_H

#include "tests/e2e/OffBody.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace kinra
{
class PhysicObject;
}

namespace e2e
{

class FrameInk;
class SectionInk;

/// Samples bodies against the ink that is no picture of their own: the section's painted pictures and the shapes
/// drawn this frame (offbody::bareOf), keeping the answers that rest on the section's pictures alone while the
/// section stays. Main thread only.
class InkSampler
{
public:
    /// section and frame outlive this.
    InkSampler(const SectionInk& section, const FrameInk& frame);

    /// Whether the section's pictures or a shape drawn this frame ink (x, y).
    bool inked(float x, float y) const;
    /// bareOf shape's part at most about limit times; kept for the same shape, part and limit where no shape drawn
    /// this frame meets it.
    offbody::Bare sampled(const offbody::Outline& shape, const offbody::Box& part, int limit);
    /// bareOf body's whole shape at most about 4000 times, kept while the body keeps its box and no shape drawn this
    /// frame meets it; valid until the next call.
    const offbody::Bare& wholeBody(const kinra::PhysicObject* body, const offbody::Outline& shape);
    /// Forgets the bodies' answers (a switch).
    void forgetBodies() { m_bodies.clear(); }
    /// Forgets every answer (a section loaded).
    void forget();

private:
    /// sampled's answers kept at most, then all dropped.
    static constexpr std::size_t KeptSamples = 4096;

    const SectionInk& m_section;
    const FrameInk& m_frame;
    /// sampled's answers by their shape, part and limit (the bytes of their numbers).
    std::unordered_map<std::string, offbody::Bare> m_samples;
    /// wholeBody's answers by body, with the box the body had.
    std::unordered_map<const kinra::PhysicObject*, std::pair<offbody::Box, offbody::Bare>> m_bodies;
    /// wholeBody's answer where a shape drawn meets the body.
    offbody::Bare m_now;
};

} // namespace e2e

#endif
