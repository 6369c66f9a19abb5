/*
 * Prepares the world for the cave tests: SetUp lays out the section and finds the hero, buildCave
 * registers the pictures and makes the level, and the remaining helpers place the hero or run the
 * gates. The gates helper uses the built level, so buildCave has to come first.
 */
#include "levels/cave/support/CaveFixture.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/GatesAndKey.h"
#include "game/states/StateManager.h"
#include "support/EntitySupport.h"
#include "support/GeneratedPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport
{

std::map<int, std::size_t> groupSizes()
{
    std::map<int, std::size_t> sizes;
    for (const auto& [id, group] : kinra::PhysicManager::getInstance()->getGroups())
        sizes[id] = group->getObjects().size();
    return sizes;
}

bool isJet(const Particule* particule)
{
    return particule->hasBody;
}

bool isMist(const Particule* particule)
{
    return !particule->hasBody;
}

void CaveFixture::SetUp()
{
    LevelFixture::SetUp();
    std::string text = "name=level2-2;physic_group_id=3;svg_count=25;";
    for (int i = 0; i < 25; ++i)
    {
        // Five screens a row, each 1280 x 720: screen 7 is column 2, row 1, so x=2560 and y=720.
        const std::string key = "svg_" + std::to_string(i) + "_";
        text += key + "x=" + std::to_string(i % 5 * 1280) + ";" + key + "y=" + std::to_string(i / 5 * 720) + ";" + key +
                "file=NULL;";
    }
    useSectionText(text);
    hero = currentScrollPlayer();
    // A fatal failure here keeps the test body from running with a null hero.
    ASSERT_NE(hero, nullptr);
}

void CaveFixture::TearDown()
{
    setGameRandSource({});
    LevelFixture::TearDown();
}

Level2Cave* CaveFixture::buildCave(const std::vector<std::string>& generated)
{
    for (const LevelKit::Resource& row : Level2Cave::resources())
        if (row.kind == LevelKit::Resource::Kind::Image)
            registerFakeImage(row.name, 50, 50);
    // Comes after the fakes so that a generated picture's size takes the place of the 50 x 50 one.
    for (const std::string& name : generated)
    {
        const datagen::AssetRow* row = generatedRow(name);
        // ASSERT cannot be used in a function that returns a value, hence the separate null check.
        EXPECT_NE(row, nullptr) << "no generated picture " << name;
        if (row != nullptr)
            registerGenerated(*row);
    }
    registerFakeAnimation("Fall_planche", 8, 100.f, 220, 220);
    cave = build<Level2Cave>(STATE_LEVEL2_CAVE);
    return cave;
}

void CaveFixture::holdHeroAt(float x, float y)
{
    // Gravity goes off for the whole world, not just the hero, and nothing here restores it.
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    hero->body->setPosition(kinra::Vector2<float>(x, y), true);
    hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    // The entity's own place is set with the body's, so both agree before the next step.
    hero->x = x;
    hero->y = y;
}

void CaveFixture::gatesOnce(bool interact)
{
    StateManager::getInstance()->playerActions.interact = interact ? 1 : 0;
    cave->gatesAndKey().update(cave->leverAndPlate());
    // Released at once, so later updates in the test don't see the key still held.
    StateManager::getInstance()->playerActions.interact = 0;
}

} // namespace testsupport
