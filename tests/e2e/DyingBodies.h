#ifndef TESTS_E2E_DYINGBODIES_H
#define TESTS_E2E_DYINGBODIES_H

#include <cstddef>
#include <string>

namespace kinra
{
class PhysicObject;
}

namespace e2e
{

/// How the offbody check takes a character that dies. Dying slowly (its declared pair says BodyPictures::Dying), its
/// figure falling and fading is not judged, but a body of it that hurts the hero is, as any hurting body, and is a
/// finding of its own while active: a dying character hurts no more. Killed at once (its health gone, or its alive
/// flag cleared) it is gone, left out whole: the game manager removes it at its next update, before any physics step.

/// Whether body, the index-th of a dying character's bodies (the first is its main body, its figure's), is still
/// judged: one of a group that hurts the hero (PhysicsGroup::HurtingGroups), not the main body.
bool judgedWhileDying(const kinra::PhysicObject& body, std::size_t index);

/// The line traced for an active body judgedWhileDying of the character named owner: "offbody dying OWNER".
std::string dyingFinding(const std::string& owner);

} // namespace e2e

#endif
