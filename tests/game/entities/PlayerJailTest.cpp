// PlayerJail and EntityJail: the prison hero's floor, animations, sword and death.
#include "game/entities/PlayerJail.h"

#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityConstants.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/TopWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

/// Binary-exact frame time.
constexpr float Frame = 0.0625f;

// Each test gets a hero in the prison level at x 1000, y 600, away from the edges of the floor, so
// a single step in any direction is possible.
class PlayerJailTest : public testsupport::TopWorld
{
protected:
    void SetUp() override
    {
        TopWorld::SetUp();
        hero = enter<PlayerJail>(STATE_LEVEL3_PRISON, GROUP_PRISON);
        ASSERT_NE(hero, nullptr);
        hero->setPosition(1000.f, 600.f, 100.f);
    }

    // characterAt makes its characters with new and leaves the pointers in the GameManager's list,
    // so they are dealt with here, before the base tears the world down.
    void TearDown() override
    {
        testsupport::deleteCharacters();
        TopWorld::TearDown();
    }

    std::string animation() const { return hero->graphic->getAnimationName(); }

    /// A character of health 5 and type at the hero's body x and last position y plus offset, in the characters.
    Character* characterAt(const Vec& offset, int type)
    {
        auto* character = new Character(hero->body->getPosition().x + offset.x, hero->lastPosition.y + offset.y, 0.f);
        character->type = type;
        character->health = 5;
        GameManager::getInstance()->characters.push_back(character);
        return character;
    }

    PlayerJail* hero = nullptr;
};

// The limits the other tests lean on start here: 3 health, 10 arrows, sword away. The first
// animation is a walk although no key was pressed; a standing one comes with the updates.
TEST_F(PlayerJailTest, IsMadeFreshWithItsBodyAndFirstAnimation)
{
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(hero->arrows, 10);
    EXPECT_EQ(hero->hitTimer, 2.f);
    EXPECT_EQ(hero->verticalStep, 5.f);
    EXPECT_FALSE(hero->facingLeft);
    EXPECT_FALSE(hero->swordOut);
    EXPECT_EQ(animation(), "walk_sword_down");
    ASSERT_EQ(hero->bodies.size(), 1u);
    EXPECT_EQ(hero->bodies.front(), hero->body);
    EXPECT_EQ(hero->body->getPhysicGroupId(), PhysicsGroup::PlayerBody);
    EXPECT_FALSE(hero->body->gravityEnabled);
    EXPECT_EQ(testsupport::boundingSize(hero->body), Vec(100.f, 30.f));
}

// One frame moves the hero 10 in x and 5 in y, and a step that would end on the limit itself is
// refused whole, not shortened. From x 116 a left step ends at 106 and is taken; from 115 it would
// end at 105, so he stays at 115. The same holds at 3795 on the right and at 545 and 685 in y.
TEST_F(PlayerJailTest, StepsStayStrictlyInsideTheFloor)
{
    const struct
    {
        Vec from;
        const char* keys;
        Vec to;
    } rows[] = {
        {{116.f, 600.f}, "L", {106.f, 600.f}},    {{115.f, 600.f}, "L", {115.f, 600.f}},
        {{3784.f, 600.f}, "R", {3794.f, 600.f}},  {{3785.f, 600.f}, "R", {3785.f, 600.f}},
        {{1000.f, 551.f}, "U", {1000.f, 546.f}},  {{1000.f, 550.f}, "U", {1000.f, 550.f}},
        {{1000.f, 679.f}, "D", {1000.f, 684.f}},  {{1000.f, 680.f}, "D", {1000.f, 680.f}},
        {{1000.f, 600.f}, "RD", {1010.f, 605.f}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.keys << " from " << row.from.x << ", " << row.from.y);
        // Every row sets its own start, so no row depends on where the one before it ended.
        hero->setPosition(row.from.x, row.from.y, 100.f);
        tick(Frame, testsupport::keys(row.keys));
        EXPECT_EQ(Vec(hero->x, hero->y), row.to);
        EXPECT_EQ(hero->z, 100.f);
        EXPECT_EQ(hero->body->getPosition(), row.to) << "the body follows the hero";
        // The picture is drawn 50 above the body's position, since y grows downwards here.
        EXPECT_EQ(hero->graphic->getPosition(1), row.to - Vec(0.f, 50.f));
    }
}

// Both steps are applied and cancel out: the first frame takes x from 1000 to 990, the second adds
// -10 and +10 and leaves 990. The facing follows the right key, while walking is false, so the
// standing animation is picked.
TEST_F(PlayerJailTest, LeftAndRightTogetherStepBothWaysFaceRightAndDoNotWalk)
{
    tick(Frame, testsupport::keys("L"));
    EXPECT_TRUE(hero->facingLeft);
    EXPECT_TRUE(hero->graphic->isFlipX());
    EXPECT_TRUE(hero->walking);
    EXPECT_EQ(animation(), "walk_sword_down");

    tick(Frame, testsupport::keys("LR"));
    EXPECT_EQ(hero->x, 990.f);
    EXPECT_FALSE(hero->facingLeft);
    EXPECT_FALSE(hero->graphic->isFlipX());
    EXPECT_FALSE(hero->walking);
    EXPECT_EQ(animation(), "sword_down_stand");
}

TEST_F(PlayerJailTest, TheFirstPressDrawsTheSwordTheNextRotatesItAndItGoesAwayAfterTenIdleSeconds)
{
    // Sheathed: "sword_out_hit" for the whole attack, then the drawn sword at rest.
    tick(Frame, testsupport::keys("A"));
    EXPECT_TRUE(hero->rotationAttack);
    std::vector<std::string> shown;
    // The frames of the attack are collected until the update itself lowers rotationAttack.
    while (hero->rotationAttack)
    {
        tick(Frame);
        shown.push_back(animation());
    }
    // More than 16 frames of 0.0625 s means the drawing attack lasts longer than one second.
    ASSERT_GT(shown.size(), 16u);
    // The last entry is left out because it belongs to the frame on which the attack ended.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_EQ(shown[i], "sword_out_hit") << i;
    EXPECT_TRUE(hero->swordOut);
    tick(Frame);
    EXPECT_EQ(animation(), "sword_release_stand");

    // Drawn: the rotating attack at once.
    tick(Frame, testsupport::keys("A"));
    tick(Frame);
    EXPECT_EQ(animation(), "sword_rotat_stand");
    while (hero->rotationAttack)
        tick(Frame);
    tick(Frame);
    EXPECT_EQ(animation(), "sword_release_stand");

    // Idle with the sword drawn and the body still: put away once past 10 s.
    hero->idleSwordTime = 9.9375f;
    tick(Frame);
    EXPECT_EQ(animation(), "sword_release_stand") << "10 s exactly is not past 10 s";
    tick(Frame);
    EXPECT_EQ(animation(), "sword_put_away_stand");
    EXPECT_FALSE(hero->swordOut);
    tick(Frame);
    EXPECT_EQ(animation(), "sword_down_stand");
}

TEST_F(PlayerJailTest, APressDuringTheRotationQueuesTheHorizontalAttackAfterIt)
{
    // With the sword already out, the first press starts the rotation at once, and the second
    // finds it still running.
    hero->swordOut = true;
    tick(Frame, testsupport::keys("A"));
    tick(Frame, testsupport::keys("A"));
    EXPECT_TRUE(hero->rotationAttack);
    EXPECT_TRUE(hero->horizontalAttack);
    EXPECT_EQ(hero->horizontalTime, 0.f);
    while (hero->rotationAttack)
    {
        // The queued attack is flagged but its clock must not start before the rotation is over.
        EXPECT_EQ(hero->horizontalTime, 0.f);
        tick(Frame);
    }
    tick(Frame);
    EXPECT_GT(hero->horizontalTime, 0.f);
    EXPECT_EQ(animation(), "sword_horiz_stand");
    // A step during the attack changes the picture to its walking form without ending the attack.
    tick(Frame, testsupport::keys("L"));
    EXPECT_EQ(animation(), "sword_horiz_walk");
}

TEST_F(PlayerJailTest, EveryPressHurtsTheEnemiesWithinReachOnly)
{
    // One update is needed first: it writes lastPosition, from which characterAt measures y.
    tick(Frame);
    // The reach is 120 to either side and 40 up or down, limits included: (120, -40) is hit, while
    // 121 in x or 41 in y is not. The last three stand right on the hero and keep their health
    // because of their type alone.
    const struct
    {
        Vec offset;
        int type;
        int health;
    } rows[] = {
        {{-100.f, 0.f}, EntityType::Enemy, 4},  {{100.f, 0.f}, EntityType::Enemy, 4},
        {{120.f, -40.f}, EntityType::Enemy, 4}, {{-120.f, 40.f}, EntityType::Enemy, 4},
        {{0.f, 41.f}, EntityType::Enemy, 5},    {{121.f, 0.f}, EntityType::Enemy, 5},
        {{0.f, 0.f}, EntityType::Plain, 5},     {{0.f, 0.f}, EntityType::IsometricGuard, 5},
        {{0.f, 0.f}, EntityType::NonPlayer, 5},
    };
    std::vector<Character*> made;
    for (const auto& row : rows)
        made.push_back(characterAt(row.offset, row.type));
    tick(Frame, testsupport::keys("A"));
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->health, rows[i].health) << i;
    // A frame without the key makes the next one count as a new press. The first attack is still
    // running then, yet the enemy drops from 4 to 3.
    tick(Frame);
    tick(Frame, testsupport::keys("A"));
    EXPECT_EQ(made[0]->health, 3) << "every press hits, whatever the attack's state";
}

TEST_F(PlayerJailTest, DeathAsksForThePrisonAgainOneSecondAfterHealthRunsOut)
{
    hero->addItem(1);
    hero->health = 0;
    // 16 frames of 0.0625 s add up to exactly 1 s, which is not yet past the limit, so nothing is
    // pending and the items are still held. The 17th frame asks for the loading state and clears
    // both items and deathTime.
    for (int frame = 0; frame < 16; ++frame)
    {
        tick(Frame);
        ASSERT_EQ(animation(), "player_death") << frame;
        ASSERT_EQ(StateManager::getInstance()->getPendingSwitch(), 0) << frame;
    }
    EXPECT_EQ(hero->deathTime, 1.f);
    EXPECT_FALSE(hero->items.empty());
    tick(Frame);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL3_PRISON);
    EXPECT_TRUE(hero->items.empty());
    EXPECT_EQ(hero->deathTime, 0.f);
    EXPECT_EQ(animation(), "walk_sword_up") << "reset";
}

// lastPosition holds where the step ended, 1010, not where it began.
TEST_F(PlayerJailTest, RemembersItsLastPositionAndCountsTheTimeSinceAHit)
{
    hero->hitTimer = 0.f;
    tick(Frame, testsupport::keys("R"));
    EXPECT_EQ(hero->lastPosition, Vec(1010.f, 600.f));
    EXPECT_EQ(hero->hitTimer, Frame);
}

} // namespace
