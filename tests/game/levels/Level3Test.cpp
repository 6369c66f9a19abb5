/*
 * Runs the isometric village level on faked assets and checks its doors, quest objects, guards,
 * villagers, exits, arrest, sound and drawing. The fixture registers pictures and animations from
 * the asset table before a test builds the level. Tests then move the hero's body through the
 * physics, run whole frames, or call a level method directly to isolate one rule. Outcomes are
 * read from recorded draws, plays and log lines, and from state held outside the level object,
 * such as insideHouse, questObjects, nextLevel and the pending switch. That state can carry over
 * from one step to the next, so several tests reset it or build the village anew.
 */
#include "game/levels/Level3.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/Pnj.h"
#include "game/levels/village/HouseDoors.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/LevelFixture.h"
#include "utils/Logger.h"

#include <SFML/Audio/Sound.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

// Kept apart from the lists registered in SetUp so that a test can build the village without it.
// It must match a row of the asset table exactly, since it is looked up there as it stands.
const char* const ApparitionFile = "../../../Data/Asset/Entity/Mob/Slender/slendy_anim.anm";

// The list lives in a function-local static because the print hook is a plain function pointer and
// can carry no state of its own. It outlives a single test, so SetUp empties it.
std::vector<std::string>& logged()
{
    static std::vector<std::string> lines;
    return lines;
}

// Stands in for vfprintf as the logger's print hook: it formats into a fixed buffer and stores the
// line instead of printing it. Text beyond 511 characters is cut off in the stored line, while the
// returned length is still that of the full text.
int keepLog(std::FILE*, const char* format, std::va_list arguments)
{
    char line[512];
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    logged().emplace_back(line);
    return length;
}

/// Registers every file's resources as fakes of the generator's sizes: animations of their frame size, images of
/// their picture size.
void registerFromTable(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(file);
        // A failed ASSERT leaves only this helper, not the calling test, so the files after an
        // unknown one stay unregistered while the test goes on.
        ASSERT_NE(row, nullptr) << file;
        const auto width = static_cast<unsigned>(row->width);
        const auto height = static_cast<unsigned>(row->height);
        // One file can provide several named resources, and all of them get the row's size. Sounds
        // and music are passed over, and a row with a frame count below 1 still gets one frame.
        for (const std::string& name : row->names)
        {
            if (row->kind == datagen::AssetKind::Image)
                testsupport::registerFakeImage(name, width, height);
            else if (row->kind != datagen::AssetKind::Sound && row->kind != datagen::AssetKind::Music)
                testsupport::registerFakeAnimation(name, std::max(row->frames, 1), 100.f, width, height);
        }
    }
}

// A group that does not exist counts as empty, so the checks for 0 bodies hold whether the group
// was emptied or removed.
std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

// Keeps the order of the characters list. Tests rely on it: index 3 is the guard with route 4.
std::vector<Guard_ISO*> guards()
{
    std::vector<Guard_ISO*> found;
    for (Entity* entity : GameManager::getInstance()->characters)
        if (auto* guard = dynamic_cast<Guard_ISO*>(entity))
            found.push_back(guard);
    return found;
}

// Prepares the section text, the fake assets and the log hook, but leaves building the village to
// each test, because some need to change the world first or build it more than once.
class Level3Test : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        useSectionText("name=level3ISO;physic_group_id=3;svg_count=1;svg_0_x=0;svg_0_y=0;svg_0_file=NULL;");
        registerFromTable(Level3::assetFiles());
        registerFromTable(Guard_ISO::assetFiles());
        registerFromTable(PlayerISO::assetFiles());
        logged().clear();
        tools::Logger::getInstance()->setPrintHook(&keepLog);
    }

    void TearDown() override
    {
        // The hook is taken out so that later tests do not log into this file's list. insideHouse
        // is a global and is put back to outdoors for the same reason.
        tools::Logger::getInstance()->setPrintHook(nullptr);
        LevelFixture::TearDown();
        insideHouse = false;
    }

    // The apparition's file has to be registered before the build. With false it stays
    // unregistered, which leaves the level's apparition pointer null.
    Level3* buildVillage(bool withApparition = true)
    {
        if (withApparition)
            registerFromTable({ApparitionFile});
        return build<Level3>(STATE_LEVEL3);
    }

    // Both accessors look the player up at each call instead of keeping a pointer, so they still
    // give the current hero after the village has been rebuilt.
    PlayerISO* hero() const { return currentPlayerAs<PlayerISO>(); }
    kinra::PhysicObject* heroBody() const { return hero()->bodies.front(); }

    /// Moves the hero's body from one point to another in 1-px steps, the physics stepped after each.
    void walkBody(Vec from, Vec to)
    {
        kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
        const Vec way = to - from;
        // The longer axis sets the number of steps. A walk from (2383, 1424) to (2383, 1344) makes
        // 80 steps and visits 81 points, both ends included. When the two points are less than 1
        // px apart there are no steps, and the body is put straight on the target.
        const int steps = static_cast<int>(std::max(std::fabs(way.x), std::fabs(way.y)));
        for (int i = 0; i <= steps; ++i)
        {
            const float share = steps > 0 ? static_cast<float>(i) / static_cast<float>(steps) : 1.f;
            // The speed is cleared before each physics step so that the body stays on the planned
            // line and does not drift on by itself.
            heroBody()->setLinearVelocity(Vec(0.f, 0.f));
            heroBody()->setPosition(from + way * share, true);
            world->step(0.025f);
        }
    }

    // Counts the draws of one kind from index since onwards. Tests note draws.size() before a call
    // and pass it here, which leaves out what was drawn earlier.
    long drawsOf(const std::string& kind, std::size_t since = 0) const
    {
        return std::count_if(draws.begin() + static_cast<long>(since), draws.end(),
                             [&kind](const DrawRecord& record) { return record.kind == kind; });
    }
};

TEST_F(Level3Test, CrossingADoorUpwardsEndsInsideAndDownwardsOutside)
{
    struct Row
    {
        std::size_t door;
        float dx;
        bool upwards;
        bool inside;
    };
    // Doors 1 (slant 1, opens up-left) and 5 (slant 0, up-right), crossed through the middle of their quads.
    const Row rows[] = {
        {0, -15.f, true, true}, {0, -15.f, false, false}, {4, 15.f, true, true}, {4, 15.f, false, false}};
    // Row.door counts from 0, so 4 means door 5 at (3030, 2072). With dx 15 it is crossed at x
    // 3045, between y 2112 below and y 2032 above.
    const Vec doorPlaces[] = {{2398.f, 1384.f}, {2170.f, 1980.f}, {755.f, 3210.f}, {4438.f, 2855.f},
                              {3030.f, 2072.f}, {913.f, 3165.f},  {3363.f, 2595.f}};
    buildVillage();
    EXPECT_FALSE(insideHouse);
    for (const Row& row : rows)
    {
        const Vec door = doorPlaces[row.door];
        const Vec below(door.x + row.dx, door.y + 40.f);
        const Vec above(door.x + row.dx, door.y - 40.f);
        // Starts from the opposite of the expected value, so a crossing that does nothing fails
        // the row.
        insideHouse = !row.inside;
        if (row.upwards)
            walkBody(below, above);
        else
            walkBody(above, below);
        EXPECT_EQ(insideHouse, row.inside) << "door " << row.door + 1 << (row.upwards ? " up" : " down");
    }
}

TEST_F(Level3Test, DoorsAndQuestObjectsIgnoreEveryBodyButThePlayers)
{
    Level3* village = buildVillage();
    // Takes away the sounds recorded so far, so the later check for no plays covers only the
    // contacts made here.
    takePlays();
    kinra::DynamicObject guardBody(new kinra::BoundingConvex(20.f, 18.f));
    guardBody.setPhysicGroupId(PhysicsGroup::EnemyBodies);
    kinra::PhysicObject* door = village->houseDoors->doors().front().enterSensor;
    insideHouse = false;
    // The handlers are called directly, without a physics step, so it is their own check of the
    // other body that is tested and not the group pairs.
    Level3::onHouseDoorEnter(door, &guardBody);
    EXPECT_FALSE(insideHouse);
    insideHouse = true;
    Level3::onHouseDoorLeave(village->houseDoors->doors().front().leaveSensor, &guardBody);
    EXPECT_TRUE(insideHouse);
    Level3::onQuestObject1Contact(questObjects[0]->sensor, &guardBody);
    EXPECT_FALSE(questObjects[0]->taken);
    EXPECT_TRUE(takePlays().empty());
    // The player's body does act.
    Level3::onHouseDoorLeave(village->houseDoors->doors().front().leaveSensor, heroBody());
    EXPECT_FALSE(insideHouse);
}

TEST_F(Level3Test, AQuestObjectSoundsOnceIsDrawnOnlyUntilTakenAndCounted)
{
    Level3* village = buildVillage();
    EXPECT_EQ(village->foundItemCount(), 0);
    insideHouse = true;
    std::size_t mark = draws.size();
    village->draw();
    EXPECT_EQ(drawsOf("questObject", mark), 3);

    const Vec bottle = questObjects[1]->sensor->getPosition();
    takePlays();
    // Onto the bottle, off it and onto it again. The second arrival is a new contact with an
    // object already taken, and it must not play the sound a second time.
    walkBody(bottle + Vec(0.f, 60.f), bottle);
    walkBody(bottle, bottle + Vec(0.f, 60.f));
    walkBody(bottle + Vec(0.f, 60.f), bottle);
    const std::vector<const void*> plays = takePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays.front(), questObjectSound.get());
    EXPECT_FALSE(questObjects[0]->taken);
    EXPECT_TRUE(questObjects[1]->taken);
    EXPECT_EQ(village->foundItemCount(), 1);
    EXPECT_EQ(currentQuestHooks(), village);

    insideHouse = true;
    mark = draws.size();
    village->draw();
    EXPECT_EQ(drawsOf("questObject", mark), 2);
    // Outdoors no quest object is drawn at all.
    insideHouse = false;
    mark = draws.size();
    village->draw();
    EXPECT_EQ(drawsOf("questObject", mark), 0);
}

TEST_F(Level3Test, TheOldArcherHandsOverHisBowOnlyForAllThreeObjects)
{
    struct Row
    {
        int taken;
        int armed;
    };
    const Row rows[] = {{2, 0}, {3, 1}};
    for (const Row& row : rows)
    {
        // The village is rebuilt for each row, which brings back untaken objects and an unarmed
        // hero. Without that the second row would start from the first one's state.
        buildVillage();
        ASSERT_EQ(hero()->armed, 0);
        for (int i = 0; i < row.taken; ++i)
            questObjects[static_cast<std::size_t>(i)]->taken = true;
        // Beside the archer, paging his boxes as they open.
        heroBody()->setPosition(Vec(880.f, 830.f), true);
        PlayerActions page;
        page.interact = 1;
        // Interact is pressed on odd frames and released on even ones, so the 12 frames give six
        // separate presses and not one long one.
        for (int i = 0; i < 12; ++i)
            frame(0.025f, i % 2 == 1 ? page : PlayerActions{});
        EXPECT_EQ(hero()->armed, row.armed) << row.taken << " taken";
        // The hero starts the village with 10 arrows, so 15 or more shows that arrows came along
        // with the bow.
        EXPECT_EQ(hero()->arrows >= 15, row.armed == 1) << row.taken << " taken";
    }
}

TEST_F(Level3Test, QuestSensorsLieBelowThePicturesTheThirdMeasuredFrom4745)
{
    buildVillage();
    const datagen::AssetRow* row =
        datagen::AssetTable::standard().find("../../../Data/Level/Level3ISO/Asset/QuestObject/rosbif/AnimObjet3");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(questObjects.size(), 3u);
    const Vec pictures[] = {{980.f, 3025.f}, {2880.f, 2024.f}, {4750.f, 2780.f}};
    // The third sensor is measured from 4745 although its picture stands at 4750; for the other
    // two both values agree.
    const float sensorX[] = {980.f, 2880.f, 4745.f};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const QuestObject& object = *questObjects[i];
        EXPECT_EQ(object.picture->getWidth(), row->width);
        EXPECT_EQ(object.picture->getHeight(), row->height);
        const Vec top = object.picture->getPosition(1);
        EXPECT_FLOAT_EQ(top.x, pictures[i].x);
        EXPECT_FLOAT_EQ(top.y, pictures[i].y);
        const Vec centre = object.sensor->getPosition();
        // The half width is an integer division, so an odd width loses half a pixel. Down the
        // picture, the centre lies at height / 1.25, which for a height of 100 is 80 px below the
        // top edge.
        EXPECT_FLOAT_EQ(centre.x, sensorX[i] + static_cast<float>(row->width / 2)) << i;
        EXPECT_FLOAT_EQ(centre.y, pictures[i].y + static_cast<float>(row->height) / 1.25f) << i;
        EXPECT_EQ(object.sensor->getPhysicGroupId(), PhysicsGroup::QuestObjects);
        EXPECT_NEAR(testsupport::boundingSize(object.sensor).x, 30.f, 0.01f);
        EXPECT_FALSE(object.taken);
    }
}

TEST_F(Level3Test, HeroIsIsometricPlacedWithTenArrowsOneHitPointAndTheVillagePairs)
{
    // Gravity is made strong before the build, so reading 0 afterwards shows that the level itself
    // switches it off.
    kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 5300.f));
    buildVillage();
    ASSERT_NE(hero(), nullptr);
    EXPECT_FLOAT_EQ(heroBody()->getPosition().x, 830.f);
    EXPECT_FLOAT_EQ(heroBody()->getPosition().y, 830.f);
    EXPECT_EQ(hero()->arrows, 10);
    EXPECT_EQ(hero()->health, 1);
    EXPECT_FALSE(hero()->frozen);
    EXPECT_FLOAT_EQ(kinra::PhysicManager::getInstance()->getGravityStrength(), 0.f);
    const auto& pairs = kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::PlayerBody)->getInteractingGroups();
    for (int group : {PhysicsGroup::HouseDoorEnter, PhysicsGroup::HouseDoorLeave, PhysicsGroup::QuestObjects,
                      PhysicsGroup::GuardDetection})
    {
        const auto found =
            std::find_if(pairs.begin(), pairs.end(), [group](const auto& pair) { return pair.first == group; });
        // Stops here if the pair is absent, because the next line dereferences the iterator and
        // must not do so at the end of the container.
        ASSERT_NE(found, pairs.end()) << group;
        EXPECT_FALSE(found->second) << group;
    }
}

TEST_F(Level3Test, GuardsAndVillagersAreMadeInTableOrder)
{
    Level3* village = buildVillage();
    const std::vector<Guard_ISO*> made = guards();
    ASSERT_EQ(made.size(), 11u);
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        // Routes count from 1 in the order of creation, so the guard at index 0 walks route 1 and
        // the one at index 10 walks route 11.
        EXPECT_EQ(made[i]->route, static_cast<int>(i) + 1);
        EXPECT_EQ(made[i]->direction, made[i]->restDirection);
    }
    EXPECT_EQ(made[0]->homePosition.x, 1500.f);
    EXPECT_EQ(made[3]->direction, Vec(0.f, 0.f));
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    for (int i = 0; i < Level3::VillagerCount; ++i)
    {
        Pnj* npc = village->npcs[static_cast<std::size_t>(i)];
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(npc->behaviour, 7 + i);
        // The villagers follow the 11 guards in the characters list, so villager i sits at 11 + i.
        // Creating other characters before or between them would break this.
        EXPECT_EQ(characters[11 + static_cast<std::size_t>(i)], npc);
        EXPECT_EQ(npc->dialogs.size(), i == 0 ? 6u : 1u);
    }
    EXPECT_FLOAT_EQ(village->npcs[0]->x, 880.f);
    EXPECT_FLOAT_EQ(village->npcs[10]->y, 3085.f);
}

TEST_F(Level3Test, AnArrestRebuildsTheLevelAfterPointEightSecondsOfGameTime)
{
    struct Row
    {
        std::vector<float> frames;
        bool paused;
        int pending;
    };
    // The limit is 0.8 s and is inclusive: 0.5 + 0.29 stays below it, while 0.5 + 0.3 and four
    // frames of 0.2 reach it. The last row runs 200 frames of 0.025, or 5 s, while paused, and
    // none of that may count.
    const Row rows[] = {
        {{0.5f, 0.29f}, false, 0},
        {{0.5f, 0.3f}, false, STATE_LOADING},
        {{0.2f, 0.2f, 0.2f, 0.2f}, false, STATE_LOADING},
        {std::vector<float>(200, 0.025f), true, 0},
    };
    for (const Row& row : rows)
    {
        // The pending switch and nextLevel are cleared by hand because an arrest in an earlier row
        // leaves them set.
        StateManager::getInstance()->clearPendingSwitch();
        nextLevel = 0;
        Level3* village = buildVillage();
        hero()->health = 0;
        // The catch: the hero freezes in his own update.
        frame(0.f);
        ASSERT_TRUE(hero()->frozen);
        GameManager::getInstance()->paused = row.paused ? 1 : 0;
        for (float dt : row.frames)
            frame(dt);
        GameManager::getInstance()->paused = 0;
        EXPECT_EQ(pendingSwitch(), row.pending) << row.frames.size() << " frames";
        if (row.pending == 0)
        {
            EXPECT_TRUE(hero()->frozen);
            EXPECT_LT(village->caughtTimer, Level3::ArrestDelay);
            continue;
        }
        EXPECT_EQ(nextLevel, STATE_LEVEL3);
        // Once the arrest has rebuilt the level, the hero is looked up afresh and village is no
        // longer used. One hit point and not being frozen are the state in which a newly built
        // village leaves him.
        EXPECT_EQ(hero()->health, 1);
        EXPECT_FALSE(hero()->frozen);
    }
}

TEST_F(Level3Test, ARebuiltVillageHasThreeUntakenObjectsSevenDoorsAndStartsOutdoors)
{
    buildVillage();
    // Two objects are taken and the hero is indoors before the second build, so the checks below
    // fail if the build carries over old state.
    questObjects[0]->taken = true;
    questObjects[2]->taken = true;
    insideHouse = true;
    Level3* village = buildVillage();
    EXPECT_FALSE(insideHouse);
    ASSERT_EQ(questObjects.size(), 3u);
    for (const auto& object : questObjects)
        EXPECT_FALSE(object->taken);
    EXPECT_EQ(village->foundItemCount(), 0);
    ASSERT_EQ(village->houseDoors->doors().size(), 7u);
    // The old level's sensors are gone: only the new ones are in their groups.
    EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorEnter), 7u);
    EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorLeave), 7u);
    EXPECT_EQ(bodiesIn(PhysicsGroup::QuestObjects), 3u);
    // Dropping the level must also empty what lives outside it: the list of quest objects, their
    // shared sound and the sensors in the physics groups.
    dropLevel();
    EXPECT_TRUE(questObjects.empty());
    EXPECT_EQ(questObjectSound, nullptr);
    EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorEnter), 0u);
    EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorLeave), 0u);
    EXPECT_EQ(bodiesIn(PhysicsGroup::QuestObjects), 0u);
}

TEST_F(Level3Test, ExitsFromTheTopRightCornerOnlyWithTheBow)
{
    struct Row
    {
        float x;
        float y;
        int armed;
        int pending;
    };
    // The exit needs x of at least 4950, y of at most 260 and the bow, all at once. The first four
    // rows each miss one condition, by as little as 0.1 px, and the last two meet them all.
    const Row rows[] = {{4950.f, 260.f, 0, 0},
                        {4949.9f, 260.f, 1, 0},
                        {4950.f, 260.1f, 1, 0},
                        {5000.f, 100.f, 0, 0},
                        {4950.f, 260.f, 1, STATE_LOADING},
                        {5100.f, 20.f, 1, STATE_LOADING}};
    Level3* village = buildVillage();
    for (const Row& row : rows)
    {
        StateManager::getInstance()->clearPendingSwitch();
        nextLevel = 0;
        hero()->x = row.x;
        hero()->y = row.y;
        hero()->armed = static_cast<std::uint8_t>(row.armed);
        // Called directly after setting x and y, so no frame runs in between that could move the
        // hero off the tested point.
        village->checkExits();
        EXPECT_EQ(pendingSwitch(), row.pending) << row.x << "," << row.y << " armed " << row.armed;
        EXPECT_EQ(nextLevel, row.pending != 0 ? STATE_LEVEL3_PRISON : 0);
    }
}

TEST_F(Level3Test, IndoorsEveryGuardIsBackHomeFacingItsRestDirection)
{
    Level3* village = buildVillage();
    std::vector<Guard_ISO*> made = guards();
    ASSERT_EQ(made.size(), 11u);
    for (Guard_ISO* guard : made)
    {
        // Every guard is taken off its home, set chasing and turned left, so that each value
        // checked after the draw has to be restored.
        placeEntity(guard, 100.f, 100.f, 0.f);
        guard->chasing = true;
        guard->direction = Vec(-1.f, 0.f);
    }
    insideHouse = true;
    // Here draw() changes game state as well: with insideHouse set, it sends the guards home and
    // ends their chase without an update being run.
    village->draw();
    for (Guard_ISO* guard : made)
    {
        EXPECT_EQ(guard->x, guard->homePosition.x);
        EXPECT_EQ(guard->y, guard->homePosition.y);
        EXPECT_FALSE(guard->chasing);
        EXPECT_EQ(guard->direction, guard->restDirection);
    }
    EXPECT_EQ(made[0]->x, 1500.f);
    EXPECT_EQ(made[0]->y, 1250.f);
    // Indoors the guards, the villagers and the section are not drawn; the houses and the occluder are.
    const std::size_t mark = draws.size();
    village->draw();
    EXPECT_EQ(drawsOf("house", mark), 6);
    EXPECT_EQ(drawsOf("occluder", mark), 1);
    EXPECT_EQ(drawsOf("npc", mark), 0);
}

TEST_F(Level3Test, TheOccluderIsCentredOnTheHero)
{
    Level3* village = buildVillage();
    const datagen::AssetRow* row =
        datagen::AssetTable::standard().find("../../../Data/Level/Level3ISO/Map/Occulteur.png");
    ASSERT_NE(row, nullptr);
    hero()->x = 2000.f;
    hero()->y = 1500.f;
    insideHouse = true;
    village->draw();
    const Vec top = village->occluder->getPosition(1);
    // The occluder's corner is the hero's position less half the picture, with the halves rounded
    // down to whole pixels.
    EXPECT_FLOAT_EQ(top.x, 2000.f - static_cast<float>(row->width / 2));
    EXPECT_FLOAT_EQ(top.y, 1500.f - static_cast<float>(row->height / 2));
}

TEST_F(Level3Test, TheApparitionShowsAlwaysWithin500AndNeverFrom600)
{
    struct Row
    {
        float distance;
        int rand;
        bool drawn;
    };
    // The rows fit a roll from 0 to 99 that must reach the whole part of the distance beyond 500.
    // At 550 a roll of 50 shows it and 49 does not; at 599.5 only 99 does; at 600 even 99 falls
    // short.
    const Row rows[] = {
        {0.f, 99, true},    {499.f, 0, true},    {499.9f, 0, true},  {550.f, 49, false}, {550.f, 50, true},
        {599.5f, 99, true}, {599.5f, 98, false}, {600.f, 99, false}, {659.f, 99, false},
    };
    Level3* village = buildVillage();
    for (const Row& row : rows)
    {
        hero()->x = row.distance;
        // With y held at 2040, the hero's x alone is his distance from the apparition.
        hero()->y = 2040.f;
        scriptedRand = {row.rand};
        const std::size_t mark = draws.size();
        village->drawApparition();
        EXPECT_EQ(drawsOf("apparition", mark), row.drawn ? 1 : 0) << row.distance << " rand " << row.rand;
        // The scripted number must be used up in each row, even where the distance alone settles
        // the result, as at 0 or 659.
        EXPECT_TRUE(scriptedRand.empty());
    }
    // From 660 on no draw is made at all.
    hero()->x = 700.f;
    scriptedRand = {0};
    village->drawApparition();
    // The number still waiting in the queue shows that no random value was asked for at distance
    // 700.
    EXPECT_EQ(scriptedRand.size(), 1u);
}

TEST_F(Level3Test, AMissingApparitionDrawsNothingAndLogsOneLine)
{
    Level3* village = buildVillage(false);
    EXPECT_EQ(village->apparition, nullptr);
    // Only lines naming the apparition's file are counted, since the build may log other things
    // too.
    const long lines =
        std::count_if(logged().begin(), logged().end(),
                      [](const std::string& line) { return line.find("slendy_anim") != std::string::npos; });
    EXPECT_EQ(lines, 1);
    hero()->x = 10.f;
    hero()->y = 2040.f;
    scriptedRand = {0, 0};
    const std::size_t mark = draws.size();
    village->drawApparition();
    // With a null apparition both the draw and the update have to get by; the update runs here
    // only to show that it does.
    village->update();
    EXPECT_EQ(drawsOf("apparition", mark), 0);
}

TEST_F(Level3Test, Guard4TurnsAtItsFirstCornerInTheGeneratedData)
{
    buildVillage();
    Guard_ISO* guard = guards()[3];
    // The generated guard picture puts its body at the spawn plus half its size: the corner (3285, 2169).
    EXPECT_EQ(guard->bodies.front()->getPosition(), Vec(3285.f, 2169.f));
    // Its first step brings the entity onto its body, without a way to go; the second turns it.
    guard->think();
    EXPECT_EQ(guard->direction, Vec(0.f, 0.f));
    guard->think();
    EXPECT_EQ(guard->direction, Vec(-1.f, 0.f));
    // Around its rectangle (352 x 182 at 2 a frame) and back to the corner, turning at each.
    const Vec corners[] = {{2933.f, 2169.f}, {2933.f, 2351.f}, {3285.f, 2351.f}, {3285.f, 2169.f}};
    const Vec turns[] = {{0.f, 1.f}, {1.f, 0.f}, {0.f, -1.f}, {-1.f, 0.f}};
    // Each count is one less than side / 2, because the step that turns the guard also moves it 2
    // px along the new side. For the long side that is 352 / 2 = 176 steps, of which 175 remain;
    // for the short one 182 / 2 = 91, of which 90 remain.
    const int steps[] = {175, 90, 175, 90};
    for (std::size_t leg = 0; leg < 4; ++leg)
    {
        for (int i = 0; i < steps[leg]; ++i)
            guard->think();
        EXPECT_EQ(guard->bodies.front()->getPosition(), corners[leg]) << "leg " << leg;
        // This one extra step makes the turn at the corner just reached, and it is also the first
        // step of the next leg.
        guard->think();
        EXPECT_EQ(guard->direction, turns[leg]) << "leg " << leg;
    }
}

TEST_F(Level3Test, UpdateKeepsTheAmbienceAtAQuarterOfTheMusicVolume)
{
    Level3* village = buildVillage();
    const float music = musicVolume();
    ASSERT_NE(village->ambience, nullptr);
    EXPECT_FLOAT_EQ(village->ambience->getVolume(), music * 0.5f);
    EXPECT_TRUE(village->ambience->getLoop());
    // The build starts the ambience at half the music volume, and a single frame has to bring it
    // down to a quarter.
    frame();
    EXPECT_FLOAT_EQ(village->ambience->getVolume(), music * 0.25f);
}

} // namespace
