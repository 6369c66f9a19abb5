/*
 * Runs offbody::bareOf over shapes with a choice of ink test and decides which results can be
 * reused. Where this frame's shapes meet the area, the test covers both ink sources and the result
 * is not cached. Otherwise it asks the section alone, and the result is kept in a map until it is
 * forgotten or displaced. A change of the section's pictures must therefore be followed by
 * forget(), or old results are returned.
 */
#include "tests/e2e/InkSampler.h"

#include "tests/e2e/FrameInk.h"
#include "tests/e2e/SectionInk.h"

#include <cstring>

namespace e2e
{

using offbody::Box;

InkSampler::InkSampler(const SectionInk& section, const FrameInk& frame) : m_section(section), m_frame(frame) {}

bool InkSampler::inked(float x, float y) const
{
    return m_section.inked(x, y) || m_frame.fansInk(x, y);
}

offbody::Bare InkSampler::sampled(const offbody::Outline& shape, const Box& part, int limit)
{
    // Where a shape drawn this frame may ink it, the answer is this frame's alone.
    const offbody::Inked now = [this](float x, float y) { return inked(x, y); };
    if (m_frame.fansMeet(part))
        return offbody::bareOf(shape, part, now, Box{}, limit);
    // The answer rests on these alone while the section's pictures stay.
    std::string key(sizeof(float) * (2 * shape.corners.size() + 8) + sizeof limit, '\0');
    char* at = key.data();
    const auto put = [&at](const void* bytes, std::size_t size)
    {
        std::memcpy(at, bytes, size);
        at += size;
    };
    for (const sf::Vector2f& corner : shape.corners)
    {
        put(&corner.x, sizeof(float));
        put(&corner.y, sizeof(float));
    }
    for (const Box* box : {&shape.box, &part})
    {
        put(&box->left, sizeof(float));
        put(&box->top, sizeof(float));
        put(&box->right, sizeof(float));
        put(&box->bottom, sizeof(float));
    }
    put(&limit, sizeof limit);
    if (const auto found = m_samples.find(key); found != m_samples.end())
        return found->second;
    // Dropping everything does not disturb callers, as sampled returns copies.
    if (m_samples.size() >= KeptSamples)
        m_samples.clear();
    const offbody::Inked painted = [this](float x, float y) { return m_section.inked(x, y); };
    return m_samples.emplace(std::move(key), offbody::bareOf(shape, part, painted, Box{}, limit)).first->second;
}

const offbody::Bare& InkSampler::wholeBody(const kinra::PhysicObject* body, const offbody::Outline& shape)
{
    constexpr int Limit = 4000;
    const Box& box = shape.box;
    if (m_frame.fansMeet(box))
    {
        const offbody::Inked now = [this](float x, float y) { return inked(x, y); };
        // Held in a member because a reference is returned. The next call that takes this branch
        // overwrites it; the body's entry in m_bodies is left as it was.
        m_now = offbody::bareOf(shape, box, now, Box{}, Limit);
        return m_now;
    }
    auto kept = m_bodies.find(body);
    // Compared exactly: a box that differs at all is sampled anew and replaces the entry, so a
    // body has one entry at most.
    if (kept == m_bodies.end() || kept->second.first.left != box.left || kept->second.first.top != box.top ||
        kept->second.first.right != box.right || kept->second.first.bottom != box.bottom)
    {
        const offbody::Inked painted = [this](float x, float y) { return m_section.inked(x, y); };
        kept = m_bodies.insert_or_assign(body, std::make_pair(box, offbody::bareOf(shape, box, painted, Box{}, Limit)))
                   .first;
    }
    return kept->second.second;
}

void InkSampler::forget()
{
    m_samples.clear();
    m_bodies.clear();
}

} // namespace e2e
