#ifndef TESTS_GAME_LEVELS_GROUPMEMBERS_H
#define TESTS_GAME_LEVELS_GROUPMEMBERS_H

#include <cstddef>

namespace kinra
{
class PhysicObject;
}

namespace testsupport
{

/// How many bodies physics group holds now, 0 without the group.
std::size_t bodiesIn(int group);
/// Whether physics group holds body itself (false for a null body or a missing group).
bool inGroup(const kinra::PhysicObject* body, int group);

} // namespace testsupport

#endif
