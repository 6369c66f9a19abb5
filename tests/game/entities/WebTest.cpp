/*
 * Checks a web from its making to its removal: it flies at a constant velocity, its entity follows
 * its body, and a contact ends it. The contact is tested directly through onWebContact, with
 * bodies of several groups, and once through real frames in which the web has to reach the hero.
 * What passes between web and hero is the hero's stuckTimer, which a hit on his body sets to 2
 * seconds and his own update then runs down.
 */
#include "game/entities/Web.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

// One sixteenth of a second is exact in binary, so 2 - 0.0625 = 1.9375 can be compared with
// EXPECT_EQ, without a tolerance.
constexpr float Frame = 0.0625f;

class WebTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 0.f));
        hero = currentScrollPlayer();
        ASSERT_NE(hero, nullptr);
        hero->body->gravityEnabled = false;
    }

    // Deletes webs that a test left in the list, for instance when one never reached the hero. The
    // list is cleared before the base class tears down, so that no dangling pointers remain in it.
    void TearDown() override
    {
        std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        for (Entity* entity : characters)
            delete entity;
        characters.clear();
        EntityFixture::TearDown();
    }

    PlayerScroll* hero = nullptr;
};

TEST_F(WebTest, AnyContactRemovesItAndOnlyTheHerosBodyIsHeldForTwoSeconds)
{
    const struct
    {
        const char* name;
        int group;
        bool otherKind;
        float timerBefore;
        float timerAfter;
    } rows[] = {
        {"the hero's body", PhysicsGroup::PlayerBody, false, 0.f, 2.f},
        {"the hero's body while held: set again, not added", PhysicsGroup::PlayerBody, false, 1.5f, 2.f},
        {"a wall", PhysicsGroup::LevelColliders, false, 0.f, 0.f},
        {"the sword", PhysicsGroup::PlayerSword, false, 0.75f, 0.75f},
        {"another kind of player's body", PhysicsGroup::PlayerBody, true, 0.f, 0.f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        PlayerKindRegistry::getInstance()->resetPlayers();
        hero = currentScrollPlayer();
        // Set before the contact to tell setting from adding: a hero already held for 1.5 s must
        // end at 2, not 3.5.
        hero->stuckTimer = row.timerBefore;
        if (row.otherKind)
            switchPlayerKind(GROUP_TOP_VIEW);
        Web web(Vec(500.f, 300.f), Vec(-100.f, 0.f));
        Entity holder(0.f, 0.f, 0.f);
        auto* other = new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f));
        holder.addBody(other, row.group);
        Web::onWebContact(web.body, other);
        EXPECT_FALSE(web.alive);
        // After the switch to the other kind the hero is not read again; that row checks only that
        // the web goes.
        if (!row.otherKind)
        {
            EXPECT_EQ(hero->stuckTimer, row.timerAfter);
        }
    }
}

TEST_F(WebTest, ItKeepsItsVelocityAndTheEntityFollowsTheBodyAtDepthZero)
{
    Web web(Vec(500.f, 300.f), Vec(-100.f, 20.f));
    EXPECT_EQ(web.graphic, nullptr);
    EXPECT_TRUE(web.bodies.empty()) << "its body is its own";
    EXPECT_EQ(web.body->getPhysicGroupId(), PhysicsGroup::SpiderWebs);
    EXPECT_EQ(web.body->getPosition(), Vec(500.f, 300.f));
    EXPECT_FLOAT_EQ(web.body->getRadius(), 20.f);
    // Velocity, place and depth are all disturbed first, so the checks after update show that it
    // restores the velocity given at construction, copies the body's position and puts the depth
    // back to 0.
    web.body->setLinearVelocity(Vec(0.f, 0.f));
    web.body->setPosition(Vec(420.f, 310.f), true);
    web.z = 7.f;
    web.update();
    EXPECT_EQ(web.body->getLinearVelocity(), Vec(-100.f, 20.f));
    EXPECT_EQ(Vec(web.x, web.y), Vec(420.f, 310.f));
    EXPECT_EQ(web.z, 0.f);
}

// The game manager draws an entity found near the camera by its position, and a web made during the lists' update is
// drawn before its first update: made, it stands on its body, not at the origin.
TEST_F(WebTest, AWebStandsOnItsBodyFromItsMaking)
{
    Web web(Vec(2500.f, 2600.f), Vec(-100.f, 20.f));
    EXPECT_EQ(Vec(web.x, web.y), Vec(2500.f, 2600.f));
    EXPECT_EQ(web.z, 0.f);
}

TEST_F(WebTest, AWebFlyingIntoTheHeroHoldsHimAndGoes)
{
    std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    characters.push_back(new Web(Vec(700.f, 180.f), Vec(-400.f, 0.f)));
    int frames = 0;
    // The web covers 400 * 0.0625 = 25 px a frame, so the limit of 40 frames allows 1000 px of
    // flight and ends the loop if it misses.
    while (!characters.empty() && frames < 40)
    {
        tick(Frame);
        ++frames;
    }
    EXPECT_TRUE(characters.empty());
    EXPECT_GT(frames, 2);
    // Set in the step, then aged by the hero's update of the same frame.
    EXPECT_EQ(hero->stuckTimer, 2.f - Frame);
}

TEST_F(WebTest, DeletingAWebTakesItsBodyOutOfItsGroup)
{
    auto web = std::make_unique<Web>(Vec(500.f, 300.f), Vec(0.f, 0.f));
    kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::SpiderWebs);
    ASSERT_NE(group, nullptr);
    // Counted while the web is alive and compared as a difference, so other bodies in the group
    // would not matter.
    const std::size_t with = group->getObjects().size();
    web.reset();
    EXPECT_EQ(group->getObjects().size(), with - 1);
}

} // namespace
