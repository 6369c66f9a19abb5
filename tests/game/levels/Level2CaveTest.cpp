/*
 * Runs the cave level headless and checks what it builds, how its traps, gates, music and drawing
 * react, and what it leaves behind. A test builds the level through the fixture, sets the hero's
 * place, the progress globals or the random draws, then steps it with cave->update() or frame().
 * Results are read from the game manager's lists, the physics groups and the recorded draws. The
 * hero, the music manager and the fight globals live outside the level, so tests lower a flag or
 * clear a name before a build when they want to prove that the build sets it.
 */
#include "game/levels/Level2Cave.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/SpiderCave.h"
#include "game/entities/Arrow.h"
#include "game/entities/Bonus.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Stalactite.h"
#include "game/entities/WaterDrop.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/CavePlanks.h"
#include "game/levels/cave/GatesAndKey.h"
#include "game/levels/cave/LeverAndPlate.h"
#include "game/levels/cave/RollingRock.h"
#include "game/levels/cave/SpiderArena.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class Level2CaveTest : public CaveFixture
{
};

// The first visit leaves the fight started and the key gate moving; the assertion on the gate
// proves there is something to undo before the second build is judged.
TEST_F(Level2CaveTest, RebuiltLevelStartsEveryMechanismAgain)
{
    buildCave();
    // The contact callback is called by hand, without moving the hero into the sensor; the update
    // after it lets the level act on the contact.
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    cave->update();
    deleteCharacters();
    hero->levelFlag = true;
    holdHeroAt(4200.f, 3500.f);
    gatesOnce(true);
    ASSERT_TRUE(cave->gatesAndKey().keyGateOpening());
    // Lowered here so that the request found at the end can only come from the second build.
    BgmManager::getInstance()->restartRequest = false;

    buildCave();
    EXPECT_FALSE(spiderDefeated);
    EXPECT_EQ(spiderFightState, 0);
    EXPECT_EQ(cave->arena().wall(), nullptr);
    ASSERT_NE(cave->gatesAndKey().keyGate(), nullptr);
    ASSERT_NE(cave->gatesAndKey().leverGate(), nullptr);
    EXPECT_EQ(cave->gatesAndKey().keyGate()->getPosition(), Vec(4330.f, 3500.f));
    EXPECT_FALSE(cave->gatesAndKey().keyGateOpening());
    EXPECT_FALSE(cave->leverAndPlate().pulled());
    EXPECT_EQ(cave->musicAreaSent(), 1);
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 1);
    EXPECT_TRUE(BgmManager::getInstance()->restartRequest);
}

// Two builds differ only in the hero's health. With 0 the track is named, wanted and set to reset,
// yet not playing when the build returns; with 3 the name and the reset flag stay as the test
// cleared them.
TEST_F(Level2CaveTest, BuildingForAPlayerWithoutHealthSetsTheCaveTrackToStartAgain)
{
    BgmManager* music = BgmManager::getInstance();
    music->trackName.clear();
    music->resetRequest = false;
    hero->health = 0;
    buildCave();
    EXPECT_EQ(music->trackName, "bgm_lvl2_cave");
    EXPECT_TRUE(music->trackWanted);
    EXPECT_TRUE(music->resetRequest);
    EXPECT_FALSE(music->music.playing);

    music->trackName.clear();
    music->resetRequest = false;
    hero->health = 3;
    buildCave();
    EXPECT_TRUE(music->trackName.empty());
    EXPECT_FALSE(music->resetRequest);
}

// Each row counts what exists after its updates. Arrows need more than their time: 4 frames make
// exactly 1 s and give none, the fifth gives one. The spray starts at exactly 5 s, which is 20
// frames. At 22 frames one trap has sprayed in three of them, so 3 x 30 = 90 mist, and both traps
// together give 180.
TEST_F(Level2CaveTest, TrapsShootAndSprayByPlaceRunningTimeAndDraw)
{
    // The first five fields set the scene, the last four are the expected object counts.
    struct Row
    {
        float x;
        float y;
        int frames;
        bool paused;
        // Value returned by every random draw while the row runs: with 9 each spraying trap adds a
        // drop a frame, with 0 it adds none.
        int draw;
        std::size_t arrows;
        std::size_t jets;
        std::size_t mist;
        std::size_t drops;
    };
    // Frames of 0.25 s.
    const Row rows[] = {
        // Arrow timers 2, 1 and 2 s: trap 2 first, after 1.25 s.
        {4000.f, 2500.f, 4, false, 0, 0, 0, 0, 0},
        {4000.f, 2500.f, 5, false, 0, 1, 0, 0, 0},
        {4000.f, 2500.f, 8, false, 0, 1, 0, 0, 0},
        {4000.f, 2500.f, 9, false, 0, 3, 0, 0, 0},
        // Outside the arrow lane's band.
        {2900.f, 2500.f, 9, false, 0, 0, 0, 0, 0},
        // Paused: nothing.
        {4500.f, 2500.f, 30, true, 9, 0, 0, 0, 0},
        // Trap 2 alone at x 6200 after 5 s; 30 mist a frame, a drop when the draw gives 10.
        {6200.f, 2500.f, 19, false, 9, 0, 0, 0, 0},
        {6200.f, 2500.f, 20, false, 9, 0, 0, 30, 1},
        {6200.f, 2500.f, 22, false, 9, 0, 3, 90, 3},
        {6200.f, 2500.f, 22, false, 0, 0, 3, 90, 0},
        // Both traps share the jet timer.
        {4500.f, 2500.f, 22, false, 9, 8, 6, 180, 6},
        // Trap 1 needs y > 2000; from there the lowest lane's arrows are out of range at once.
        {4500.f, 2000.f, 22, false, 0, 6, 3, 90, 0},
    };
    for (const Row& row : rows)
    {
        // A new level for each row starts the trap timers again and drops the objects of the row
        // before, so the counts don't add up across rows.
        buildCave();
        deleteCharacters();
        const int draw = row.draw;
        // Set after the build, so it fixes the draws of the updates and not those that shaped the
        // level.
        setGameRandSource([draw]() { return draw; });
        GameManager* game = GameManager::getInstance();
        holdHeroAt(row.x, row.y);
        // Pause and frame time are written straight into the manager because the loop calls
        // cave->update() itself, not frame().
        game->paused = row.paused ? 1 : 0;
        game->frameTime = 0.25f;
        for (int i = 0; i < row.frames; ++i)
        {
            // Placed again before each update, so that every one of them reads the hero at the
            // row's place.
            holdHeroAt(row.x, row.y);
            cave->update();
        }
        game->paused = 0;
        const std::string where =
            std::to_string(row.x) + ", " + std::to_string(row.y) + " after " + std::to_string(row.frames);
        EXPECT_EQ(countObjects<Arrow>(), row.arrows) << where;
        EXPECT_EQ(countObjects<Particule>(&isJet), row.jets) << where;
        EXPECT_EQ(countObjects<Particule>(&isMist), row.mist) << where;
        EXPECT_EQ(countObjects<WaterDrop>(), row.drops) << where;
        // Takes the fixed draw away before the next row builds its level.
        setGameRandSource({});
    }
}

// The three kinds counted add up to the whole list, 7 + 2 + 1 = 10, so no other character can be
// in it.
TEST_F(Level2CaveTest, BuildsItsCastWithTwoBonusesOnOneSpot)
{
    Level2Cave* level = buildCave();
    GameManager* game = GameManager::getInstance();
    EXPECT_EQ(game->characters.size(), 10u);
    std::size_t soldiers = 0;
    std::size_t spiders = 0;
    std::size_t giants = 0;
    for (const Entity* entity : game->characters)
    {
        soldiers += dynamic_cast<const EndSoldier*>(entity) != nullptr ? 1 : 0;
        spiders += dynamic_cast<const SpiderCave*>(entity) != nullptr ? 1 : 0;
        giants += dynamic_cast<const GiantSpider*>(entity) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(soldiers, 7u);
    EXPECT_EQ(spiders, 2u);
    EXPECT_EQ(giants, 1u);
    EXPECT_EQ(countObjects<Stalactite>(), 45u);
    EXPECT_EQ(countObjects<Bonus>(), 8u);
    // Exit and two death traps.
    EXPECT_EQ(game->triggers.size(), 3u);
    // Two bonuses of different kinds share one spot.
    std::vector<const Bonus*> bonuses;
    for (const Entity* entity : game->objects)
        if (const auto* bonus = dynamic_cast<const Bonus*>(entity))
            bonuses.push_back(bonus);
    std::size_t shared = 0;
    // Comparing the addresses counts each pair once and never pairs a bonus with itself.
    for (const Bonus* first : bonuses)
        for (const Bonus* second : bonuses)
            if (first < second && first->x == second->x && first->y == second->y)
            {
                ++shared;
                EXPECT_NE(first->kind, second->kind);
            }
    EXPECT_EQ(shared, 1u);
    EXPECT_TRUE(hero->hasDoubleJump);
    EXPECT_TRUE(hero->hasSword);
    EXPECT_TRUE(hero->hasBow);
    EXPECT_EQ(level->stalactite(41)->startX, level->stalactite(41)->bodies.front()->getPosition().x);
    // The cast turns the level into its ledge interface, so that both sides compare the same base
    // pointer.
    EXPECT_EQ(currentLedgeSource(), static_cast<const CaveLedgeSource*>(level));
}

// The draw source is set before each build because the kinds are chosen there. A draw of 1 gives
// kind 3 and a draw of 2 gives kind 4 at index 0, but index 44 is still 3 with a draw of 2: its
// kind doesn't follow the draw.
TEST_F(Level2CaveTest, StalactiteKindsComeFromTheDraws)
{
    setGameRandSource([]() { return 1; });
    buildCave();
    for (std::size_t i = 0; i <= 40; ++i)
        EXPECT_EQ(cave->stalactite(i)->kind, 3) << i;
    setGameRandSource([]() { return 2; });
    buildCave();
    EXPECT_EQ(cave->stalactite(0)->kind, 4);
    EXPECT_EQ(cave->stalactite(44)->kind, 3);
}

// The exit asks for the loading state, and nextLevel carries the level that is to follow it.
TEST_F(Level2CaveTest, ExitAsksForTheVillage)
{
    buildCave();
    deleteCharacters();
    holdHeroAt(6300.f, 1380.f);
    frame();
    frame();
    EXPECT_EQ(pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL3);
}

TEST_F(Level2CaveTest, KeyIsDrawnWhileItWaitsAndTheRockWhileItRolls)
{
    buildCave();
    const auto drawnKinds = [this]()
    {
        // Emptied first, so each call returns the kinds of a single draw.
        draws.clear();
        cave->draw();
        std::vector<std::string> kinds;
        for (const DrawRecord& record : draws)
            kinds.push_back(record.kind);
        return kinds;
    };
    const auto has = [](const std::vector<std::string>& kinds, const char* kind)
    { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };

    std::vector<std::string> kinds = drawnKinds();
    EXPECT_FALSE(has(kinds, "key"));
    EXPECT_TRUE(has(kinds, "rock"));
    EXPECT_TRUE(has(kinds, "keyGate"));

    // The key shows only between two events: the spider's defeat, and the hero's levelFlag being
    // set.
    spiderDefeated = true;
    EXPECT_TRUE(has(drawnKinds(), "key"));
    hero->levelFlag = true;
    EXPECT_FALSE(has(drawnKinds(), "key"));

    cave->rock().body()->setActive(false);
    EXPECT_FALSE(has(drawnKinds(), "rock"));
}

// The bodies are moved by hand during a pause, and one update must still bring the sprites along.
// The platform's picture sits at a fixed offset, 5943 - 648 = 5295 across and 3000 - 2105 = 895
// down, while the rock's is at its body's own position.
TEST_F(Level2CaveTest, PausedLevelKeepsItsSpritesOnTheirBodies)
{
    buildCave();
    deleteCharacters();
    GameManager::getInstance()->paused = 1;
    cave->elevator().platform()->setPosition(Vec(5943.f, 3000.f), true);
    cave->rock().body()->setPosition(Vec(500.f, 2600.f), true);
    cave->update();
    GameManager::getInstance()->paused = 0;
    EXPECT_EQ(cave->elevator().platformSprite()->getPosition(1), Vec(5943.f - 648.f, 3000.f - 2105.f));
    EXPECT_EQ(cave->rock().sprite()->getPosition(1), Vec(500.f, 2600.f));
    EXPECT_EQ(cave->planks().sprite(2)->getPosition(1), Vec(4150.f - 110.f, 2620.f - 110.f));
}

TEST_F(Level2CaveTest, DestructorTakesEveryBodyOfTheLevelOutOfTheWorld)
{
    // Sizes before the build are the baseline the world must return to.
    const std::map<int, std::size_t> before = groupSizes();
    buildCave();
    // The lever, the arena's sensor and the plate are all set off, so that the bodies added during
    // play are in the world too; the two assertions below confirm it for the arena's wall and an
    // elevator wall.
    cave->leverAndPlate().pull();
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    cave->update();
    ASSERT_TRUE(inGroup(cave->arena().wall(), PhysicsGroup::LevelColliders));
    ASSERT_TRUE(inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle));
    // A change still queued when the level goes.
    spiderFightState = 2;
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    dropLevel();
    // The level is gone, so the fixture's pointer to it must not be used again.
    cave = nullptr;

    for (const auto& [id, size] : groupSizes())
    {
        // A group that was absent before the build has to be empty now.
        const auto found = before.find(id);
        EXPECT_EQ(size, found != before.end() ? found->second : 0u) << "group " << id;
    }
}

} // namespace
