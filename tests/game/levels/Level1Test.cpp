#include "game/levels/Level1.h"

#include "Core/DataManager.h"
#include "Physics/BoundingShape.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/Skeleton.h"
#include "game/entities/Character.h"
#include "game/entities/EntityServices.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Mine.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Pnj.h"
#include "game/entities/Trunks.h"
#include "game/entities/WaterDrop.h"
#include "game/levels/LevelKit.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "game/ui/Dialog.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace
{

std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

bool inGroup(const kinra::PhysicObject* body, int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr && found->getObject(body->getPhysicObjectId()) == body;
}

template <typename T>
std::size_t countOf(const std::vector<Entity*>& list)
{
    return std::count_if(list.begin(), list.end(), [](Entity* e) { return dynamic_cast<T*>(e) != nullptr; });
}

/// The first level's 15 x 5 screens, without ground.
std::string level1Screens()
{
    std::string text = "name=level1;physic_group_id=3;svg_count=75;";
    for (int i = 0; i < 75; ++i)
    {
        const std::string key = "svg_" + std::to_string(i) + "_";
        text += key + "x=" + std::to_string(i % 15 * 1280) + ";" + key + "y=" + std::to_string(i / 15 * 720) + ";" +
                key + "file=NULL;";
    }
    return text;
}

class Level1Test : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        useSectionText(level1Screens());
        hero = currentScrollPlayer();
        ASSERT_NE(hero, nullptr);
        GameManager::getInstance()->checkpoint = 0;
        for (int i = 0; i < 6; ++i)
            testsupport::registerFakeImage("Crane" + std::to_string(i), 420, 200);
        testsupport::registerFakeImage("Wall_lvl1_f", 120, 400);
        testsupport::registerFakeAnimation("Anim_Skull", 8, 100.f, 420, 200);
        testsupport::registerFakeAnimation("Bloc_glace", 8, 100.f, 120, 120);
        testsupport::registerFakeAnimation("Wall_lvl1", 8, 100.f, 120, 400);
    }

    void TearDown() override
    {
        for (kinra::PhysicObject* probe : probes)
            releaseBody(probe);
        probes.clear();
        LevelFixture::TearDown();
        GameManager::getInstance()->checkpoint = 0;
    }

    Level1* buildLevel() { return build<Level1>(STATE_LEVEL1); }

    /// Deletes the level's enemies (their attacks would blur the counts), keeping the characters and the wall.
    static void removeEnemies()
    {
        for (std::vector<Entity*>* list :
             {&GameManager::getInstance()->characters, &GameManager::getInstance()->objects})
        {
            auto enemy =
                std::stable_partition(list->begin(), list->end(), [](Entity* e) { return (e->type & 2) == 0; });
            for (auto it = enemy; it != list->end(); ++it)
                delete *it;
            list->erase(enemy, list->end());
        }
    }

    /// Holds the hero's body still at centre, without gravity.
    void holdHeroAt(float x, float y)
    {
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
        hero->body->setPosition(kinra::Vector2<float>(x, y), true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        hero->x = x;
        hero->y = y;
    }

    /// A stand-in for a sword sensor or an arrow: a sensor of group at centre, released by the fixture.
    kinra::Sensor* probe(int group, kinra::Vector2<float> centre, float radius = 10.f)
    {
        kinra::Sensor* body = LevelKit::makeSensor(LevelKit::circle(radius), {centre, group});
        probes.push_back(body);
        return body;
    }

    PlayerScroll* hero = nullptr;
    std::vector<kinra::PhysicObject*> probes;
};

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

TEST_F(Level1Test, CheckpointRulesOverFrames)
{
    GameManager* game = GameManager::getInstance();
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
        if (row.bridgeStarted && level->bridgeTime < 0)
            level->bridgeTime = 0;
        frame();
        EXPECT_EQ(game->checkpoint, row.checkpoint) << "x " << row.x;
    }
}

TEST_F(Level1Test, DrawbridgeFallsFor1800MsAndThenStays)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    EXPECT_NEAR(level->bridgeCollider->getPosition().x, 7740.f, 0.01f);
    EXPECT_NEAR(level->bridgeCollider->getPosition().y, 1740.f, 0.01f);

    level->bridgeTime = 0;
    for (int i = 0; i < 72; ++i)
        frame();
    EXPECT_EQ(level->bridgeTime, 1800);
    const kinra::Vector2<float> down = level->bridgeCollider->getPosition();
    EXPECT_NEAR(down.x, 7503.f, 1.f);
    EXPECT_NEAR(down.y, 1942.f, 1.f);
    EXPECT_NEAR(level->bridgeCollider->getAngle(), -81.f, 0.01f);
    EXPECT_NEAR(level->bridgeSprite->getRotation(), 360.f - 81.f, 0.01f);

    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(level->bridgeTime, 1800);
    EXPECT_FLOAT_EQ(level->bridgeCollider->getPosition().x, down.x);
    EXPECT_FLOAT_EQ(level->bridgeCollider->getPosition().y, down.y);
}

TEST_F(Level1Test, DrawbridgeHaltsWhilePaused)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    level->bridgeTime = 0;
    frame();
    ASSERT_EQ(level->bridgeTime, 25);
    const kinra::Vector2<float> at = level->bridgeCollider->getPosition();
    GameManager::getInstance()->paused = 1;
    for (int i = 0; i < 10; ++i)
        frame(0.f);
    GameManager::getInstance()->paused = 0;
    EXPECT_EQ(level->bridgeTime, 25);
    EXPECT_FLOAT_EQ(level->bridgeCollider->getPosition().x, at.x);
}

TEST_F(Level1Test, OnlyAnArrowOrTheSwordOnTheIceBlockStartsTheBridgeOnce)
{
    const kinra::Vector2<float> trigger(7690.f, 2000.f);
    struct Row
    {
        const char* what;
        int group; // 0: the hero walks into it
        bool starts;
    };
    const Row rows[] = {
        {"hero", 0, false}, {"arrow", PhysicsGroup::PlayerArrows, true}, {"sword", PhysicsGroup::PlayerSword, true}};
    for (const Row& row : rows)
    {
        Level1* level = buildLevel();
        removeEnemies();
        ASSERT_FALSE(level->iceBlockSprite->getAnimationControl()->isPlaying());
        if (row.group == 0)
            holdHeroAt(trigger.x, trigger.y);
        else
        {
            holdHeroAt(7850.f, 1800.f);
            probe(row.group, trigger);
        }
        frame();
        frame();
        EXPECT_EQ(level->bridgeTime >= 0, row.starts) << row.what;
        EXPECT_EQ(level->iceBlockSprite->getAnimationControl()->isPlaying(), row.starts) << row.what;
        if (row.starts)
        {
            // Later hits change nothing: the time runs on from the first.
            const int before = level->bridgeTime;
            Level1::onIceBlockHit(level->iceTrigger, probes.back());
            EXPECT_EQ(level->bridgeTime, before) << row.what;
        }
        for (kinra::PhysicObject* body : probes)
            releaseBody(body);
        probes.clear();
    }
}

TEST_F(Level1Test, SkullLosesAPointPerHalfSecondOfSwordAndCrumblesOnce)
{
    Level1* level = buildLevel();
    removeEnemies();
    // Out of the skeletons' area, so that only the skull runs.
    holdHeroAt(7850.f, 1800.f);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    auto showsImage = [&](const char* name)
    { return level->skullSprite->getImage().get() == data->getImage(name).get(); };
    ASSERT_TRUE(showsImage("Crane0"));
    ASSERT_TRUE(inGroup(level->skullCollider, PhysicsGroup::LevelColliders));

    kinra::Sensor* sword = probe(PhysicsGroup::PlayerSword, kinra::Vector2<float>(10320.f, 2000.f));
    struct Stage
    {
        int strength;
        const char* image;
    };
    const Stage stages[] = {{19, "Crane1"}, {15, "Crane2"}, {11, "Crane3"}, {7, "Crane4"}, {3, "Crane5"}};
    std::set<int> seen;
    int frames = 0;
    int crumbles = 0;
    const ombel::Sprite* last = level->skullSprite;
    while (level->skeletonWave != 2 && frames < 23 * 25)
    {
        frame();
        ++frames;
        seen.insert(level->skullHits);
        if (level->skullSprite != last)
        {
            last = level->skullSprite;
            if (level->skullSprite->getAnimation() == data->getAnimation("Anim_Skull", ""))
                ++crumbles;
            else
            {
                const Stage* stage = std::find_if(std::begin(stages), std::end(stages),
                                                  [&](const Stage& s) { return showsImage(s.image); });
                ASSERT_NE(stage, std::end(stages));
                EXPECT_EQ(level->skullHits, stage->strength) << stage->image;
            }
        }
    }
    // The five pictures consume a point each: 18 points of 0.5 s at 25 ms a frame after the first frame, which
    // steps no time (sums of floats may need one frame more a point).
    EXPECT_GE(frames, 18 * 20 + 1);
    EXPECT_LE(frames, 18 * 21 + 1);
    EXPECT_EQ(crumbles, 1);
    // The points a picture consumes are never seen.
    for (int consumed : {20, 16, 12, 8, 4})
        EXPECT_EQ(seen.count(consumed), 0u) << consumed;
    EXPECT_FALSE(inGroup(level->skullCollider, PhysicsGroup::LevelColliders));
    EXPECT_EQ(level->skeletonWave, 2);

    const ombel::Sprite* crumbling = level->skullSprite;
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(level->skullSprite, crumbling);
    EXPECT_LE(level->skullHits, 0);
    releaseBody(sword);
    probes.clear();
}

TEST_F(Level1Test, SwordOnTheSkullSensorChangesOnlyTheSkullsStrength)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    const std::size_t characters = GameManager::getInstance()->characters.size();
    auto lasting = []()
    {
        const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        return objects.size() - countOf<WaterDrop>(objects) - countOf<FallingStone>(objects);
    };
    const std::size_t objects = lasting();
    const int wallHealth = level->wall->health;
    const int heroHealth = hero->health;
    // The sensor carries the level, not an entity: the sword's own callback must leave it alone.
    EXPECT_EQ(level->skullSensor->getUserData(), static_cast<void*>(level));
    EXPECT_EQ(Entity::fromUserData(level->skullSensor->getUserData()), nullptr);
    kinra::Sensor* sword = probe(PhysicsGroup::PlayerSword, kinra::Vector2<float>(10320.f, 2000.f));
    sword->collisionCallback = &PlayerScroll::onSwordContact;
    for (int i = 0; i < 45; ++i)
        frame();
    EXPECT_EQ(level->skullHits, 21);
    EXPECT_EQ(level->wall->health, wallHealth);
    EXPECT_EQ(hero->health, heroHealth);
    EXPECT_EQ(GameManager::getInstance()->characters.size(), characters);
    EXPECT_EQ(lasting(), objects);
}

TEST_F(Level1Test, SkeletonsComeAtOnceAndEvery3Point1SecondsUntilTheSkullBreaks)
{
    Level1* level = buildLevel();
    removeEnemies();
    GameManager* game = GameManager::getInstance();
    holdHeroAt(9000.f, 1800.f);
    frame();
    EXPECT_EQ(level->skeletonWave, 0);
    EXPECT_EQ(countOf<Skeleton>(game->characters), 0u);

    holdHeroAt(10100.f, 1700.f);
    scriptedRand = {0, 0, 0}; // the drops' two draws, then the weapon: sword
    frame();
    EXPECT_EQ(level->skeletonWave, 1);
    ASSERT_EQ(countOf<Skeleton>(game->characters), 1u);
    const auto* first = dynamic_cast<Skeleton*>(game->characters.back());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->weapon, Skeleton::Sword);

    // He leaves the area: the waves go on. A skeleton is made on the frames that restart the timer.
    std::vector<int> madeAt;
    for (int i = 1; i <= 300; ++i)
    {
        holdHeroAt(7850.f, 1800.f);
        frame();
        if (level->skeletonTimer == 0.f)
            madeAt.push_back(i);
    }
    ASSERT_EQ(madeAt.size(), 2u);
    const int framesToNext = madeAt[0];
    // 3.1 s at 25 ms a frame: the 125th frame after the first passes 3.1 (sums of floats may need one more).
    EXPECT_GE(framesToNext, 124);
    EXPECT_LE(framesToNext, 126);
    EXPECT_GE(madeAt[1] - madeAt[0], 124);
    EXPECT_LE(madeAt[1] - madeAt[0], 126);

    level->skullHits = 0;
    frame();
    EXPECT_EQ(level->skeletonWave, 2);
    const std::size_t now = countOf<Skeleton>(game->characters);
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_LE(countOf<Skeleton>(game->characters), now);
}

TEST_F(Level1Test, MusicAreaByPlaceAndMine)
{
    struct Row
    {
        float x;
        float y;
        int mineState;
        int timeLeft;
        int current;
        int area;
    };
    const Row rows[] = {
        {6408.f, 0.f, 0, 0, 3, 1},     {6408.1f, 0.f, 0, 0, 1, 2},    {10383.f, 0.f, 0, 0, 1, 2},
        {10383.1f, 0.f, 0, 0, 1, 3},   {12344.f, 0.f, 0, 0, 1, 3},    {12345.f, 0.f, 0, 0, 1, 1},
        {18101.f, 3334.f, 0, 0, 1, 3}, {18100.f, 3334.f, 0, 0, 1, 1}, {17081.f, 1851.f, 0, 0, 1, 4},
        {17081.f, 2950.f, 0, 0, 1, 1}, {15600.f, 2074.f, 0, 0, 1, 3}, {15659.f, 2074.f, 0, 0, 2, 2},
        {16061.f, 2737.f, 0, 0, 1, 3}, {16062.f, 2737.f, 0, 0, 4, 4}, {100.f, 0.f, 1, 11000, 4, 4},
        {100.f, 0.f, 1, 12000, 4, 5},  {100.f, 0.f, 1, 11999, 5, 5},  {100.f, 0.f, 2, 0, 5, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            Level1::musicAreaFor(row.x, row.y, row.mineState, row.timeLeft, static_cast<std::int8_t>(row.current)),
            row.area)
            << row.x << ", " << row.y << " mine " << row.mineState << " " << row.timeLeft;
}

TEST_F(Level1Test, ANewMusicAreaGoesToTheMusicManagerWithARestart)
{
    BgmManager* bgm = BgmManager::getInstance();
    bgm->level1Area = 1;
    Level1* level = buildLevel();
    removeEnemies();
    EXPECT_EQ(level->musicArea, 1);
    EXPECT_EQ(level->lastMusicArea, 1);
    bgm->restartRequest = false;
    holdHeroAt(3000.f, 1800.f);
    frame();
    EXPECT_FALSE(bgm->restartRequest);
    holdHeroAt(7000.f, 1800.f);
    frame();
    EXPECT_EQ(bgm->level1Area, 2);
    EXPECT_TRUE(bgm->restartRequest);
    bgm->restartRequest = false;

    level->mine->state = 1;
    level->mine->timeLeftMs = 12000;
    level->updateMusicArea();
    EXPECT_EQ(bgm->level1Area, 5);
    EXPECT_TRUE(bgm->restartRequest);
}

TEST_F(Level1Test, AHazardCostsOnePointASecondAndAsksForTheMusicReset)
{
    buildLevel();
    removeEnemies();
    BgmManager* bgm = BgmManager::getInstance();
    bgm->resetRequest = false;
    hero->health = 10;
    hero->invulnerabilityTimer = 2.f;
    // Four seconds standing in it: hits at its first contact and then once a second.
    for (int i = 0; i < 160; ++i)
    {
        holdHeroAt(8531.f, 520.f);
        frame();
    }
    EXPECT_EQ(hero->health, 6);
    EXPECT_TRUE(bgm->resetRequest);
    bgm->resetRequest = false;
}

// A hazard stops the track for a frame; the area's own track then starts again, whatever the checkpoint says.
TEST_F(Level1Test, AfterAHazardTheAreasOwnTrackPlaysAgain)
{
    struct Row
    {
        float x;
        float y;
        int checkpoint;
        bool mineCollapsing;
        const char* track;
    };
    const Row rows[] = {
        {3000.f, 1800.f, 2, false, "bgm_lvl1_campagne"},  {7000.f, 1800.f, 0, false, "bgm_lvl1_ice_cave"},
        {11000.f, 1800.f, 2, false, "bgm_lvl1_darklake"}, {18200.f, 3400.f, 4, false, "bgm_lvl1_darklake"},
        {17500.f, 2000.f, 3, false, "bgm_lvl1_mine"},     {17500.f, 2000.f, 4, true, "bgm_lvl1_mine_timer"},
    };
    BgmManager* bgm = BgmManager::getInstance();
    for (const Row& row : rows)
    {
        bgm->level1Area = 1;
        Level1* level = buildLevel();
        removeEnemies();
        holdHeroAt(row.x, row.y);
        hero->health = 3;
        hero->invulnerabilityTimer = 2.f;
        if (row.mineCollapsing)
        {
            level->mine->state = 1;
            level->mine->timeLeftMs = 20000;
        }
        GameManager::getInstance()->checkpoint = row.checkpoint;
        // The frame's order: the manager's update, then the level's; the hazard's contact comes in the step.
        level->updateMusicArea();
        bgm->update();
        ASSERT_EQ(bgm->trackName, row.track) << row.x << ", " << row.y;
        Level1::onLevel1HazardContact(nullptr, nullptr);
        EXPECT_EQ(hero->health, 2);
        bgm->update();
        EXPECT_FALSE(bgm->music.playing) << row.x << ", " << row.y;
        level->updateMusicArea();
        bgm->update();
        EXPECT_EQ(bgm->trackName, row.track) << row.x << ", " << row.y << " checkpoint " << row.checkpoint;
        EXPECT_TRUE(bgm->music.playing);
        EXPECT_FALSE(bgm->restartRequest);
        level->mine->state = 0;
    }
}

TEST_F(Level1Test, WaterDropsAtTheDrawnPointAlsoWhilePaused)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(3000.f, 1800.f);
    GameManager* game = GameManager::getInstance();
    struct Row
    {
        int r1;
        int r2;
        bool paused;
        bool spawns;
    };
    const Row rows[] = {{14, 3, false, true},
                        {15, 3, false, false},
                        {114, 39, false, true},
                        {99, 0, false, false},
                        {0, 19, true, true}};
    for (const Row& row : rows)
    {
        game->paused = row.paused ? 1 : 0;
        const std::size_t before = countOf<WaterDrop>(game->objects);
        scriptedRand = {row.r1, row.r2};
        level->spawnWaterDrops();
        EXPECT_TRUE(scriptedRand.empty());
        ASSERT_EQ(countOf<WaterDrop>(game->objects), before + (row.spawns ? 1u : 0u)) << row.r1;
        if (row.spawns)
        {
            const Entity* drop = game->objects.back();
            const kinra::Vector2<float> centre = drop->bodies[0]->getPosition();
            const float* point = Level1::DropPoints[row.r2 % 20];
            EXPECT_NEAR(centre.x, point[0], 30.f) << row.r1;
            EXPECT_NEAR(centre.y, point[1], 30.f) << row.r1;
        }
    }
    game->paused = 0;
}

TEST_F(Level1Test, BuildsItsCast)
{
    Level1* level = buildLevel();
    GameManager* game = GameManager::getInstance();
    EXPECT_EQ(countOf<IceDragon>(game->characters), 5u);
    std::set<Entity*> unique(game->characters.begin(), game->characters.end());
    EXPECT_EQ(unique.size(), game->characters.size());
    std::set<Entity*> uniqueObjects(game->objects.begin(), game->objects.end());
    EXPECT_EQ(uniqueObjects.size(), game->objects.size());

    std::vector<float> trunks;
    for (Entity* entity : game->objects)
        if (dynamic_cast<Trunks*>(entity) != nullptr)
            trunks.push_back(entity->x);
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
    EXPECT_EQ(level->familyDialog->text, "Ma famille... ma maison... pourquoi ?");
    EXPECT_EQ(level->skullDialog->displayTimeMs, -1);
}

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
        hero->body->setPosition(kinra::Vector2<float>(hero->body->getPosition().x, home.y), true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(600.f, 0.f));
        frame();
    }
    const kinra::Vector2<float> after = level->wall->bodies[0]->getPosition();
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
    EXPECT_EQ(pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LABYRINTH);
}

TEST_F(Level1Test, TeardownLeavesNothingOfTheLevelInItsGroups)
{
    const int groups[] = {PhysicsGroup::LevelColliders,  PhysicsGroup::LevelExits,   PhysicsGroup::LevelHazards,
                          PhysicsGroup::IceBlockTrigger, PhysicsGroup::LevelObjects, PhysicsGroup::FirstLevelObject};
    std::vector<std::size_t> before;
    for (int group : groups)
        before.push_back(bodiesIn(group));
    Level1* level = buildLevel();
    EXPECT_GT(bodiesIn(PhysicsGroup::LevelColliders), before[0]);
    // Run it a little, the skull broken (its collider out of the group but still owned).
    level->skullHits = 0;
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
    useSectionText("name=labyrinth;physic_group_id=3;svg_count=1;svg_0_x=0;svg_0_y=0;svg_0_file=NULL;");
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelColliders), 0u);
}

} // namespace
