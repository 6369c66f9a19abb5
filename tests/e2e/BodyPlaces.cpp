/*
 * Records where bodies lie before and after a state's update, in two vectors sorted by body
 * pointer. noteStart has to run before the update and noteEnd after it, because noteEnd keeps only
 * the bodies found in m_start; placed then looks a body up in the result.
 */
#include "tests/e2e/BodyPlaces.h"

#include "tests/e2e/BodyShapes.h"
#include "tests/e2e/DeclaredPairs.h"

#include <algorithm>
#include <functional>

namespace e2e
{

namespace
{

/// Sorts entries by body, one a body (the values of a body's entries agree).
template <typename Value>
void settle(std::vector<std::pair<const kinra::PhysicObject*, Value>>& entries)
{
    // std::less orders unrelated pointers reliably, which a plain < does not promise. Sorting
    // comes first because std::unique drops only neighbouring duplicates, and valueOf must search
    // with the same order.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return std::less<const kinra::PhysicObject*>()(a.first, b.first); });
    entries.erase(
        std::unique(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        entries.end());
}

/// The value of body among settled entries, or null.
template <typename Value>
const Value* valueOf(const std::vector<std::pair<const kinra::PhysicObject*, Value>>& entries,
                     const kinra::PhysicObject* body)
{
    const auto found = std::lower_bound(entries.begin(), entries.end(), body,
                                        [](const auto& entry, const kinra::PhysicObject* key)
                                        { return std::less<const kinra::PhysicObject*>()(entry.first, key); });
    // The pointer leads into the vector, so it holds only until the next note or clear.
    return found != entries.end() && found->first == body ? &found->second : nullptr;
}

} // namespace

void BodyPlaces::noteStart(const DeclaredPairs& pairs)
{
    m_start.clear();
    for (const DeclaredPairs::Subject& subject : pairs.subjects())
    {
        offbody::Box box{};
        // A body may be the subject of several pairs; one with pictures is enough, and settle then
        // removes the repeats.
        if (pairs.pairs()[subject.pair].pictureCount > 0 && offbody::boxOf(*subject.body, box))
            m_start.emplace_back(subject.body, std::make_pair(box, offbody::inWorld(*subject.body)));
    }
    settle(m_start);
}

void BodyPlaces::noteEnd(const DeclaredPairs& pairs)
{
    m_placed.clear();
    for (const DeclaredPairs::Subject& subject : pairs.subjects())
    {
        const std::pair<offbody::Box, bool>* start = valueOf(m_start, subject.body);
        offbody::Box box{};
        if (start != nullptr && offbody::boxOf(*subject.body, box))
            m_placed.emplace_back(subject.body,
                                  Placed{start->first, box, start->second, offbody::inWorld(*subject.body)});
    }
    settle(m_placed);
}

void BodyPlaces::clear()
{
    m_start.clear();
    m_placed.clear();
}

const BodyPlaces::Placed* BodyPlaces::placed(const kinra::PhysicObject* body) const
{
    return valueOf(m_placed, body);
}

} // namespace e2e
