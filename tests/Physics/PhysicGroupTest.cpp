/*
 * Checks how a group holds its bodies, from adding and renumbering through removal, clearing and
 * copying to writing itself as text and reading that back. A group owns the bodies added to it:
 * they are deleted with it or by clear, unless removeObject hands them back. Bodies are stored
 * under an id, yet removal goes by the body itself, and several tests hold these two apart. The
 * text tests register prototypes with the shared script loader first, then print a group, load the
 * result and compare. Tests that use the shared PhysicManager destroy it at the end, so the next
 * one starts afresh.
 */
#include "Physics/PhysicGroup.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/GeometryPrototypes.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "support/ScriptTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using kinra::PhysicGroup;
using kinra::PhysicObject;
using kinra::Vector2;

/// A dynamic body that tells when it is deleted.
class TrackedBody : public kinra::DynamicObject
{
public:
    // The flag must outlive the body, because the destructor writes through this pointer.
    explicit TrackedBody(bool* deleted) : m_deleted(deleted) {}
    ~TrackedBody() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

private:
    bool* m_deleted;
};

// The caller owns the returned body until a group takes it. The id is set before that, so a test
// can predict the key it will be stored under.
kinra::DynamicObject* makeBody(int id, Vector2<float> position = Vector2<float>(0, 0))
{
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(4, 2));
    body->setPhysicObjectId(id);
    body->setPosition(position, false);
    return body;
}

// Ids come in the order in which the group stores them. The tests compare against ascending lists,
// whatever the order of adding.
std::vector<int> idsOf(const PhysicGroup& group)
{
    std::vector<int> ids;
    for (const auto& entry : group.getObjects())
        ids.push_back(entry.first);
    return ids;
}

/// Every stored body is kept under its own id.
void expectKeysMatchIds(const PhysicGroup& group)
{
    for (const auto& entry : group.getObjects())
        EXPECT_EQ(entry.first, entry.second->getPhysicObjectId());
}

// --- membership and renumbering ---

TEST(PhysicGroupMembership, AddRenumbersAClashingIdAboveTheLargest)
{
    // With 2 and 5 held, a second body with id 5 gets 6, one above the largest, and the gap at 3
    // stays empty. A body whose id is free keeps it, even if it is added later.
    PhysicGroup group(4);
    group.addObject(makeBody(2));
    group.addObject(makeBody(5));

    PhysicObject* clashing = makeBody(5);
    PhysicObject* free = makeBody(1);
    // A clash is not a failure: the body is accepted under its new id and addObject still returns
    // true.
    EXPECT_TRUE(group.addObject(clashing));
    EXPECT_TRUE(group.addObject(free));

    EXPECT_EQ(clashing->getPhysicObjectId(), 6);
    EXPECT_EQ(free->getPhysicObjectId(), 1);
    EXPECT_EQ(idsOf(group), (std::vector<int>{1, 2, 5, 6}));
    EXPECT_EQ(group.getObject(6), clashing);
    EXPECT_EQ(group.getObject(3), nullptr);
    for (const auto& entry : group.getObjects())
    {
        EXPECT_TRUE(entry.second->isRegistered());
        EXPECT_EQ(entry.second->getPhysicGroupId(), 4);
    }
    expectKeysMatchIds(group);
}

TEST(PhysicGroupMembership, AddingAHeldBodyAgainKeepsOneEntry)
{
    bool deleted = false;
    {
        // The inner scope destroys the group before the flag is read. A second entry for the same
        // body would have it deleted twice here.
        PhysicGroup group(1);
        auto* body = new TrackedBody(&deleted);
        group.addObject(body);
        group.addObject(body);
        EXPECT_EQ(group.getObjects().size(), 1u);
    }
    EXPECT_TRUE(deleted);
}

// The world keeps its list of bodies for the stages of a step while this version stays.
TEST(PhysicGroupMembership, TheVersionMovesExactlyWhenABodyEntersOrLeaves)
{
    // The counter is static and so shared by all groups. Its value on its own means nothing; a
    // test can only ask whether it has moved since the last reading.
    PhysicGroup group(1);
    auto* body = new kinra::DynamicObject();
    std::uint64_t version = PhysicGroup::membershipVersion();
    group.addObject(body);
    EXPECT_NE(PhysicGroup::membershipVersion(), version) << "add";
    version = PhysicGroup::membershipVersion();
    // Neither adding a held body nor giving the group another id changes who is a member, so a
    // list built from this version remains valid.
    group.addObject(body);
    group.setId(4);
    EXPECT_EQ(PhysicGroup::membershipVersion(), version) << "held again, renumbered group";
    group.removeObject(body, false);
    EXPECT_NE(PhysicGroup::membershipVersion(), version) << "remove";
    version = PhysicGroup::membershipVersion();
    // The body has already left, so this call removes nothing and must not move the version.
    group.removeObject(body, false);
    EXPECT_EQ(PhysicGroup::membershipVersion(), version) << "not held";
    // The body goes back in because clear has to have something to remove for the version to move.
    // It also gives ownership back to the group, which then deletes it.
    group.addObject(body);
    version = PhysicGroup::membershipVersion();
    group.clear();
    EXPECT_NE(PhysicGroup::membershipVersion(), version) << "clear";
}

TEST(PhysicGroupMembership, SetIdReachesEveryBody)
{
    PhysicGroup group(1);
    for (int id = 0; id < 3; ++id)
        group.addObject(makeBody(id));
    // Each body carries a copy of its group's id, so setId has to pass the new number on to the
    // bodies already held.
    group.setId(7);
    EXPECT_EQ(group.getId(), 7);
    for (const auto& entry : group.getObjects())
        EXPECT_EQ(entry.second->getPhysicGroupId(), 7);
}

TEST(PhysicGroupMembership, RemoveKeepsOrDeletesTheBody)
{
    PhysicGroup group(3);
    bool keptDeleted = false;
    bool goneDeleted = false;
    auto* kept = new TrackedBody(&keptDeleted);
    auto* gone = new TrackedBody(&goneDeleted);
    group.addObject(kept);
    group.addObject(gone);

    // With false the body survives and belongs to the caller again. It loses its registration but
    // still reports group 3, so a group id alone does not prove membership.
    EXPECT_TRUE(group.removeObject(kept, false));
    EXPECT_FALSE(keptDeleted);
    EXPECT_FALSE(kept->isRegistered());
    EXPECT_EQ(kept->getPhysicGroupId(), 3);
    EXPECT_EQ(group.getObject(kept->getPhysicObjectId()), nullptr);
    // Removing the same body a second time finds nothing and reports false.
    EXPECT_FALSE(group.removeObject(kept, false));

    EXPECT_TRUE(group.removeObject(gone, true));
    EXPECT_TRUE(goneDeleted);
    EXPECT_TRUE(group.getObjects().empty());
    // A null body is answered with false, even when deletion is asked for.
    EXPECT_FALSE(group.removeObject(nullptr, true));
    // The group gave this body up, so the test has to delete it.
    delete kept;
}

TEST(PhysicGroupMembership, RemoveLeavesAnotherBodyWithTheSameId)
{
    PhysicGroup group(1);
    bool storedDeleted = false;
    auto* stored = new TrackedBody(&storedDeleted);
    group.addObject(stored);

    // A body of another group that happens to carry the same id.
    kinra::DynamicObject stranger;
    // Both bodies now carry one id, so a lookup by id alone would find the stored body in place of
    // the stranger.
    stranger.setPhysicObjectId(stored->getPhysicObjectId());

    // Deletion is requested on purpose. A match by id would destroy the stored body, and deleting
    // the stranger would be invalid because it lives on the stack.
    EXPECT_FALSE(group.removeObject(&stranger, true));
    EXPECT_FALSE(storedDeleted);
    EXPECT_EQ(group.getObject(stored->getPhysicObjectId()), stored);
    EXPECT_TRUE(stored->isRegistered());
}

TEST(PhysicGroupMembership, ARenumberedBodyIsStillTakenOutByItself)
{
    PhysicGroup group(1);
    PhysicObject* renumbered = makeBody(10);
    PhysicObject* other = makeBody(20);
    group.addObject(renumbered);
    group.addObject(other);

    // Renumbered onto the other body's id while held: removing it must not take the other one.
    renumbered->setPhysicObjectId(20);
    // The group still keeps this body under 10 while the body itself says 20. Looking under its
    // current id would reach the other body, so the entry has to be found by the body.
    EXPECT_TRUE(group.removeObject(renumbered, true));
    EXPECT_EQ(idsOf(group), (std::vector<int>{20}));
    EXPECT_EQ(group.getObject(20), other);
}

TEST(PhysicGroupMembership, DeletingARegisteredBodyTakesItOutOfItsGroup)
{
    kinra::PhysicManager* manager = kinra::PhysicManager::getInstance();
    // The group is created through the manager, so both bodies are registered with a group the
    // shared world knows.
    PhysicGroup* group = manager->createGroup(11);
    PhysicObject* body = makeBody(0);
    PhysicObject* other = makeBody(1);
    group->addObject(body);
    group->addObject(other);

    // Deleting a held body directly must also drop its entry. Otherwise the group would keep a
    // dangling pointer and delete the body again later.
    delete body;
    EXPECT_EQ(idsOf(*group), (std::vector<int>{1}));
    kinra::PhysicManager::destroyInstance();
}

TEST(PhysicGroupMembership, ClearDeletesBodiesAndForgetsInteractions)
{
    bool deleted = false;
    PhysicGroup group(2);
    // An interaction is added as well as a body, because clear has to empty both lists.
    group.addInteractingGroup(5, true);
    group.addObject(new TrackedBody(&deleted));
    group.clear();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(group.getObjects().empty());
    EXPECT_TRUE(group.getInteractingGroups().empty());
}

TEST(PhysicGroupMembership, RemovedAndClearedBodiesLeaveTheGrid)
{
    kinra::PhysicManager* manager = kinra::PhysicManager::getInstance();
    manager->getGrid().build(Vector2<int>(2, 2), Vector2<float>(100, 100));
    // Searches all four cells and compares addresses without following them, so it can also be
    // asked about a body that has already been deleted.
    const auto gridHolds = [manager](const PhysicObject* body)
    {
        for (int column = 0; column < 2; ++column)
        {
            for (int row = 0; row < 2; ++row)
            {
                for (const auto& entry : manager->getGrid().getCell(column, row)->getObjects())
                {
                    if (entry.second == body)
                        return true;
                }
            }
        }
        return false;
    };

    PhysicGroup group(1);
    // The two bodies lie on opposite sides of the origin, at (-50, -50) and (50, 50), away from
    // each other in the grid.
    PhysicObject* removed = makeBody(0, Vector2<float>(-50, -50));
    PhysicObject* cleared = makeBody(1, Vector2<float>(50, 50));
    group.addObject(removed);
    group.addObject(cleared);
    // Both must be in the grid to begin with, or the later checks that they have gone would prove
    // nothing.
    ASSERT_TRUE(gridHolds(removed));
    ASSERT_TRUE(gridHolds(cleared));

    EXPECT_TRUE(group.removeObject(removed, false));
    EXPECT_FALSE(gridHolds(removed));
    delete removed;

    group.clear();
    // The body no longer exists at this point. A cell that still listed it would hold a dangling
    // pointer.
    EXPECT_FALSE(gridHolds(cleared));
    kinra::PhysicManager::destroyInstance();
}

// --- interacting groups, moving ---

TEST(PhysicGroupInteractions, FirstFlagWinsAndOrderIsKept)
{
    PhysicGroup group(0);
    EXPECT_TRUE(group.addInteractingGroup(3, true));
    EXPECT_TRUE(group.addInteractingGroup(1, false));
    // Group 3 is already listed with true, so the call returns false and the flag stays. The list
    // keeps the order of adding, 3 before 1, and is not sorted.
    EXPECT_FALSE(group.addInteractingGroup(3, false));
    EXPECT_FALSE(group.addInteractingGroup(1, true));
    const std::vector<PhysicGroup::Interaction> expected{{3, true}, {1, false}};
    EXPECT_EQ(group.getInteractingGroups(), expected);
}

TEST(PhysicGroupMotion, MoveObjectsMovesActiveBodiesOnly)
{
    PhysicGroup group(0);
    PhysicObject* active = makeBody(0);
    PhysicObject* inactive = makeBody(1);
    active->setLinearVelocity(Vector2<float>(10, 0));
    inactive->setLinearVelocity(Vector2<float>(10, 0));
    inactive->setActive(false);
    group.addObject(active);
    group.addObject(inactive);

    // Half a second at speed 10 moves the active body by 5, while the inactive one stays at 0
    // despite having the same velocity.
    group.moveObjects(0.5f);
    EXPECT_FLOAT_EQ(active->getPosition().x, 5);
    EXPECT_FLOAT_EQ(inactive->getPosition().x, 0);

    // Unlike moveObjects, translate shifts inactive bodies too: the active one goes from x 5 to 6,
    // the inactive one from y 0 to 2.
    group.translate(Vector2<float>(1, 2));
    EXPECT_FLOAT_EQ(active->getPosition().x, 6);
    EXPECT_FLOAT_EQ(inactive->getPosition().y, 2);
}

// --- copy ---

TEST(PhysicGroupCopy, ClonesAreKeptUnderTheirOwnIds)
{
    PhysicGroup source(5);
    source.addInteractingGroup(2, false);
    source.setSelfTesting(true);
    PhysicObject* first = makeBody(0, Vector2<float>(10, 20));
    source.addObject(first);
    source.addObject(new kinra::Sensor(new kinra::BoundingCircle(3)));

    // The caller owns the clone, and the smart pointer sees to its deletion.
    std::unique_ptr<PhysicGroup> copy(source.clone());
    EXPECT_EQ(copy->getId(), 5);
    EXPECT_TRUE(copy->isSelfTesting());
    EXPECT_FALSE(copy->isSelfColliding());
    EXPECT_EQ(copy->getInteractingGroups(), source.getInteractingGroups());
    ASSERT_EQ(copy->getObjects().size(), 2u);
    expectKeysMatchIds(*copy);

    for (const auto& entry : copy->getObjects())
    {
        // Both groups are alive at once, so a clone that kept its old id would share it with its
        // original.
        EXPECT_EQ(source.getObject(entry.first), nullptr) << "a clone takes a fresh id";
        // Clones carry the group id and sit in the copy, yet are not marked as registered, unlike
        // bodies that go through addObject.
        EXPECT_FALSE(entry.second->isRegistered());
        EXPECT_EQ(entry.second->getPhysicGroupId(), 5);
    }
    // Takes the lowest id for the copy of the first body, which relies on fresh ids rising in the
    // order of copying.
    const PhysicObject* firstClone = copy->getObjects().begin()->second;
    EXPECT_EQ(firstClone->getType(), 2);
    EXPECT_FLOAT_EQ(firstClone->getPosition().x, 10);

    // Each clone can be found and taken out through its own id, leaving the source untouched.
    PhysicObject* clone = copy->getObjects().begin()->second;
    // One clone is deleted through the group and the rest along with the copy. The source must
    // still hold its own two bodies, which shows that nothing is shared.
    EXPECT_TRUE(copy->removeObject(clone, true));
    copy.reset();
    EXPECT_EQ(source.getObjects().size(), 2u);
    EXPECT_EQ(source.getObject(first->getPhysicObjectId()), first);
}

// --- text form ---

class PhysicGroupText : public ::testing::Test
{
protected:
    // The loader creates objects from the names it meets in the text, so the kinds used below must
    // be registered before a test loads anything.
    PhysicGroupText()
    {
        kinra::registerGeometryPrototypes();
        auto& factory = tools::ScriptLoader::getInstance()->getClassFactory();
        factory.add("PhysicGroup", std::make_unique<PhysicGroup>(), true);
        factory.add("BoundingConvex", std::make_unique<kinra::BoundingConvex>(), true);
        factory.add("BoundingCircle", std::make_unique<kinra::BoundingCircle>(), true);
    }

    std::unique_ptr<PhysicGroup> load(const std::string& text)
    {
        // The counter gives each text a file of its own, group1.txt, then group2.txt, so a test
        // that loads twice does not overwrite its first file.
        std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(
            fixture.write("group" + std::to_string(++files) + ".txt", text));
        return std::unique_ptr<PhysicGroup>(dynamic_cast<PhysicGroup*>(object.release()));
    }

    static std::string printed(const PhysicGroup& group)
    {
        std::ostringstream stream;
        group.print(stream);
        return stream.str();
    }

    testsupport::ScriptFixture fixture;
    int files = 0;
};

TEST_F(PhysicGroupText, PrintWritesTheBlockLines)
{
    PhysicGroup group(9);
    group.setSelfTesting(true);
    group.addInteractingGroup(3, true);
    group.addInteractingGroup(4, false);
    // The layout is pinned character by character, including the physicGroupId line that has no
    // indentation. A group without bodies writes no body list at all.
    EXPECT_EQ(printed(group), "\t\t\tPhysicGroup\n\t\t\t{\nphysicGroupId 9\n\t\t\t\tselfTesting 1\n"
                              "\t\t\t\tselfColliding 0\n\n\t\t\t\tinteractingGroups\n\t\t\t\t{\n"
                              "\t\t\t\t\tgroup 3 1\n\t\t\t\t\tgroup 4 0\n\t\t\t\t}\n\t\t\t}\n");
}

TEST_F(PhysicGroupText, RoundTripKeepsEveryBodyKind)
{
    PhysicGroup group(6);
    group.setSelfColliding(true);
    group.addInteractingGroup(2, true);
    group.addInteractingGroup(8, false);

    auto* dynamic = new kinra::DynamicObject(new kinra::BoundingConvex(6, 8));
    dynamic->setPosition(Vector2<float>(100, 50), false);
    // The limit is set before the velocity. The speed of (3, 4) is 5, far below 500, so it is not
    // cut.
    dynamic->maxSpeed = 500;
    dynamic->setLinearVelocity(Vector2<float>(3, 4));
    dynamic->gravityEnabled = true;
    group.addObject(dynamic);

    auto* collider = new kinra::ColliderObject(new kinra::BoundingConvex(10, 2));
    collider->setPosition(Vector2<float>(-20, 7), false);
    collider->setCollisionNormalType(2);
    group.addObject(collider);

    auto* sensor = new kinra::Sensor(new kinra::BoundingCircle(3));
    sensor->setAttribute("offset", "{ x 1.5 y -2 }");
    sensor->setActive(false);
    group.addObject(sensor);

    // The originals stay alive during loading, so the loaded bodies must take over the written ids
    // even though these are in use in another group.
    const std::string text = printed(group);
    std::unique_ptr<PhysicGroup> loaded = load(text);
    ASSERT_NE(loaded, nullptr) << testsupport::ScriptFixture::messages();
    EXPECT_EQ(testsupport::ScriptFixture::messages(), "");

    EXPECT_EQ(loaded->getId(), 6);
    EXPECT_FALSE(loaded->isSelfTesting());
    EXPECT_TRUE(loaded->isSelfColliding());
    EXPECT_EQ(loaded->getInteractingGroups(), group.getInteractingGroups());
    EXPECT_EQ(idsOf(*loaded), idsOf(group));

    const PhysicObject* readDynamic = loaded->getObject(dynamic->getPhysicObjectId());
    const PhysicObject* readCollider = loaded->getObject(collider->getPhysicObjectId());
    const PhysicObject* readSensor = loaded->getObject(sensor->getPhysicObjectId());
    ASSERT_TRUE(readDynamic && readCollider && readSensor);
    EXPECT_EQ(readDynamic->getTypeName(), "DynamicObject");
    EXPECT_EQ(readCollider->getTypeName(), "ColliderObject");
    EXPECT_EQ(readSensor->getTypeName(), "Sensor");
    EXPECT_FLOAT_EQ(readDynamic->getPosition().x, 100);
    EXPECT_FLOAT_EQ(readDynamic->getLinearVelocity().y, 4);
    EXPECT_TRUE(readDynamic->isGravityApplied());
    EXPECT_EQ(readCollider->getCollisionNormalType(), 2);
    EXPECT_FALSE(readSensor->isActive());
    EXPECT_FLOAT_EQ(readSensor->getOffset().x, 1.5f);
    EXPECT_FLOAT_EQ(readSensor->getRadius(), 3);
    for (const auto& entry : loaded->getObjects())
    {
        // Bodies read from text are registered with their group, in contrast to the clones above.
        EXPECT_TRUE(entry.second->isRegistered());
        EXPECT_EQ(entry.second->getPhysicGroupId(), 6);
    }

    // Printing the loaded group again must give the same text, which also covers written values
    // that are not checked one by one above.
    EXPECT_EQ(printed(*loaded), text);
}

TEST_F(PhysicGroupText, SvgBodiesAreRebuiltNotWritten)
{
    // Two of the three shapes have an id with the word collider and become bodies; decor is left
    // out. With the body listed in the text that makes three.
    const std::string svg =
        fixture.write("level.svg", "<svg><polygon id=\"collider_a\" points=\"0,0 10,0 10,10\"/>"
                                   "<line id=\"collider_b\" x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\"/>"
                                   "<line id=\"decor\" x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\"/></svg>");
    std::unique_ptr<PhysicGroup> group = load("PhysicGroup\n{\nphysicGroupId 2\nsvg " + svg +
                                              " collider\nlistPhysicObject\n{\n\tDynamicObject\n\t{\n"
                                              "physicObjectId 900000\n\t}\n}\n}\n");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getObjects().size(), 3u);
    EXPECT_EQ(group->getSvgFiles(), std::vector<std::string>{svg + " collider"});

    const std::string text = printed(*group);
    EXPECT_NE(text.find("\t\t\t\tsvg " + svg + " collider\n"), std::string::npos);
    // The svg line stands for its two bodies. If they were written out too, loading would build
    // them twice and end with five bodies, not three.
    EXPECT_EQ(text.find("ColliderObject"), std::string::npos);
    EXPECT_NE(text.find("DynamicObject"), std::string::npos);

    std::unique_ptr<PhysicGroup> reloaded = load(text);
    ASSERT_NE(reloaded, nullptr);
    int fromSvg = 0;
    for (const auto& entry : reloaded->getObjects())
        fromSvg += entry.second->isFromSvg() ? 1 : 0;
    EXPECT_EQ(fromSvg, 2);
    EXPECT_EQ(reloaded->getObjects().size(), 3u);
    EXPECT_NE(reloaded->getObject(900000), nullptr);
}

TEST_F(PhysicGroupText, ReadReportsBadContentAndReadsOn)
{
    // The interaction list lacks its opening brace and Stone is no known body. Reading has to go
    // on after both, so the sensor and the selfTesting line behind them still count.
    std::unique_ptr<PhysicGroup> group =
        load("PhysicGroup\n{\nphysicGroupId 4\ninteractingGroups\ngroup 1 1\n"
             "listPhysicObject\n{\nStone\nSensor\n{\nphysicObjectId 800000\n}\n}\nselfTesting 1\n}\n");
    ASSERT_NE(group, nullptr);
    // The whole message is compared, including the line number and file path in it, so any change
    // to that wording breaks this test.
    EXPECT_EQ(testsupport::ScriptFixture::messages(),
              "Error while loading PhysicGroup 4 : invalid syntax near interactingGroups, '{' missing\n"
              "Error object PhysicObject NULL ( line 960, file src\\Kinra\\Physics\\PhysicGroup.cpp ) \n");
    EXPECT_TRUE(group->getInteractingGroups().empty());
    ASSERT_EQ(group->getObjects().size(), 1u);
    EXPECT_TRUE(group->getObject(800000)->isSensor());
    EXPECT_TRUE(group->isSelfTesting());
}

TEST_F(PhysicGroupText, SvgFilesThatCannotBeLoadedAreReported)
{
    const std::string missing = fixture.path("missing.svg");
    std::unique_ptr<PhysicGroup> group = load("PhysicGroup\n{\nphysicGroupId 2\nsvg " + missing + " collider\n}\n");
    ASSERT_NE(group, nullptr);
    // The same missing file is asked for a second way, as an attribute, and each attempt must
    // leave one message and no body.
    group->setAttribute("svg", missing + " ladder");

    EXPECT_EQ(testsupport::ScriptFixture::messages(),
              "Error while loading of " + missing + "\nError while loading of " + missing + "\n");
    EXPECT_TRUE(group->getObjects().empty());
}

TEST_F(PhysicGroupText, AttributeLinesOfATemplate)
{
    fixture.write("level.svg", "<svg><line id=\"collider\" x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\"/>"
                               "<line id=\"ladder\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"5\"/></svg>");
    PhysicGroup group(3);
    // The x is skipped and the second 1 is a duplicate, which leaves 1, 2 and 5. This short form
    // has no flags, so they all become true.
    group.setAttribute("interactingGroups", "1|2|x|1|5");
    group.setAttribute("selfTesting", "1");
    // The word yes does not switch the flag on, while 1 does for selfTesting above.
    group.setAttribute("selfColliding", "yes");
    // The group id cannot be changed this way: it stays 3, and the line is kept among the unknown
    // attributes.
    group.setAttribute("physicGroupId", "12");
    // The first call gives just the path and the second adds the word ladder. Together they yield
    // two bodies, and neither file is entered in the list of svg files.
    group.setAttribute("svg", fixture.path("level.svg"));
    group.setAttribute("svg", fixture.path("level.svg") + " ladder");

    const std::vector<PhysicGroup::Interaction> expected{{1, true}, {2, true}, {5, true}};
    EXPECT_EQ(group.getInteractingGroups(), expected);
    EXPECT_TRUE(group.isSelfTesting());
    EXPECT_FALSE(group.isSelfColliding());
    EXPECT_EQ(group.getId(), 3);
    EXPECT_EQ(group.getUnknownAttributes().at("physicGroupId"), "12");
    EXPECT_EQ(group.getObjects().size(), 2u);
    EXPECT_TRUE(group.getSvgFiles().empty());
}

} // namespace
