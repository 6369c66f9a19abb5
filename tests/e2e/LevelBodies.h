#ifndef TESTS_E2E_LEVELBODIES_H
#define TESTS_E2E_LEVELBODIES_H

#include <vector>

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Sprite;
}

class Entity;

namespace e2e
{

/// A body a side-view level owns apart from the game manager's lists, or a character it keeps out of them, with the
/// picture that shows it; for the offbody check.
struct LevelBody
{
    /// The body's owner in the check's exceptions and trace.
    const char* name;
    /// The picture that shows it; null: none of its own (the section's pictures must show it).
    const ombel::Sprite* picture;
    const kinra::PhysicObject* body;
    /// A character's main body (judged as one), else judged by its group.
    bool character = false;
    /// A character dying or dead whose body has not gone yet: left out.
    bool gone = false;
};

/// The current side-view level's bodies of that kind (none for another state); null bodies left out. The bodies and
/// pictures are the level's, valid until its next update.
std::vector<LevelBody> levelBodies();

/// The pictures that together show a listed entity's bodies: a fireball's effect sprite, a fire pool's flames (its
/// graphic a placeholder never drawn), an ice dragon's graphic and its blast, else its graphic; none without. Those
/// drawn in a frame count together. The entity's, valid until its next update.
std::vector<const ombel::Sprite*> picturesOf(const Entity& entity);

} // namespace e2e

#endif
