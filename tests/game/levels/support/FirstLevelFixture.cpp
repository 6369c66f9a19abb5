/*
 * Prepares the world the first level's tests run in: SetUp lays out the screens, finds the hero
 * and registers the fake pictures, which has to happen before buildLevel. Tests then hold the hero
 * still, remove enemies or add probe sensors. Probes belong to the fixture, which releases them in
 * TearDown.
 */
#include "levels/support/FirstLevelFixture.h"

#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level1.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport
{

void registerFirstLevelPictures()
{
    for (int i = 0; i < 6; ++i)
        registerFakeImage("Crane" + std::to_string(i), 420, 200);
    registerFakeImage("Wall_lvl1_f", 120, 400);
    registerFakeAnimation("Anim_Skull", 8, 100.f, 420, 200);
    registerFakeAnimation("Bloc_glace", 8, 100.f, 120, 120);
    registerFakeAnimation("Wall_lvl1", 8, 100.f, 120, 400);
}

void FirstLevelFixture::SetUp()
{
    LevelFixture::SetUp();
    // The first level's 15 x 5 screens, without ground.
    useSectionText(screensSection("level1", 15, 5));
    hero = currentScrollPlayer();
    ASSERT_NE(hero, nullptr);
    GameManager::getInstance()->checkpoint = 0;
    registerFirstLevelPictures();
}

void FirstLevelFixture::TearDown()
{
    // Probes go before the base class takes the rest down; clearing the list leaves no pointer to
    // a released body.
    for (kinra::PhysicObject* body : probes)
        releaseBody(body);
    probes.clear();
    LevelFixture::TearDown();
    GameManager::getInstance()->checkpoint = 0;
}

Level1* FirstLevelFixture::buildLevel()
{
    return build<Level1>(STATE_LEVEL1);
}

void FirstLevelFixture::removeEnemies()
{
    for (std::vector<Entity*>* list : {&GameManager::getInstance()->characters, &GameManager::getInstance()->objects})
    {
        // The bit of value 2 in type marks an enemy: type 6 goes, type 5 stays. Partitioning keeps
        // every pointer in the list, the enemies at the end, so they can still be deleted;
        // remove_if would leave unspecified values there.
        auto enemy = std::stable_partition(list->begin(), list->end(), [](Entity* e) { return (e->type & 2) == 0; });
        for (auto it = enemy; it != list->end(); ++it)
            delete *it;
        list->erase(enemy, list->end());
    }
}

void FirstLevelFixture::holdHeroAt(float x, float y)
{
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    hero->body->setPosition(kinra::Vector2<float>(x, y), true);
    hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    // The entity's own position is set along with the body's so that both agree.
    hero->x = x;
    hero->y = y;
}

kinra::Sensor* FirstLevelFixture::probe(int group, kinra::Vector2<float> centre, float radius)
{
    kinra::Sensor* body = LevelKit::makeSensor(LevelKit::circle(radius), {centre, group});
    probes.push_back(body);
    return body;
}

} // namespace testsupport
