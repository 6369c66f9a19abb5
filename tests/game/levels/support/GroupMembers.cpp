/*
 * Looks a group up in the physics manager by its number and answers from its objects, treating a
 * missing group as empty.
 */
#include "GroupMembers.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"

namespace testsupport
{

std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

bool inGroup(const kinra::PhysicObject* body, int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    // Comparing the pointer rejects another body found under the same id.
    return found != nullptr && body != nullptr && found->getObject(body->getPhysicObjectId()) == body;
}

} // namespace testsupport
