#ifndef TESTS_E2E_LEVELPROBES_H
#define TESTS_E2E_LEVELPROBES_H

#include <vector>

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Sprite;
}

namespace e2e
{

class Probes;

/// Adds each level's own probes (named "<level>.<what>") to the game's; the driver calls it once before reading a
/// script, so a route may use them.
void registerLevelProbes(Probes& probes);

/// A body a side-view level owns apart from the game manager's lists, or a character it keeps out of them, with the
/// picture that shows it; for the offbody check.
struct LevelBody
{
    /// The body's name in the check's exceptions.
    const char* name;
    /// Null: no picture shows it, by design (why says so).
    const ombel::Sprite* picture;
    const kinra::PhysicObject* body;
    /// A character's main body (judged as one), else a solid.
    bool character = false;
    const char* why = nullptr;
};

/// The current side-view level's bodies of that kind (none for another state); null bodies left out.
std::vector<LevelBody> levelBodies();

} // namespace e2e

#endif
