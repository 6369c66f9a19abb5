#include "game/levels/LevelKit.h"

#include "Physics/ColliderObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "graphics/Sprite.h"

namespace
{

template <typename Body>
Body* makeBody(const LevelKit::Shape& shape, const LevelKit::BodyPlace& place)
{
    auto* body = new Body(EnemyKit::makeShape(shape));
    // Placed before joining the group, which files it in the grid where it stands.
    body->setPosition(place.centre, false);
    body->collisionCallback = place.callback;
    body->setUserData(place.userData);
    body->setPhysicGroupId(place.group);
    return body;
}

} // namespace

kinra::Sensor* LevelKit::makeSensor(const Shape& shape, const BodyPlace& place)
{
    return makeBody<kinra::Sensor>(shape, place);
}

kinra::ColliderObject* LevelKit::makeCollider(const Shape& shape, const BodyPlace& place)
{
    return makeBody<kinra::ColliderObject>(shape, place);
}

int LevelKit::onDeathTrapContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    PlayerScroll* hero = currentScrollPlayer();
    if (hero == nullptr || hero->isDying())
        return 0;
    hero->playDeathAnimation();
    hero->deathPosition[0] = hero->x;
    hero->deathPosition[1] = hero->y;
    hero->deathPosition[2] = hero->z;
    if (hero->graphic != nullptr)
        hero->graphic->resumeAnimation();
    return 0;
}

void DeferredBodyChanges::add(kinra::PhysicObject* body, int group)
{
    if (body != nullptr)
        m_changes.push_back(Change{body, group});
}

void DeferredBodyChanges::remove(kinra::PhysicObject* body)
{
    if (body != nullptr)
        m_changes.push_back(Change{body, NoGroup});
}

void DeferredBodyChanges::apply()
{
    // Moved out first: a change may not ask for another one meanwhile.
    std::vector<Change> changes;
    changes.swap(m_changes);
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    for (const Change& change : changes)
    {
        if (change.group != NoGroup)
        {
            change.body->setPhysicGroupId(change.group);
            continue;
        }
        kinra::PhysicGroup* group = world->getGroup(change.body->getPhysicGroupId());
        if (group != nullptr && group->getObject(change.body->getPhysicObjectId()) == change.body)
            group->removeObject(change.body, false);
    }
}
