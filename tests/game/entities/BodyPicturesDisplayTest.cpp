// The (bodies, pictures) pairs of each side-view level built on the generated data tree: every body that acts on the
// hero (solid to him or hurting him) is declared by its owner, the hero, an entity of the game manager's lists or the
// level, but for the section's own ground.
#include "game/entities/BodyPictures.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/BodyPicturesSource.h"
#include "game/entities/Entity.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/levels/LevelTable.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "support/display/GeneratedLevelFixture.h"
#include "tests/shared/ActingGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{

class BodyPicturesDisplayTest : public testsupport::GeneratedLevelFixture
{
protected:
    BodyPicturesDisplayTest() : GeneratedLevelFixture("keoli-pairs-") {}

    /// The level of row built on its generated section, with the player of its group; ground: the section's own
    /// bodies, what its group holds before the level is built.
    MotherState* open(const LevelRow& row, std::set<const kinra::PhysicObject*>& ground)
    {
        // The level goes before its section: the section's change deletes its colliders' group.
        dropLevel();
        LevelRegistry* registry = LevelRegistry::getInstance();
        registry->loadList(LevelList);
        EXPECT_TRUE(registry->switchTo(row.section)) << row.section;
        ground.clear();
        if (const kinra::PhysicGroup* group =
                kinra::PhysicManager::getInstance()->getGroup(registry->getCurrentSection()->getPhysicGroupId()))
            for (const auto& entry : group->getObjects())
                ground.insert(entry.second);
        switchPlayerKind(row.group == LevelGroup::Prison ? GROUP_PRISON : GROUP_SIDE_VIEW);
        StateManager::getInstance()->currentStateFlag = row.flag;
        MotherState* state = row.make().release();
        StateManager::getInstance()->currentState = state;
        return state;
    }
};

/// Every pair the game declares while state is current: the hero's, the lists' entities', the level's.
BodyPictures declaredPairs(const MotherState* state)
{
    BodyPictures pairs;
    currentPlayer()->declareBodyPictures(pairs);
    const GameManager* game = GameManager::getInstance();
    for (const std::vector<Entity*>* list : {&game->characters, &game->objects})
        for (const Entity* entity : *list)
            entity->declareBodyPictures(pairs);
    if (const auto* level = dynamic_cast<const BodyPicturesSource*>(state))
        level->declareBodyPictures(pairs);
    return pairs;
}

TEST_F(BodyPicturesDisplayTest, EveryActingBodyOfEachBuiltLevelIsDeclaredByItsOwner)
{
    const std::vector<int> solid = actinggroups::solid();
    for (const LevelRow& row : levelTable())
    {
        if (row.group != LevelGroup::SideView && row.group != LevelGroup::Prison)
            continue;
        SCOPED_TRACE(row.name);
        std::set<const kinra::PhysicObject*> ground;
        MotherState* state = open(row, ground);
        // The hero lands, the level makes its first enemies.
        for (int i = 0; i < 20; ++i)
            frame();
        const BodyPictures pairs = declaredPairs(state);
        std::set<const kinra::PhysicObject*> declared;
        for (std::size_t i = 0; i < pairs.size(); ++i)
        {
            const BodyPictures::Pair& pair = pairs[i];
            declared.insert(pairs.bodiesOf(pair), pairs.bodiesOf(pair) + pair.bodyCount);
            // A nameless pair is a part the section's pictures show: it has no picture of its own.
            EXPECT_TRUE(pair.owner != nullptr || pair.pictureCount == 0) << "pair " << i;
        }
        const kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
        std::vector<std::string> undeclared;
        int acting = 0;
        for (const int id : actinggroups::acting())
        {
            const kinra::PhysicGroup* group = world->getGroup(id);
            if (group == nullptr)
                continue;
            for (const auto& entry : group->getObjects())
            {
                const kinra::PhysicObject* body = entry.second;
                const bool stops = std::binary_search(solid.begin(), solid.end(), id) && !body->isSensor();
                if (!stops && !actinggroups::hurting(id))
                    continue;
                ++acting;
                if (declared.count(body) == 0 && ground.count(body) == 0)
                    undeclared.push_back(std::to_string(id) + "@" + std::to_string(std::lround(body->getPosition().x)) +
                                         "," + std::to_string(std::lround(body->getPosition().y)));
            }
        }
        EXPECT_GT(acting, 0) << "no body acts on the hero";
        std::string listed;
        for (const std::string& body : undeclared)
            listed += " " + body;
        EXPECT_TRUE(undeclared.empty()) << "bodies no owner declares:" << listed;
    }
}

} // namespace
