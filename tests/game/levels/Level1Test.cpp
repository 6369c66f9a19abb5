/*
 * Builds the first level through its fixture and checks the start at each checkpoint, the rules
 * while the hero moves, the hazards, the cast, the breakable wall, the exit and what is left once
 * the level is dropped. State the build depends on, such as the checkpoint, is set before
 * buildLevel; after it, frame advances the game. holdHeroAt puts the hero in place, and probe adds
 * a sensor of a chosen group where a weapon would be. The managers are singletons that outlive the
 * level, so teardown is judged by what they still hold afterwards.
 */
#include "game/levels/Level1.h"

#include "Core/DataManager.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/IceDragon.h"
#include "game/entities/Character.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/entities/Trunks.h"
#include "game/levels/level1/DragonSkull.h"
#include "game/levels/level1/Drawbridge.h"
#include "game/levels/level1/Monologues.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"
#include "levels/support/FirstLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace
{

using testsupport::bodiesIn;
using testsupport::countOf;

class Level1Test : public testsupport::FirstLevelFixture
{
};

// Checkpoints 0 to 4 have a start of their own, and the abilities come with 2 and above. A number
// outside that range, tried with 5 and -1, starts the hero at (2960, 2000) without abilities and
// is set back to 0.
TEST_F(Level1Test, CheckpointChoosesTheStartAndTheAbilities)
{
    struct Row
    {
        int checkpoint;
        float x;
        float y;
        bool abilities;
        int after;
    };
    const Row rows[] = {{0, 100.f, 1700.f, false, 0},  {1, 2600.f, 1700.f, false, 1}, {2, 7850.f, 1800.f, true, 2},
                        {3, 15350.f, 1600.f, true, 3}, {4, 16850.f, 1600.f, true, 4}, {5, 2960.f, 2000.f, false, 0},
                        {-1, 2960.f, 2000.f, false, 0}};
    for (const Row& row : rows)
    {
        // Start from the opposite abilities, so that each flag is seen set.
        hero->hasBow = hero->hasSword = hero->hasDoubleJump = !row.abilities;
        hero->leftCornerContact = hero->rightCornerContact = !row.abilities;
        GameManager::getInstance()->checkpoint = row.checkpoint;
        buildLevel();
        EXPECT_FLOAT_EQ(hero->x, row.x) << "checkpoint " << row.checkpoint;
        EXPECT_FLOAT_EQ(hero->y, row.y) << "checkpoint " << row.checkpoint;
        EXPECT_FLOAT_EQ(hero->z, 100.f);
        for (bool flag :
             {hero->hasBow, hero->hasSword, hero->hasDoubleJump, hero->leftCornerContact, hero->rightCornerContact})
            EXPECT_EQ(flag, row.abilities) << "checkpoint " << row.checkpoint;
        EXPECT_EQ(GameManager::getInstance()->checkpoint, row.after);
    }
}

// A second game's hero met the last level's ground during the opening video; the level starts it settled all the same.
TEST_F(Level1Test, TheHeroStartsWithNothingOfTheScreensBefore)
{
    hero->contactState = 1;
    hero->contactTimer = 0.1f;
    hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 660.f));
    GameManager::getInstance()->checkpoint = 0;
    buildLevel();
    EXPECT_EQ(hero->contactState, 0);
    EXPECT_FLOAT_EQ(hero->contactTimer, 0.f);
    EXPECT_FLOAT_EQ(hero->body->getLinearVelocity().y, 0.f);
}

TEST_F(Level1Test, CheckpointRulesOverFrames)
{
    GameManager* game = GameManager::getInstance();
    // Begins at 3 so that the first row shows column 0 lowering a checkpoint already reached, not
    // just setting a first one.
    game->checkpoint = 3;
    Level1* level = buildLevel();
    removeEnemies();
    struct Row
    {
        float x;
        float y;
        bool bridgeStarted;
        int checkpoint;
    };
    // The rows run in order on one level and the checkpoint carries over, so a row that stays
    // depends on the one before: 3000 and 15209 keep the 1 set at 640. Moving or inserting a row
    // changes what the next ones expect.
    const Row rows[] = {
        {640.f, 1800.f, false, 1},   // zone column 0 forces 1, also after 3
        {3000.f, 1800.f, false, 1},  // stays
        {15209.f, 1800.f, false, 1}, // not yet
        {15210.f, 1800.f, false, 3}, // at the line
        {640.f, 1800.f, false, 1},   // back in column 0
        {640.f, 1800.f, true, 2},    // once the bridge has started: 2 at once, even in column 0
        {16699.f, 1800.f, true, 3},  {16700.f, 1800.f, true, 4}, {16700.f, 1800.f, true, 4},
    };
    for (const Row& row : rows)
    {
        holdHeroAt(row.x, row.y);
        // A negative time stands for a bridge that has not started. Only then is it set to 0, so
        // later rows do not throw a running bridge back to its beginning.
        if (row.bridgeStarted && level->bridge->timeMs < 0)
            level->bridge->timeMs = 0;
        frame();
        EXPECT_EQ(game->checkpoint, row.checkpoint) << "x " << row.x;
    }
}

TEST_F(Level1Test, AHazardCostsOnePointASecondAndAsksForTheMusicReset)
{
    buildLevel();
    removeEnemies();
    BgmManager* bgm = BgmManager::getInstance();
    bgm->resetRequest = false;
    hero->health = 10;
    // This is already past the one second between hits, so the first contact costs a point.
    hero->invulnerabilityTimer = 2.f;
    // Four seconds standing in it: hits at its first contact and then once a second.
    for (int i = 0; i < 160; ++i)
    {
        // He is put back every frame so that nothing carries him out of the hazard. 160 frames of
        // 25 ms make the four seconds, with hits at about 0, 1, 2 and 3 s: 10 - 4 = 6.
        holdHeroAt(8531.f, 520.f);
        frame();
    }
    EXPECT_EQ(hero->health, 6);
    EXPECT_TRUE(bgm->resetRequest);
    bgm->resetRequest = false;
}

// The river's hazard lies on its bed from the river's head to its end, the air over the bed between the banks: a
// hero standing anywhere on the bed loses a point at once.
TEST_F(Level1Test, TheRiversBedHurtsFromItsHeadToItsEnd)
{
    namespace River = levelnumbers::level1::river;
    buildLevel();
    removeEnemies();
    // The band's y is its centre, so half its height further down is its lower edge, which is the
    // bed.
    const float bed = River::BedBandY + River::BedBandHeight / 2.f;
    for (const float x : {River::Head + 30.f, 12500.f, 13300.f, 14050.f, River::End - 30.f})
    {
        hero->health = 10;
        hero->invulnerabilityTimer = 2.f;
        // Ten frames are a quarter of a second, shorter than the gap between two hits, so exactly
        // one point goes.
        for (int i = 0; i < 10; ++i)
        {
            // 67.5 is half the hero's height of 135, which puts his feet on the bed.
            holdHeroAt(x, bed - 67.5f);
            frame();
        }
        EXPECT_EQ(hero->health, 9) << "standing on the bed at x " << x;
    }
    // Its band spans the river and no more.
    int spans = 0;
    for (const kinra::PhysicObject* trigger : GameManager::getInstance()->triggers)
    {
        if (trigger->getPhysicGroupId() != PhysicsGroup::LevelHazards || trigger->getPosition().y != River::BedBandY)
            continue;
        // Counted because the edge checks below run only for a band that was found: without the
        // count, a missing band would pass unnoticed and a doubled one too.
        ++spans;
        const kinra::Vector2<float> size = testsupport::boundingSize(trigger);
        EXPECT_FLOAT_EQ(trigger->getPosition().x - size.x / 2.f, River::Head);
        EXPECT_FLOAT_EQ(trigger->getPosition().x + size.x / 2.f, River::End);
        EXPECT_FLOAT_EQ(trigger->getPosition().y + size.y / 2.f, bed);
    }
    EXPECT_EQ(spans, 1);
}

TEST_F(Level1Test, BuildsItsCast)
{
    Level1* level = buildLevel();
    GameManager* game = GameManager::getInstance();
    EXPECT_EQ(countOf<IceDragon>(game->characters), 5u);
    // A set drops repeats, so equal sizes mean that no character is listed twice.
    std::set<Entity*> unique(game->characters.begin(), game->characters.end());
    EXPECT_EQ(unique.size(), game->characters.size());
    std::set<Entity*> uniqueObjects(game->objects.begin(), game->objects.end());
    EXPECT_EQ(uniqueObjects.size(), game->objects.size());

    std::vector<float> trunks;
    for (Entity* entity : game->objects)
        if (dynamic_cast<Trunks*>(entity) != nullptr)
            trunks.push_back(entity->x);
    // Asserted before back() is called, which needs a vector that is not empty. The list's order
    // counts too: the trunk at 14585 is the last.
    ASSERT_EQ(trunks.size(), 6u);
    EXPECT_FLOAT_EQ(trunks.back(), 14585.f);

    // The characters first, in order.
    ASSERT_GE(game->characters.size(), 3u);
    EXPECT_EQ(game->characters[0], level->blacksmith());
    EXPECT_EQ(game->characters[1], level->oldLady);
    EXPECT_EQ(game->characters[2], level->veterans);
    EXPECT_EQ(level->blacksmithNpc->dialogs.size(), 13u);
    EXPECT_EQ(level->oldLady->dialogs.size(), 3u);
    EXPECT_EQ(level->veterans->dialogs.size(), 10u);
    EXPECT_FLOAT_EQ(level->oldLady->x, 2200.f);
    EXPECT_FLOAT_EQ(level->oldLady->z, 100.f);
    EXPECT_EQ(level->flintObject(), level->flint);
    EXPECT_EQ(level->smallAnimalObject(), level->smallAnimal);
    EXPECT_TRUE(level->flint->bobbing);
    EXPECT_FALSE(level->flint->wanted);
    EXPECT_TRUE(level->smallAnimal->wanted);
    EXPECT_TRUE(level->agilityRune->wanted);
    EXPECT_EQ(currentQuestHooks(), static_cast<LevelQuestHooks*>(level));

    // Nine health and seven arrow bonuses; four hazards, the exit and the skull sensor as triggers.
    EXPECT_EQ(game->triggers.size(), 6u);
    EXPECT_EQ(level->monologues->family->text, "Ma famille... ma maison... pourquoi ?");
    EXPECT_EQ(level->monologues->skull->displayTimeMs, -1);
}

// The images are looked up by name only after the level has gone, so they must not depend on the
// level to stay available.
TEST_F(Level1Test, ResourcesStayLoadedAfterTheLevel)
{
    buildLevel();
    dropLevel();
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (const char* name : {"Crane0", "Crane5", "Wall_lvl1_f"})
        EXPECT_NE(data->getImage(name).get(), nullptr) << name;
}

TEST_F(Level1Test, WallBreaksUnderTheSwordOnlyAndOnce)
{
    Level1* level = buildLevel();
    removeEnemies();
    // Far from the wall, which the probes meet at x 6390, so the hero himself does not touch it.
    holdHeroAt(3000.f, 1800.f);
    Character* wall = level->wall;
    ASSERT_EQ(wall->health, 5);
    ASSERT_EQ(wall->bodies[0]->getPhysicGroupId(), PhysicsGroup::LevelObjects);

    // An arrow does nothing to it.
    probe(PhysicsGroup::PlayerArrows, kinra::Vector2<float>(6390.f, 1900.f));
    frame();
    frame();
    EXPECT_EQ(wall->health, 5);
    EXPECT_TRUE(wall->bodies[0]->isActive());
    // Called directly as well, so that the handler itself has to refuse the arrow; the frames
    // above would also pass if the world had reported no contact.
    Level1::onWallHit(wall->bodies[0], probes.back());
    EXPECT_EQ(wall->health, 5);

    kinra::Sensor* sword = probe(PhysicsGroup::PlayerSword, kinra::Vector2<float>(6390.f, 1900.f));
    frame();
    frame();
    EXPECT_EQ(wall->health, 0);
    EXPECT_FALSE(wall->bodies[0]->isActive());
    const ombel::Sprite* broken = wall->graphic;
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getAnimation(), ombel::DataManager::getInstance()->getAnimation("Wall_lvl1", ""));
    // A second hit on the broken wall must change nothing: the graphic is still the same sprite
    // object and the health stays at 0 instead of dropping below it.
    Level1::onWallHit(wall->bodies[0], sword);
    EXPECT_EQ(wall->graphic, broken);
    EXPECT_EQ(wall->health, 0);
}

TEST_F(Level1Test, WallStaysPutWhenTheHeroPushesItForTwoSeconds)
{
    Level1* level = buildLevel();
    removeEnemies();
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
    const kinra::Vector2<float> home = level->wall->bodies[0]->getPosition();
    // The hero's body pressed into the wall from its left at its height, pushed right every frame; the wall is
    // a moving body of mass 1, under gravity, with nothing below it here.
    hero->body->setPosition(kinra::Vector2<float>(home.x - 40.f, home.y), true);
    for (int i = 0; i < 80; ++i)
    {
        // Only y is forced, as gravity would otherwise pull the hero down past the wall. x is kept
        // as the physics left it, so the push really works against the wall for all 80 frames.
        hero->body->setPosition(kinra::Vector2<float>(hero->body->getPosition().x, home.y), true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(600.f, 0.f));
        frame();
    }
    const kinra::Vector2<float> after = level->wall->bodies[0]->getPosition();
    // Half the hero's width is 22.5, so his right edge has not passed the wall's centre: he was
    // held back and did not slip through.
    EXPECT_LT(hero->body->getPosition().x, home.x - 22.5f);
    EXPECT_NEAR(after.x, home.x, 1.f);
    EXPECT_NEAR(after.y, home.y, 1.f);
}

TEST_F(Level1Test, ExitAsksForTheMaze)
{
    buildLevel();
    removeEnemies();
    holdHeroAt(18920.f, 3350.f);
    frame();
    frame();
    // The switch asked for is to the loading state; nextLevel carries the level meant to follow
    // it.
    EXPECT_EQ(pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LABYRINTH);
}

TEST_F(Level1Test, TeardownLeavesNothingOfTheLevelInItsGroups)
{
    // LevelColliders has to stay first, because before[0] is read as its count.
    const int groups[] = {PhysicsGroup::LevelColliders,  PhysicsGroup::LevelExits,   PhysicsGroup::LevelHazards,
                          PhysicsGroup::IceBlockTrigger, PhysicsGroup::LevelObjects, PhysicsGroup::FirstLevelObject};
    std::vector<std::size_t> before;
    for (int group : groups)
        before.push_back(bodiesIn(group));
    Level1* level = buildLevel();
    // Shows that the build did add bodies; without that, equal counts after the teardown would
    // prove nothing.
    EXPECT_GT(bodiesIn(PhysicsGroup::LevelColliders), before[0]);
    // Run it a little, the skull broken (its collider out of the group but still owned).
    level->skull->hits = 0;
    for (int i = 0; i < 5; ++i)
        frame();
    dropLevel();
    for (std::size_t i = 0; i < std::size(groups); ++i)
        EXPECT_EQ(bodiesIn(groups[i]), before[i]) << "group " << groups[i];
    GameManager* game = GameManager::getInstance();
    EXPECT_TRUE(game->characters.empty());
    EXPECT_TRUE(game->objects.empty());
    EXPECT_TRUE(game->triggers.empty());
}

TEST_F(Level1Test, SectionSwitchAfterTheLevelDeletesNothingTwice)
{
    buildLevel();
    for (int i = 0; i < 3; ++i)
        frame();
    dropLevel();
    // The section's colliders go; the level's own bodies are gone already (ASan would see a second delete).
    LevelRegistry::getInstance()->getCurrentSection()->unloadColliders();
    // The new section's single svg entry has NULL as its file, so it brings no colliders, and
    // anything still in the group would be left from the old section or the level.
    useSectionText("name=labyrinth;physic_group_id=3;svg_count=1;svg_0_x=0;svg_0_y=0;svg_0_file=NULL;");
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelColliders), 0u);
}

} // namespace
