/*
 * Picks the bodies of a dying character that stay under judgement and words the trace line for
 * one.
 */
#include "tests/e2e/DyingBodies.h"

#include "Physics/PhysicObject.h"
#include "game/entities/PhysicsGroups.h"

namespace e2e
{

bool judgedWhileDying(const kinra::PhysicObject& body, std::size_t index)
{
    return index > 0 && PhysicsGroup::hurts(body.getPhysicGroupId());
}

std::string dyingFinding(const std::string& owner)
{
    return "offbody dying " + owner;
}

} // namespace e2e
