#ifndef TESTS_E2E_BODYPLACES_H
#define TESTS_E2E_BODYPLACES_H

#include "tests/e2e/OffBody.h"

#include <utility>
#include <vector>

namespace kinra
{
class PhysicObject;
}

namespace e2e
{

class DeclaredPairs;

/// Where the bodies of pairs with pictures were at the last update's start and end, and whether they took part in
/// the world then: an entity places its pictures in its update, so a picture drawn after it may show either place.
/// Main thread only.
class BodyPlaces
{
public:
    struct Placed
    {
        offbody::Box start;
        offbody::Box end;
        bool activeAtStart;
        bool activeAtEnd;
    };

    /// Before the state's update: where the subjects of pairs with pictures are.
    void noteStart(const DeclaredPairs& pairs);
    /// After it: those noted at the start, where they are now.
    void noteEnd(const DeclaredPairs& pairs);
    /// Forgets every place (a switch: they belong to the state before).
    void clear();

    /// Where body was at the last update, or null: not a body of a pair with pictures there at its start.
    const Placed* placed(const kinra::PhysicObject* body) const;

private:
    std::vector<std::pair<const kinra::PhysicObject*, std::pair<offbody::Box, bool>>> m_start;
    std::vector<std::pair<const kinra::PhysicObject*, Placed>> m_placed;
};

} // namespace e2e

#endif
