// testsupport::WorldCensus (tests/game/support/WorldCensus.h): what it accepts at a level switch and what it reports.
#include "support/WorldCensus.h"

#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/entities/Entity.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using WorldCensusTest = testsupport::LevelFixture;

/// A wall in group as the section's shape reader makes them.
kinra::PhysicObject* shapeFileCollider(int group)
{
    kinra::ColliderObject* wall = LevelKit::makeCollider(LevelKit::rectangle(100.f, 20.f), {{500.f, 900.f}, group});
    // sectionCollider requires this flag; without it the wall would count as a stray even in the
    // colliders' group.
    wall->setFromSvg(true);
    return wall;
}

// True when a single line contains part. Parts checked one after the other may be found in
// different lines.
bool mentions(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines)
    {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(WorldCensusTest, ThePlayerAndTheSectionsShapeFileCollidersAreNoLeftovers)
{
    // Makes the player, which brings the expected number of live entities to 1.
    currentPlayer();
    std::unique_ptr<kinra::PhysicObject, void (*)(kinra::PhysicObject*)> wall(
        shapeFileCollider(PhysicsGroup::LevelColliders), &releaseBody);
    EXPECT_EQ(testsupport::WorldCensus::expectedLiveEntities(), 1u);
    EXPECT_EQ(testsupport::WorldCensus::leftovers(), std::vector<std::string>());
}

// Three shape-file walls go to groups 3, 35 and 35, and a plain collider to group 4. Only the
// first belongs to the section, which leaves three strays: one in group 4 and two in group 35.
TEST_F(WorldCensusTest, ItsLineCountsTheBodiesByHolderAndTheStraysByGroup)
{
    const Player* player = currentPlayer();
    ASSERT_NE(player, nullptr);
    const auto release = [](kinra::PhysicObject* body) { releaseBody(body); };
    // The bodies are released when the test body ends, also after a failed assertion, and so
    // before the fixture's TearDown.
    std::vector<std::unique_ptr<kinra::PhysicObject, decltype(release)>> bodies;
    for (const int group : {PhysicsGroup::LevelColliders, PhysicsGroup::LevelObjects, PhysicsGroup::LevelObjects})
        bodies.emplace_back(shapeFileCollider(group), release);
    bodies.emplace_back(LevelKit::makeCollider(LevelKit::rectangle(10.f, 10.f), {{1.f, 2.f}, PhysicsGroup::LevelExits}),
                        release);
    // The number of player bodies depends on the player's kind, so the line is checked from both
    // ends and the figure between them only for not being zero.
    const std::string line = testsupport::WorldCensus::line();
    const std::string head = "census entities 1 boss 0 player ";
    const std::string tail = " bossbody 0 section 1 strays 3 4:1 35:2";
    // Searching backwards from position 0 can match at the start only, which makes this a test for
    // the prefix.
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    // Ensures that at least one character lies between head and tail, and that the subtraction
    // below cannot wrap around.
    ASSERT_GT(line.size(), head.size() + tail.size()) << line;
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    // Two characters tell a lone 0 from a longer number: a count of 10 gives "10", not "0 ".
    EXPECT_NE(line.substr(head.size(), 2), "0 ") << "the player's bodies uncounted: " << line;
}

// Each row leaves one thing behind, looks for its fragments in the report and cleans up. The world
// must then be without leftovers again, or the next row would report the previous one's remains.
TEST_F(WorldCensusTest, ReportsWhatALevelLeftBehind)
{
    struct Row
    {
        const char* name;
        /// Leaves something in the world; the test releases it afterwards with the returned cleanup.
        std::function<std::function<void()>()> leave;
        std::vector<std::string> reported;
    };
    const Row rows[] = {
        {"an entity listed",
         []()
         {
             // The list holds the entity, so it shows twice: in the number alive and in the list.
             GameManager::getInstance()->characters.push_back(new Entity(10.f, 20.f, 100.f));
             return []() { testsupport::deleteCharacters(); };
         },
         {"2 entities alive, 1 expected", "the characters list still lists Entity"}},
        {"an entity in no list",
         []()
         {
             // In no list and without a body, this entity can be noticed through the live count
             // alone.
             auto* lost = new Entity(10.f, 20.f, 100.f);
             return [lost]() { delete lost; };
         },
         {"2 entities alive, 1 expected"}},
        {"a level's wall in the colliders' group",
         []()
         {
             // In the right group but not flagged as read from a shape file, so it is not the
             // section's.
             kinra::PhysicObject* wall =
                 LevelKit::makeCollider(LevelKit::rectangle(10.f, 10.f), {{1.f, 2.f}, PhysicsGroup::LevelColliders});
             return [wall]() { releaseBody(wall); };
         },
         {"group 3 holds collider"}},
        {"a shape-file wall outside the colliders' group",
         []()
         {
             // The reverse case: flagged, but filed outside the colliders' group.
             kinra::PhysicObject* wall = shapeFileCollider(PhysicsGroup::LevelObjects);
             return [wall]() { releaseBody(wall); };
         },
         {"group 35 holds collider"}},
        {"a trigger kept by the game manager",
         []()
         {
             // One trigger gives two lines, as the manager's list and the physics group both hold
             // it.
             LevelKit::addTrigger(
                 LevelKit::makeSensor(LevelKit::rectangle(10.f, 10.f), {{1.f, 2.f}, PhysicsGroup::LevelExits}));
             return []() { GameManager::getInstance()->clearLists(); };
         },
         {"the triggers list still holds a sensor", "group 4 holds sensor"}},
        {"an entity with a body",
         []()
         {
             // Having an owner does not excuse a body unless that owner is the player or the boss.
             // The cleanup deletes the owner alone, and the check that follows expects its sensor
             // to be gone too.
             auto* owner = new Entity(10.f, 20.f, 100.f);
             owner->bodies.push_back(LevelKit::makeSensor(LevelKit::rectangle(10.f, 10.f),
                                                          {{1.f, 2.f}, PhysicsGroup::LevelHazards, nullptr, owner}));
             return [owner]() { delete owner; };
         },
         {"2 entities alive", "group 11 holds sensor", "of Entity"}},
    };
    // Made before the rows run, so that one entity is expected throughout and an extra one makes
    // two.
    currentPlayer();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::function<void()> cleanup = row.leave();
        const std::vector<std::string> found = testsupport::WorldCensus::leftovers();
        EXPECT_FALSE(found.empty());
        for (const std::string& part : row.reported)
            EXPECT_TRUE(mentions(found, part)) << part;
        cleanup();
        EXPECT_EQ(testsupport::WorldCensus::leftovers(), std::vector<std::string>());
    }
}

} // namespace
