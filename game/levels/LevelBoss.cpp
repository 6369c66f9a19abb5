#include "game/levels/LevelBoss.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/enemies/Boss.h"
#include "game/entities/PhysicsGroups.h"

namespace
{

const kinra::Vector2<float> BossStart(1280.f, 250.f);

} // namespace

void LevelBoss::resetBoss()
{
    Boss* boss = Boss::getInstance();
    boss->health = Boss::FullHealth;
    boss->mana = Boss::FullMana;
    kinra::PhysicObject* body = boss->bodies.front();
    body->setPosition(BossStart, true);
    // The fight's end switched it off.
    body->setActive(true);
    boss->actionTimer = 0.f;
    boss->phase = BOSS_TO_MAGE;
    if (boss->bodies.size() > 1)
    {
        kinra::PhysicObject* last = boss->bodies.back();
        boss->bodies.pop_back();
        releaseBody(last);
    }
}

void LevelBoss::registerFightPairs()
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
    {
        kinra::PhysicGroup* group = world->getGroup(pair.first);
        if (group == nullptr)
            group = world->createGroup(pair.first);
        group->addInteractingGroup(pair.second, pair.colliding);
    }
}
