// StateManager::setupCollisionGroups: the groups made at start-up, their interacting lists, and the contacts and
// collisions those lists give, including after a level section's collider group was replaced.
#include "game/states/LevelSection.h"
#include "game/states/StateManager.h"

#include "../Physics/support/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

using worldtest::Vec;
using Interactions = std::vector<std::pair<int, bool>>;

// Each test gets a state manager whose collision groups are already made in the world supplied by
// the base fixture.
class CollisionGroupsTest : public worldtest::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        StateManager::getInstance()->setupCollisionGroups();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the manager that made the groups goes before the world
        // holding them.
        StateManager::destroyInstance();
        WorldFixture::TearDown();
    }

    // Copies a group's interacting list into pairs, so that == compares ids, flags and order at
    // once. The group is dereferenced unchecked and must exist, which is why the table test
    // asserts that first.
    Interactions listOf(int id)
    {
        Interactions list;
        for (const auto& entry : world->getGroup(id)->getInteractingGroups())
            list.emplace_back(entry.first, entry.second);
        return list;
    }
};

// Each row maps a group to the groups its list names. The tests below show the flag at work: {5,
// false} in group 8 gives a contact without a bounce, while {3, true} in group 1 lets the player
// stand on a floor. One side's entry is enough: group 3 has an empty list, yet the player lands on
// it.
TEST_F(CollisionGroupsTest, InteractingListsAreTheTablesInOrderWithTheirFlags)
{
    const std::map<int, Interactions> expected = {
        {1,
         {{3, true},
          {11, false},
          {12, true},
          {16, true},
          {17, true},
          {19, true},
          {35, true},
          {24, true},
          {25, true},
          {33, true},
          {39, false}}},
        {2, {{3, false}, {27, false}}},
        {4, {{1, false}}},
        {5, {{1, false}}},
        {6, {{3, true}, {19, true}}},
        {7, {{3, false}}},
        {8, {{20, false}, {17, false}, {3, false}, {6, false}, {5, false}}},
        {9, {{1, false}, {3, false}}},
        {10, {{1, false}}},
        {13, {{1, false}}},
        {14, {{1, false}}},
        {15, {{1, false}}},
        {17, {{16, true}, {17, true}, {18, false}, {3, true}}},
        {21, {{3, true}, {1, true}}},
        {23, {{6, false}, {35, false}, {20, false}, {25, false}, {26, false}, {33, false}, {38, false}}},
        {25, {{3, true}}},
        {27, {{1, true}}},
        {28, {{3, false}}},
        {34, {{3, true}, {1, false}}},
        {36, {{3, false}, {1, false}}},
        {39, {{39, true}}},
    };
    for (int id : {3, 11, 12, 16, 18, 19, 20, 24, 26, 33, 35})
    {
        ASSERT_NE(world->getGroup(id), nullptr) << id;
        EXPECT_TRUE(listOf(id).empty()) << id;
    }
    for (const auto& entry : expected)
    {
        ASSERT_NE(world->getGroup(entry.first), nullptr) << entry.first;
        EXPECT_EQ(listOf(entry.first), entry.second) << "group " << entry.first;
    }
    // The 21 groups with a list and the 11 empty ones make 32, so a further group fails here even
    // though neither table mentions it.
    EXPECT_EQ(world->getGroups().size(), 32u);
}

// Group 38 is absent although group 23's list names it, so a list may refer to an id that has no
// group.
TEST_F(CollisionGroupsTest, GroupsOfLaterUsersAreNotMade)
{
    for (int id : {22, 29, 30, 31, 32, 38, 300, 301, 302, 303, 304, 305, 306})
        EXPECT_EQ(world->getGroup(id), nullptr) << id;
}

TEST_F(CollisionGroupsTest, RunningTwiceAddsNothing)
{
    const Interactions before = listOf(1);
    StateManager::getInstance()->setupCollisionGroups();
    EXPECT_EQ(listOf(1), before);
}

/// A body moving right through a fixed one: whether it reported a contact and whether it kept its speed.
struct PassResult
{
    bool contact = false;
    float speedAfter = 0.f;
};

// The callback is a plain function pointer and carries no state of its own, so contacts are
// counted in this global; a test must zero it before stepping.
int g_contacts = 0;
int countContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    ++g_contacts;
    return 0;
}

// Sixteen steps of 1/40 s at speed 400 carry the arrow 160 units. Its right edge starts at 10 and
// the stalactite spans 30 to 50, so a position beyond 100 is well past the far side.
TEST_F(CollisionGroupsTest, APlayerArrowCrossesAStalactiteWithAContactAndNoBounce)
{
    g_contacts = 0;
    kinra::DynamicObject* arrow = worldtest::dynamicBody(worldtest::boxShape(20, 4), Vec(0, 0), Vec(400, 0));
    arrow->collisionCallback = &countContact;
    world->getGroup(8)->addObject(arrow);
    world->getGroup(5)->addObject(worldtest::dynamicBody(worldtest::boxShape(20, 40), Vec(40, 0)));
    for (int i = 0; i < 16; ++i)
        world->step(1.f / 40);
    EXPECT_GT(g_contacts, 0);
    EXPECT_EQ(arrow->getLinearVelocity().x, 400.f);
    EXPECT_GT(arrow->getPosition().x, 100.f) << "went through";
}

TEST_F(CollisionGroupsTest, TheSwordTouchesAnEnemyWithoutPushingIt)
{
    g_contacts = 0;
    kinra::DynamicObject* sword = worldtest::dynamicBody(worldtest::boxShape(40, 10), Vec(0, 0), Vec(200, 0));
    sword->collisionCallback = &countContact;
    world->getGroup(23)->addObject(sword);
    kinra::DynamicObject* enemy = worldtest::dynamicBody(worldtest::boxShape(40, 40), Vec(50, 0));
    world->getGroup(6)->addObject(enemy);
    for (int i = 0; i < 16; ++i)
        world->step(1.f / 40);
    EXPECT_GT(g_contacts, 0);
    EXPECT_EQ(enemy->getPosition(), Vec(50, 0));
    EXPECT_EQ(enemy->getLinearVelocity(), Vec(0, 0));
}

/// A section of one screen whose SVG has a floor from y = 600 down.
class SectionFloor
{
public:
    SectionFloor()
    {
        m_folder = std::filesystem::temp_directory_path() / ("keoli_floor_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the section reads it.
        std::ofstream(m_folder / "floor.svg") << "<svg width=\"1280\" height=\"720\"><rect id=\"ground\" x=\"0\" "
                                                 "y=\"600\" width=\"1280\" height=\"120\"/></svg>";
        section = LevelSection::fromText("name=floor;physic_group_id=3;svg_count=1;svg_0_x=0;svg_0_y=0;svg_0_file=" +
                                         (m_folder / "floor.svg").string() + ";");
    }
    ~SectionFloor() { std::filesystem::remove_all(m_folder); }

    std::unique_ptr<LevelSection> section;

private:
    std::filesystem::path m_folder;
};

/// Drops a player body from above the floor for a second; its final bottom edge.
float dropPlayerOnto(kinra::PhysicManager* world)
{
    // With a half height of 40 the body starts with its bottom at 440, 160 above the floor. Under
    // a gravity of 5300 the fall takes about a quarter of a second, leaving some 30 of the 40
    // steps to settle.
    kinra::DynamicObject* player = worldtest::dynamicBody(worldtest::boxShape(40, 80), Vec(640, 400));
    player->gravityEnabled = true;
    player->setMaxSpeed(3000);
    world->getGroup(1)->addObject(player);
    for (int i = 0; i < 40; ++i)
        world->step(1.f / 40);
    const float bottom = player->getPosition().y + 40.f;
    world->getGroup(1)->removeObject(player, true);
    return bottom;
}

TEST_F(CollisionGroupsTest, ThePlayerLandsOnASectionFloorAlsoAfterItsGroupWasReplaced)
{
    world->setGravity(Vec(0, 5300));
    SectionFloor floor;
    EXPECT_TRUE(floor.section->loadColliders());
    EXPECT_NEAR(dropPlayerOnto(world), 600.f, 2.f);

    ASSERT_EQ(world->getGroup(3)->getObjects().size(), 1u);
    // The id is kept to prove that the second load made a new collider. Interacting lists name
    // groups by id, so group 1's entry for 3 must still hold after the reload.
    const int oldFloor = world->getGroup(3)->getObjects().begin()->first;
    floor.section->unloadColliders();
    EXPECT_TRUE(world->getGroup(3)->getObjects().empty());
    EXPECT_TRUE(floor.section->loadColliders());
    ASSERT_EQ(world->getGroup(3)->getObjects().size(), 1u);
    EXPECT_NE(world->getGroup(3)->getObjects().begin()->first, oldFloor);
    EXPECT_NEAR(dropPlayerOnto(world), 600.f, 2.f);
}

} // namespace
