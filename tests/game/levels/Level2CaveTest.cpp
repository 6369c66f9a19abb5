#include "game/levels/Level2Cave.h"

#include "Core/DataManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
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
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

using Vec = kinra::Vector2<float>;

std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

bool inGroup(const kinra::PhysicObject* body, int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr && body != nullptr && found->getObject(body->getPhysicObjectId()) == body;
}

std::map<int, std::size_t> groupSizes()
{
    std::map<int, std::size_t> sizes;
    for (const auto& [id, group] : kinra::PhysicManager::getInstance()->getGroups())
        sizes[id] = group->getObjects().size();
    return sizes;
}

template <typename T>
std::size_t countObjects(bool (*accept)(const T*) = nullptr)
{
    std::size_t count = 0;
    for (const Entity* entity : GameManager::getInstance()->objects)
        if (const auto* typed = dynamic_cast<const T*>(entity); typed != nullptr && (accept == nullptr || accept(typed)))
            ++count;
    return count;
}

bool isJet(const Particule* particule)
{
    return particule->hasBody;
}

bool isMist(const Particule* particule)
{
    return !particule->hasBody;
}

class Level2CaveTest : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // Screens over the whole cave (5 x 5), so that the hero is never out of zone.
        std::string text = "name=level2-2;physic_group_id=3;svg_count=25;";
        for (int i = 0; i < 25; ++i)
        {
            const std::string key = "svg_" + std::to_string(i) + "_";
            text += key + "x=" + std::to_string(i % 5 * 1280) + ";" + key + "y=" + std::to_string(i / 5 * 720) + ";" +
                    key + "file=NULL;";
        }
        useSectionText(text);
        hero = currentScrollPlayer();
        ASSERT_NE(hero, nullptr);
    }

    void TearDown() override
    {
        setGameRandSource({});
        LevelFixture::TearDown();
    }

    /// The level's pictures as fakes (the level releases them when it goes), then the level.
    Level2Cave* buildCave()
    {
        for (const LevelKit::Resource& row : Level2Cave::resources())
            if (row.kind == LevelKit::Resource::Kind::Image)
                testsupport::registerFakeImage(row.name, 50, 50);
        testsupport::registerFakeAnimation("Fall_planche", 8, 100.f, 220, 220);
        cave = build<Level2Cave>(STATE_LEVEL2_CAVE);
        return cave;
    }

    /// The hero's body at rest at centre, without gravity.
    void holdHeroAt(float x, float y)
    {
        kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));
        hero->body->setPosition(Vec(x, y), true);
        hero->body->setLinearVelocity(Vec(0.f, 0.f));
        hero->x = x;
        hero->y = y;
    }

    /// Runs the gate rule once with the interact byte as given.
    void gatesOnce(bool interact)
    {
        StateManager::getInstance()->playerActions.interact = interact ? 1 : 0;
        cave->updateGates();
        StateManager::getInstance()->playerActions.interact = 0;
    }

    PlayerScroll* hero = nullptr;
    Level2Cave* cave = nullptr;
};

// Arena and key

TEST_F(Level2CaveTest, ArenaWallJoinsTheCollidersOnTheFrameOfTheFirstContactWithAreaTwo)
{
    buildCave();
    const std::size_t colliders = bodiesIn(PhysicsGroup::LevelColliders);
    ASSERT_EQ(cave->arenaSensor->getUserData(), &cave->arenaWall);
    EXPECT_FLOAT_EQ(cave->arenaSensor->getAngle(), 50.f);

    // Inside the step: the state is set and the wall made, but it joins the group only in the update.
    Level2Cave::onArenaSensorContact(cave->arenaSensor, cave->rock);
    EXPECT_EQ(spiderFightState, 1);
    ASSERT_NE(cave->arenaWall, nullptr);
    EXPECT_FALSE(inGroup(cave->arenaWall, PhysicsGroup::LevelColliders));
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelColliders), colliders);

    // A second contact makes no second wall.
    kinra::ColliderObject* wall = cave->arenaWall;
    Level2Cave::onArenaSensorContact(cave->arenaSensor, hero->body);
    EXPECT_EQ(cave->arenaWall, wall);

    cave->update();
    EXPECT_TRUE(inGroup(wall, PhysicsGroup::LevelColliders));
    EXPECT_EQ(cave->musicAreaSent, 2);
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 2);
    EXPECT_TRUE(BgmManager::getInstance()->restartRequest);
    EXPECT_EQ(wall->getPosition(), Vec(3695.f, 2857.f));
}

TEST_F(Level2CaveTest, ArenaContactThroughTheStepWallsTheArenaAtOnce)
{
    buildCave();
    holdHeroAt(3600.f, 2650.f);
    frame();
    frame();
    EXPECT_EQ(spiderFightState, 1);
    EXPECT_TRUE(inGroup(cave->arenaWall, PhysicsGroup::LevelColliders));
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 2);
}

TEST_F(Level2CaveTest, OnlyThePlayerOpensTheArenaAfterTheSpidersDeath)
{
    buildCave();
    const std::size_t colliders = bodiesIn(PhysicsGroup::LevelColliders);
    Level2Cave::onArenaSensorContact(cave->arenaSensor, hero->body);
    cave->update();
    kinra::ColliderObject* wall = cave->arenaWall;
    ASSERT_TRUE(inGroup(wall, PhysicsGroup::LevelColliders));

    // Before the spider's death even the player leaves it.
    Level2Cave::onArenaSensorContact(cave->arenaSensor, hero->body);
    EXPECT_EQ(cave->arenaWall, wall);

    spiderFightState = 2;
    Level2Cave::onArenaSensorContact(cave->arenaSensor, cave->rock);
    cave->update();
    EXPECT_EQ(cave->arenaWall, wall);
    EXPECT_TRUE(inGroup(wall, PhysicsGroup::LevelColliders));

    Level2Cave::onArenaSensorContact(cave->arenaSensor, hero->body);
    EXPECT_EQ(cave->arenaWall, nullptr);
    cave->update();
    EXPECT_EQ(cave->retiredArenaWall, nullptr);
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelColliders), colliders);
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 1);
}

TEST_F(Level2CaveTest, KeyIsGivenOnlyOnceTheSpiderIsDead)
{
    buildCave();
    Level2Cave::onCaveKeyContact(cave->keySensor, hero->body);
    EXPECT_FALSE(hero->levelFlag);

    // The spider's end marks the fight won.
    spiderFightState = 1;
    testsupport::deleteCharacters();
    EXPECT_TRUE(spiderDefeated);
    EXPECT_EQ(spiderFightState, 2);
    Level2Cave::onCaveKeyContact(cave->keySensor, hero->body);
    EXPECT_TRUE(hero->levelFlag);
}

TEST_F(Level2CaveTest, RebuiltLevelStartsEveryMechanismAgain)
{
    buildCave();
    Level2Cave::onArenaSensorContact(cave->arenaSensor, hero->body);
    cave->update();
    testsupport::deleteCharacters();
    hero->levelFlag = true;
    holdHeroAt(4200.f, 3500.f);
    gatesOnce(true);
    ASSERT_TRUE(cave->progress.keyGateOpening);
    BgmManager::getInstance()->restartRequest = false;

    buildCave();
    EXPECT_FALSE(spiderDefeated);
    EXPECT_EQ(spiderFightState, 0);
    EXPECT_EQ(cave->arenaWall, nullptr);
    ASSERT_NE(cave->keyGate, nullptr);
    ASSERT_NE(cave->leverGate, nullptr);
    EXPECT_EQ(cave->keyGate->getPosition(), Vec(4330.f, 3500.f));
    EXPECT_FALSE(cave->progress.keyGateOpening);
    EXPECT_FALSE(cave->progress.leverPulled);
    EXPECT_EQ(cave->musicAreaSent, 1);
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 1);
    EXPECT_TRUE(BgmManager::getInstance()->restartRequest);
}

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

// Gates

TEST_F(Level2CaveTest, KeyGateOpensOnlyForTheHeroBesideItWithTheKey)
{
    struct Row
    {
        float x;
        float y;
        bool key;
        bool interact;
        bool opens;
    };
    const Row rows[] = {
        {4200.f, 3500.f, false, true, false}, {4200.f, 3500.f, true, false, false},
        {4130.f, 3500.f, true, true, false},  {4330.f, 3500.f, true, true, false},
        {4200.f, 3400.f, true, true, false},  {4131.f, 3401.f, true, true, true},
        {4329.f, 3500.f, true, true, true},
    };
    for (const Row& row : rows)
    {
        buildCave();
        holdHeroAt(row.x, row.y);
        hero->levelFlag = row.key;
        gatesOnce(row.interact);
        EXPECT_EQ(cave->progress.keyGateOpening, row.opens) << row.x << ", " << row.y;
        EXPECT_FLOAT_EQ(cave->keyGate->getPosition().y, row.opens ? 3498.f : 3500.f) << row.x << ", " << row.y;
    }
}

TEST_F(Level2CaveTest, KeyGateRisesTwoAFrameAndGoesAtItsTop)
{
    buildCave();
    const std::size_t gates = bodiesIn(PhysicsGroup::CaveGates);
    holdHeroAt(4200.f, 3500.f);
    hero->levelFlag = true;
    gatesOnce(true);
    // From 3500 to 3210: 145 steps of 2, then it goes.
    for (int i = 1; i < 145; ++i)
        gatesOnce(false);
    ASSERT_NE(cave->keyGate, nullptr);
    EXPECT_FLOAT_EQ(cave->keyGate->getPosition().y, 3210.f);
    gatesOnce(false);
    EXPECT_EQ(cave->keyGate, nullptr);
    EXPECT_TRUE(cave->progress.keyGateRemoved);
    EXPECT_EQ(bodiesIn(PhysicsGroup::CaveGates), gates - 1);
}

TEST_F(Level2CaveTest, LeverShowsItsPulledPictureAndItsGateGoesAt1350)
{
    // The lever pictures are registered crosswise.
    const auto resources = Level2Cave::resources();
    const auto fileOf = [&resources](const std::string& name)
    {
        const auto found = std::find_if(resources.begin(), resources.end(), [&name](const LevelKit::Resource& row)
                                        { return row.name != nullptr && name == row.name; });
        return found != resources.end() ? std::string(found->file) : std::string();
    };
    EXPECT_EQ(fileOf("Levier_Ouvert"), "Asset/Item/Levier_ferme.png");
    EXPECT_EQ(fileOf("Levier_Ferme"), "Asset/Item/Levier_ouvert.png");

    struct Row
    {
        float x;
        float y;
        bool pulls;
    };
    const Row rows[] = {{4760.f, 1700.f, false}, {4880.f, 1700.f, false}, {4800.f, 1720.f, false},
                        {4761.f, 1719.f, true},  {4879.f, 1000.f, true}};
    for (const Row& row : rows)
    {
        buildCave();
        holdHeroAt(row.x, row.y);
        gatesOnce(true);
        EXPECT_EQ(cave->progress.leverPulled, row.pulls) << row.x << ", " << row.y;
    }

    ASSERT_TRUE(cave->progress.leverPulled);
    EXPECT_EQ(cave->leverSprite->getImage().get(),
              ombel::DataManager::getInstance()->getImage("Levier_Ouvert").get());
    // From 1600 to 1350: 125 steps, then it goes.
    for (int i = 1; i < 125; ++i)
        gatesOnce(false);
    ASSERT_NE(cave->leverGate, nullptr);
    EXPECT_FLOAT_EQ(cave->leverGate->getPosition().y, 1350.f);
    gatesOnce(false);
    EXPECT_EQ(cave->leverGate, nullptr);
}

// Elevator

TEST_F(Level2CaveTest, PlateBeforeTheLeverDoesNothing)
{
    buildCave();
    Level2Cave::onElevatorPlateContact(cave->pressurePlate, hero->body);
    EXPECT_FALSE(cave->progress.elevatorRiding);
    EXPECT_FALSE(cave->progress.plateDone);
    EXPECT_EQ(cave->bodyChanges.pending(), 0u);
}

TEST_F(Level2CaveTest, ElevatorWaitsTwoSecondsOfGameTimeThenRisesToItsArrival)
{
    buildCave();
    testsupport::deleteCharacters();
    GameManager* game = GameManager::getInstance();
    const std::size_t puzzle = bodiesIn(PhysicsGroup::CavePuzzle);
    cave->progress.leverPulled = true;

    Level2Cave::onElevatorPlateContact(cave->pressurePlate, hero->body);
    ASSERT_TRUE(cave->progress.elevatorRiding);
    EXPECT_FALSE(inGroup(cave->elevatorWalls[0], PhysicsGroup::CavePuzzle));
    holdHeroAt(5944.f, 3400.f);
    game->frameTime = 0.25f;
    cave->update();
    EXPECT_TRUE(inGroup(cave->elevatorWalls[0], PhysicsGroup::CavePuzzle));
    EXPECT_TRUE(inGroup(cave->elevatorWalls[1], PhysicsGroup::CavePuzzle));
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 3);

    // A second touch does nothing.
    Level2Cave::onElevatorPlateContact(cave->pressurePlate, hero->body);
    EXPECT_EQ(cave->bodyChanges.pending(), 0u);

    // Paused time does not count.
    game->paused = 1;
    for (int i = 0; i < 20; ++i)
        cave->update();
    game->paused = 0;
    EXPECT_FLOAT_EQ(cave->timers.elevatorDelay, 1.75f);
    for (int i = 0; i < 7; ++i)
        cave->updateElevator();
    EXPECT_FLOAT_EQ(cave->timers.elevatorDelay, 0.f);
    EXPECT_FLOAT_EQ(cave->platform->getPosition().y, 3535.f);

    const kinra::PhysicObject* ledge = currentLedgeSource()->ledgeCollider();
    EXPECT_EQ(ledge, cave->platform);
    int frames = 0;
    while (cave->progress.elevatorRiding && frames < 3000)
    {
        cave->updateElevator();
        ++frames;
        ASSERT_EQ(currentLedgeSource()->ledgeCollider(), ledge);
    }
    EXPECT_EQ(frames, 1880);
    EXPECT_TRUE(cave->progress.elevatorArrived);
    EXPECT_FLOAT_EQ(cave->platform->getPosition().y, 1655.f);
    EXPECT_FLOAT_EQ(cave->elevatorWalls[0]->getPosition().y, 3240.f - 1880.f);
    EXPECT_EQ(ledge->getPosition(), Vec(5943.f, 1655.f));

    // The walls are out; their group stays, empty of them.
    ASSERT_NE(kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::CavePuzzle), nullptr);
    EXPECT_EQ(bodiesIn(PhysicsGroup::CavePuzzle), puzzle);
    EXPECT_FALSE(inGroup(cave->elevatorWalls[0], PhysicsGroup::CavePuzzle));
    Level2Cave::onElevatorPlateContact(cave->pressurePlate, hero->body);
    EXPECT_FALSE(cave->progress.elevatorRiding);

    // A rebuilt level rides again in the same group.
    buildCave();
    cave->progress.leverPulled = true;
    Level2Cave::onElevatorPlateContact(cave->pressurePlate, hero->body);
    cave->update();
    EXPECT_EQ(bodiesIn(PhysicsGroup::CavePuzzle), puzzle + 2);
}

// Rock

TEST_F(Level2CaveTest, RockIsPushedByTheScheduleAndSwitchedOffAfterFourSeconds)
{
    struct Row
    {
        float t;
        float sign;
    };
    const Row rows[] = {{1.3f, 1.f},  {1.31f, 0.f}, {1.8f, 0.f}, {1.81f, -1.f}, {2.7f, -1.f}, {3.2f, 0.f},
                        {3.5f, 1.f},  {3.8f, 0.f},  {4.0f, -1.f}, {4.01f, -1.f}, {5.5f, -1.f}};
    const float dt = 0.02f;
    for (const Row& row : rows)
    {
        buildCave();
        GameManager::getInstance()->frameTime = dt;
        Level2Cave::onRockTriggerContact(cave->rockTrigger, hero->body);
        EXPECT_TRUE(cave->rock->gravityEnabled);
        cave->rock->clearForces();
        cave->timers.rock = row.t;
        cave->updateRock();
        EXPECT_FLOAT_EQ(cave->rock->getForce().x, row.sign * 1000.f * dt) << "t " << row.t;
        const bool on = row.t <= 4.f;
        EXPECT_EQ(cave->rock->isActive(), on) << "t " << row.t;
        EXPECT_EQ(cave->rockKill->isActive(), on) << "t " << row.t;
        EXPECT_EQ(Camera::getInstance()->shaking != 0, on) << "t " << row.t;
        EXPECT_FLOAT_EQ(cave->timers.rock, row.t + dt);
    }
}

TEST_F(Level2CaveTest, RestingRockNeitherMovesNorShakes)
{
    buildCave();
    Camera::getInstance()->shaking = 0;
    GameManager::getInstance()->frameTime = 0.02f;
    cave->updateRock();
    EXPECT_FALSE(cave->rock->gravityEnabled);
    EXPECT_FLOAT_EQ(cave->rock->getForce().x, 0.f);
    EXPECT_EQ(Camera::getInstance()->shaking, 0);
    EXPECT_FLOAT_EQ(cave->timers.rock, 0.f);
}

TEST_F(Level2CaveTest, RockSensorsFollowItAndItsTopCarriesTheHero)
{
    buildCave();
    cave->rock->setPosition(Vec(300.f, 3000.f), true);
    cave->updateRock();
    EXPECT_EQ(cave->rockKill->getPosition(), Vec(300.f, 3000.f));
    EXPECT_EQ(cave->rockTop->getPosition(), Vec(300.f, 3000.f));

    hero->contactState = PlayerScroll::InAir;
    Level2Cave::onRockTopContact(cave->rockTop, hero->body);
    EXPECT_EQ(hero->contactState, PlayerScroll::OnGround);
}

TEST_F(Level2CaveTest, RockSpriteTurnsWithTheRocksSpeed)
{
    struct Row
    {
        float vx;
        float turn;
    };
    const Row rows[] = {{0.f, 0.f}, {200.f, 3.f}, {-100.f, -1.5f}};
    for (const Row& row : rows)
    {
        buildCave();
        cave->rock->setLinearVelocity(Vec(row.vx, 0.f));
        const float before = cave->rockSprite->getRotation();
        cave->updateRock();
        float turn = cave->rockSprite->getRotation() - before;
        if (turn > 180.f)
            turn -= 360.f;
        EXPECT_NEAR(turn, row.turn, 1e-3f) << "vx " << row.vx;
    }
}

// Planks and climbing zones

TEST_F(Level2CaveTest, TouchedPlankFallsHalfASecondLaterAndNeverComesBack)
{
    buildCave();
    GameManager::getInstance()->frameTime = 0.125f;
    // Any body: the rock here.
    Level2Cave::onPlank2Contact(cave->planks[1], cave->rock);
    for (int i = 0; i < 4; ++i)
        cave->updatePlanks();
    EXPECT_TRUE(cave->planks[1]->isActive());
    cave->updatePlanks();
    EXPECT_FALSE(cave->planks[1]->isActive());
    for (int i = 0; i < 20; ++i)
        cave->updatePlanks();
    EXPECT_FALSE(cave->planks[1]->isActive());
    EXPECT_TRUE(cave->planks[0]->isActive());
    EXPECT_TRUE(cave->planks[2]->isActive());
    EXPECT_FLOAT_EQ(cave->planks[1]->getAngle(), 44.f);
    EXPECT_FLOAT_EQ(cave->planks[0]->getAngle(), -44.f);
}

TEST_F(Level2CaveTest, ClimbingZonesHaveTheirSensorsAroundThem)
{
    struct Row
    {
        float width;
        float height;
        float x;
        float y;
    };
    // Per zone: inner, left, right, top, bottom.
    const Row rows[] = {
        {50.f, 350.f, 4461.f, 1930.f},   {5.f, 415.f, 4401.f, 1930.f},   {5.f, 415.f, 4521.f, 1930.f},
        {100.f, 5.f, 4461.f, 1585.f},    {100.f, 5.f, 4461.f, 2135.f},   {50.f, 1800.f, 5256.f, 2680.f},
        {5.f, 1865.f, 5196.f, 2680.f},   {5.f, 1865.f, 5316.f, 2680.f},  {100.f, 5.f, 5256.f, 1610.f},
        {100.f, 5.f, 5256.f, 3610.f},    {50.f, 200.f, 6291.f, 1540.f},  {5.f, 265.f, 6231.f, 1540.f},
        {5.f, 265.f, 6351.f, 1540.f},    {100.f, 5.f, 6291.f, 1270.f},   {100.f, 5.f, 6291.f, 1670.f},
    };
    buildCave();
    ASSERT_EQ(cave->climbSensors.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        const kinra::Sensor* sensor = cave->climbSensors[i];
        EXPECT_EQ(sensor->getPosition(), Vec(rows[i].x, rows[i].y)) << "sensor " << i;
        EXPECT_EQ(testsupport::boundingSize(sensor), Vec(rows[i].width, rows[i].height)) << "sensor " << i;
        EXPECT_EQ(sensor->getPhysicGroupId(), PhysicsGroup::ClimbZones);
    }

    // An odd height halves by whole numbers.
    cave->addClimbZone(101, 0.f, 1000.f);
    EXPECT_EQ(cave->climbSensors[std::size(rows) + 3]->getPosition(), Vec(0.f, 1000.f - 50.f - 170.f));
    EXPECT_EQ(cave->climbSensors[std::size(rows) + 4]->getPosition(), Vec(0.f, 1000.f + 50.f + 30.f));
}

TEST_F(Level2CaveTest, GravityIsOffInsideAClimbingZoneAndOnAtEveryEdge)
{
    buildCave();
    EXPECT_TRUE(hero->body->gravityEnabled);
    for (std::size_t edge = 1; edge < 5; ++edge)
    {
        Level2Cave::onClimbZoneEnter(cave->climbSensors[0], hero->body);
        EXPECT_FALSE(hero->body->gravityEnabled);
        Level2Cave::onClimbZoneEdge(cave->climbSensors[edge], hero->body);
        EXPECT_TRUE(hero->body->gravityEnabled) << "edge " << edge;
    }

    // Through the step (the hero's own update then decides whether he climbs).
    holdHeroAt(4461.f, 1930.f);
    kinra::PhysicManager::getInstance()->step(0.025f);
    EXPECT_FALSE(hero->body->gravityEnabled);
}

// Traps

TEST_F(Level2CaveTest, TrapsShootAndSprayByPlaceRunningTimeAndDraw)
{
    struct Row
    {
        float x;
        float y;
        int frames;
        bool paused;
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
        buildCave();
        testsupport::deleteCharacters();
        const int draw = row.draw;
        setGameRandSource([draw]() { return draw; });
        GameManager* game = GameManager::getInstance();
        holdHeroAt(row.x, row.y);
        game->paused = row.paused ? 1 : 0;
        game->frameTime = 0.25f;
        for (int i = 0; i < row.frames; ++i)
        {
            holdHeroAt(row.x, row.y);
            cave->update();
        }
        game->paused = 0;
        const std::string where = std::to_string(row.x) + ", " + std::to_string(row.y) + " after " +
                                  std::to_string(row.frames);
        EXPECT_EQ(countObjects<Arrow>(), row.arrows) << where;
        EXPECT_EQ(countObjects<Particule>(&isJet), row.jets) << where;
        EXPECT_EQ(countObjects<Particule>(&isMist), row.mist) << where;
        EXPECT_EQ(countObjects<WaterDrop>(), row.drops) << where;
        setGameRandSource({});
    }
}

TEST_F(Level2CaveTest, JetsAreLaunchedFromTheirColumnsWithTheirContactRule)
{
    buildCave();
    testsupport::deleteCharacters();
    setGameRandSource([]() { return 0; });
    holdHeroAt(6200.f, 2500.f);
    cave->timers.water2 = 5.f;
    cave->timers.jet = 0.5f;
    GameManager::getInstance()->frameTime = 0.01f;
    cave->updateWaterTraps();
    std::vector<float> columns;
    for (Entity* entity : GameManager::getInstance()->objects)
    {
        auto* jet = dynamic_cast<Particule*>(entity);
        if (jet == nullptr || !jet->hasBody)
            continue;
        auto* body = dynamic_cast<kinra::DynamicObject*>(jet->bodies.front());
        ASSERT_NE(body, nullptr);
        columns.push_back(body->getPosition().x);
        EXPECT_FLOAT_EQ(body->getPosition().y, 2055.f);
        EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::CaveObjects);
        EXPECT_EQ(body->collisionCallback, &Particule::onContact);
        EXPECT_TRUE(body->gravityEnabled);
        EXPECT_FLOAT_EQ(body->maxSpeed, 500.f);
        EXPECT_EQ(body->getLinearVelocity(), Vec(0.f, 100.f));
        EXPECT_FLOAT_EQ(jet->floorY, 2810.f);
        EXPECT_FLOAT_EQ(jet->velocity[0], body->getPosition().x + 10.f);
    }
    EXPECT_EQ(columns, (std::vector<float>{4870.f, 4905.f, 4940.f}));
}

// The level as a whole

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
    EXPECT_EQ(level->stalactites[41]->startX, level->stalactites[41]->bodies.front()->getPosition().x);
    EXPECT_EQ(currentLedgeSource(), static_cast<const CaveLedgeSource*>(level));
}

TEST_F(Level2CaveTest, StalactiteKindsComeFromTheDraws)
{
    setGameRandSource([]() { return 1; });
    buildCave();
    for (std::size_t i = 0; i <= 40; ++i)
        EXPECT_EQ(cave->stalactites[i]->kind, 3) << i;
    setGameRandSource([]() { return 2; });
    buildCave();
    EXPECT_EQ(cave->stalactites[0]->kind, 4);
    EXPECT_EQ(cave->stalactites[44]->kind, 3);
}

TEST_F(Level2CaveTest, ExitAsksForTheVillage)
{
    buildCave();
    testsupport::deleteCharacters();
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

    spiderDefeated = true;
    EXPECT_TRUE(has(drawnKinds(), "key"));
    hero->levelFlag = true;
    EXPECT_FALSE(has(drawnKinds(), "key"));

    cave->rock->setActive(false);
    EXPECT_FALSE(has(drawnKinds(), "rock"));
}

TEST_F(Level2CaveTest, PausedLevelKeepsItsSpritesOnTheirBodies)
{
    buildCave();
    testsupport::deleteCharacters();
    GameManager::getInstance()->paused = 1;
    cave->platform->setPosition(Vec(5943.f, 3000.f), true);
    cave->rock->setPosition(Vec(500.f, 2600.f), true);
    cave->update();
    GameManager::getInstance()->paused = 0;
    EXPECT_EQ(cave->platformSprite->getPosition(1), Vec(5943.f - 648.f, 3000.f - 2105.f));
    EXPECT_EQ(cave->rockSprite->getPosition(1), Vec(500.f, 2600.f));
    EXPECT_EQ(cave->plankSprites[2]->getPosition(1), Vec(4150.f - 110.f, 2620.f - 130.f));
}

TEST_F(Level2CaveTest, DestructorTakesEveryBodyOfTheLevelOutOfTheWorld)
{
    const std::map<int, std::size_t> before = groupSizes();
    buildCave();
    cave->progress.leverPulled = true;
    Level2Cave::onArenaSensorContact(cave->arenaSensor, hero->body);
    Level2Cave::onElevatorPlateContact(cave->pressurePlate, hero->body);
    cave->update();
    ASSERT_TRUE(inGroup(cave->arenaWall, PhysicsGroup::LevelColliders));
    ASSERT_TRUE(inGroup(cave->elevatorWalls[0], PhysicsGroup::CavePuzzle));
    // A change still queued when the level goes.
    spiderFightState = 2;
    Level2Cave::onArenaSensorContact(cave->arenaSensor, hero->body);
    dropLevel();
    cave = nullptr;

    for (const auto& [id, size] : groupSizes())
    {
        const auto found = before.find(id);
        EXPECT_EQ(size, found != before.end() ? found->second : 0u) << "group " << id;
    }
}

} // namespace
