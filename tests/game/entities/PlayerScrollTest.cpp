// PlayerScroll and Arrow: the side-view hero's body and sensors, contact states,
// damage, sword, bow, the update's placement steps, reset and the death animation; the change of player kind.
#include "game/entities/PlayerScroll.h"
#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/common/ProgramState.h"
#include "game/entities/Arrow.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// Checks the side-view hero and its arrows part by part: the physics bodies, contact callbacks,
// damage, sword, bow, placement, reset and the change of player kind. Some tests call a method or
// a static callback directly after setFrame(); others send input through tick() and look at the
// state the whole frame leaves. The callbacks take no hero as an argument and work on the current
// player, so the fixture keeps hero equal to it until a test switches the kind. Most steps last
// 0.125 s or a multiple of it, which floats add without rounding.
class PlayerScrollTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // Keeps the hero at its starting place (400, 180), from which the tests work out their
        // expected positions and directions.
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
        hero = dynamic_cast<PlayerScroll*>(currentPlayer());
        ASSERT_NE(hero, nullptr);
    }

    /// The frame time the callbacks read.
    void setFrame(float dt, std::uint8_t left = 0, std::uint8_t right = 0)
    {
        // Written straight into the two managers, because the contact callbacks are called here
        // without a frame around them.
        GameManager::getInstance()->frameTime = dt;
        PlayerActions& actions = StateManager::getInstance()->playerActions;
        actions.moveLeft = left;
        actions.moveRight = right;
    }

    /// Runs a frame of 0.125 s for each character of attacks ('A' pressed) and returns one character a frame:
    /// 'S' sweep sensor on, 'T' thrust sensor on, '-' neither.
    std::string swordScript(const PlayerScroll* player, const std::string& attacks)
    {
        std::string seen;
        for (char attack : attacks)
        {
            PlayerActions actions;
            actions.attack = attack == 'A' ? 1 : 0;
            tick(0.125f, actions);
            const bool sweep = player->bodies[PlayerScroll::SweepSensor]->isActive();
            const bool thrust = player->bodies[PlayerScroll::ThrustSensor]->isActive();
            // No expected string holds '!', so a frame with both sword sensors on fails the
            // comparison.
            seen += sweep ? (thrust ? '!' : 'S') : (thrust ? 'T' : '-');
        }
        return seen;
    }

    PlayerScroll* hero = nullptr;
};

// The collision callback is a plain function pointer and can carry no state, so the count lives
// outside it. Tests set it to 0 before the step they measure.
int touches = 0;
int countTouch(kinra::PhysicObject*, kinra::PhysicObject*)
{
    ++touches;
    return 0;
}

TEST_F(PlayerScrollTest, TheFirstPlayerIsTheSideViewHeroWithItsBodyAndSensors)
{
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(hero->arrows, 10);
    EXPECT_EQ(hero->graphic->getAnimationName(), "walk_sword_down");
    ASSERT_EQ(hero->bodies.size(), 10u);
    EXPECT_EQ(hero->bodies[0], hero->body);
    EXPECT_EQ(hero->body->getPosition(), kinra::Vector2<float>(400.f, 180.f));
    // Group ids by index: the body in 1, the seven contact sensors in 2, the two sword sensors in
    // 23. The last two start inactive, hence i < 8 below; a strike switches them on.
    const int groups[] = {1, 2, 2, 2, 2, 2, 2, 2, 23, 23};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(hero->bodies[i]->getPhysicGroupId(), groups[i]) << i;
        EXPECT_EQ(hero->bodies[i]->getUserData(), nullptr) << i;
        EXPECT_EQ(hero->bodies[i]->isActive(), i < 8) << i;
    }
    // With no speeds recorded the average is NaN, not 0. Each comparison with NaN is false, so
    // code that tests the average against a limit takes neither the "faster" nor the "not faster"
    // side, as the next line shows.
    EXPECT_TRUE(std::isnan(hero->averageVerticalSpeed()));
    EXPECT_FALSE(hero->averageVerticalSpeed() > 100.f || hero->averageVerticalSpeed() <= 100.f);
    hero->recentVerticalSpeeds = {100.f, 200.f, 300.f};
    EXPECT_EQ(hero->averageVerticalSpeed(), 200.f);
}

TEST_F(PlayerScrollTest, ChangingKindCarriesHitPointsAndArrowsOnlyAndFreesTheOldHero)
{
    // A sensor laid over the hero that counts its touches. The first step proves that they do
    // touch; without that, the count of 0 after the switch would prove nothing.
    auto* hurt = new kinra::Sensor(new kinra::BoundingConvex(20.f, 20.f));
    hurt->setPosition(kinra::Vector2<float>(400.f, 180.f), true);
    hurt->collisionCallback = &countTouch;
    hurt->setPhysicGroupId(PhysicsGroup::EnemyHurtSensors);
    touches = 0;
    kinra::PhysicManager::getInstance()->step(0.125f);
    ASSERT_GT(touches, 0) << "the hurt sensor touches the hero's body";

    // Each value differs from what a new hero has, so below it is plain which ones were carried
    // over and which started afresh.
    hero->health = 1;
    hero->arrows = 4;
    hero->hasBow = true;
    hero->addItem(1);
    switchPlayerKind(GROUP_TOP_VIEW);
    touches = 0;
    kinra::PhysicManager::getInstance()->step(0.125f);
    EXPECT_EQ(touches, 0) << "the retired hero's body is gone";
    const auto& playerBodies = kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::PlayerBody)->getObjects();
    ASSERT_EQ(playerBodies.size(), 1u) << "only the new hero's body";
    // Objects in a group are held as pairs, with the body in the second place.
    EXPECT_EQ(playerBodies.begin()->second, currentPlayer()->bodies.front());

    // Health and arrows have now passed through the top-view player and back. From the first
    // switch on, hero points to a freed object, so the test goes on with back.
    switchPlayerKind(GROUP_SIDE_VIEW);
    auto* back = dynamic_cast<PlayerScroll*>(currentPlayer());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->health, 1);
    EXPECT_EQ(back->arrows, 4);
    EXPECT_FALSE(back->hasBow);
    EXPECT_FALSE(back->hasItem(1));
    // The test made this sensor itself, so it also has to take it out of the world again.
    releaseBody(hurt);
}

TEST_F(PlayerScrollTest, EveryFileIsGeneratedUnderTheExactPathAndTheFakesCarryItsNames)
{
    const std::vector<std::string> files = PlayerScroll::assetFiles();
    ASSERT_EQ(files.size(), 41u);
    for (const std::string& file : files)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(file);
        ASSERT_NE(row, nullptr) << file;
        // The length check comes first because size() - 4 would wrap around for a shorter name.
        // Only animation files are looked up in the data manager, under the first name their table
        // row gives.
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".anm") == 0)
        {
            EXPECT_NE(ombel::DataManager::getInstance()->getAnimation(row->names.front(), ""), nullptr) << file;
        }
    }
    // Pins the order of the list as well: the file at index 7 must be the one that yields this
    // animation.
    EXPECT_EQ(datagen::AssetTable::standard().find(files[7])->names.front(), "SLIDING_SWORD_UP");
}

TEST_F(PlayerScrollTest, QuittingDeletesThePlayerWhileThePhysicsWorldHoldsItsBodies)
{
    // The group is fetched before quitting and read after it, so this also relies on the physics
    // manager outliving the player. The bodies have to leave the world along with their hero.
    kinra::PhysicGroup* bodies = kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::PlayerBody);
    ASSERT_EQ(bodies->getObjects().size(), 1u);
    StateManager::getInstance()->onQuit();
    EXPECT_TRUE(bodies->getObjects().empty());
}

TEST_F(PlayerScrollTest, SensorCallbacksDriveTheContactStateAndCornerFlags)
{
    using Callback = int (*)(kinra::PhysicObject*, kinra::PhysicObject*);
    const Callback ground = &PlayerScroll::onPlayerGroundSensorContact;
    const Callback leftCorner = &PlayerScroll::onPlayerLeftCornerContact;
    const Callback rightCorner = &PlayerScroll::onPlayerRightCornerContact;
    const Callback leftUpper = &PlayerScroll::onPlayerLeftUpperSensorContact;
    const Callback rightUpper = &PlayerScroll::onPlayerRightUpperSensorContact;
    const Callback leftLower = &PlayerScroll::onPlayerLeftLowerSensorContact;
    const Callback rightLower = &PlayerScroll::onPlayerRightLowerSensorContact;
    struct Step
    {
        Callback callback;
        float dt;
        std::uint8_t left;
        std::uint8_t right;
        // Contact states as the cases show them: 0 nothing, 1 ground, 2 right wall, 3 left wall.
        // While only one of a wall's two sensors has touched, it is 4 right upper, 5 left upper, 6
        // right lower, 7 left lower.
        int state;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        bool leftCorner;
        bool rightCorner;
    };
    // A first contact counts once its time passes 0.2 s: 0.125 s leaves the state at 0, and a
    // second 0.125 s makes 0.25 s and gives 1. A wall's second sensor does not wait anew, so after
    // state 5 a single 0.125 s on the left lower sensor gives 3. Corner contacts act at once, even
    // with a frame time of 0: they set their flag and turn ground back into 0.
    const Case cases[] = {
        {"ground over 0.2 s lands and clears the corners",
         {{leftCorner, 0.f, 0, 0, 0},
          {rightCorner, 0.f, 0, 0, 0},
          {ground, 0.125f, 0, 0, 0},
          {ground, 0.125f, 0, 0, 1}},
         false,
         false},
        {"a corner lifts off", {{ground, 0.25f, 0, 0, 1}, {leftCorner, 0.f, 0, 0, 0}}, true, false},
        {"left upper then lower", {{leftUpper, 0.25f, 1, 0, 5}, {leftLower, 0.125f, 1, 0, 3}}, false, false},
        {"right upper then lower", {{rightUpper, 0.25f, 0, 1, 4}, {rightLower, 0.125f, 0, 1, 2}}, false, false},
        {"left lower first", {{leftLower, 0.25f, 1, 0, 7}, {leftUpper, 0.125f, 1, 0, 3}}, false, false},
        {"right lower first", {{rightLower, 0.25f, 0, 1, 6}, {rightUpper, 0.125f, 0, 1, 2}}, false, false},
        {"the ground blocks walls", {{ground, 0.25f, 0, 0, 1}, {leftUpper, 0.25f, 1, 0, 1}}, false, false},
        {"no direction byte, no wall", {{leftUpper, 0.25f, 0, 0, 0}, {rightLower, 0.25f, 1, 0, 0}}, false, false},
        {"not yet 0.2 s", {{leftUpper, 0.125f, 1, 0, 0}}, false, false},
    };
    for (const Case& c : cases)
    {
        // All cases share one hero, so each must first wipe the state, timer and flags left by the
        // one before.
        hero->contactState = 0;
        hero->contactTimer = 0.f;
        hero->leftCornerContact = false;
        hero->rightCornerContact = false;
        for (const Step& step : c.steps)
        {
            setFrame(step.dt, step.left, step.right);
            // Each callback gets the same sensor and a null partner, so the result can depend only
            // on which function is called, the frame time and the direction bytes.
            step.callback(hero->bodies[1], nullptr);
            EXPECT_EQ(hero->contactState, step.state) << c.what;
        }
        EXPECT_EQ(hero->leftCornerContact, c.leftCorner) << c.what;
        EXPECT_EQ(hero->rightCornerContact, c.rightCorner) << c.what;
    }
}

// What the world did to the hero before a level placed it (the last game's ground met during the opening video, the
// fall from the screen before) does not carry into the level; what the level gives it stays.
TEST_F(PlayerScrollTest, APlacedHeroStartsSettled)
{
    // Each of these is given a value that a settled hero does not have, so a field that
    // placePlayer() forgot would show.
    hero->contactState = 1;
    hero->contactTimer = 0.1f;
    hero->clingTimer = 0.5f;
    hero->leftCornerContact = hero->rightCornerContact = true;
    hero->recentVerticalSpeeds = {400.f, 650.f};
    hero->body->setLinearVelocity(kinra::Vector2<float>(120.f, 660.f));
    hero->health = 2;
    hero->arrows = 4;
    hero->hasSword = true;

    placePlayer(hero, 300.f, 500.f, 100.f);
    EXPECT_FLOAT_EQ(hero->x, 300.f);
    EXPECT_FLOAT_EQ(hero->y, 500.f);
    EXPECT_EQ(hero->contactState, 0);
    EXPECT_FLOAT_EQ(hero->contactTimer, 0.f);
    EXPECT_FLOAT_EQ(hero->clingTimer, 0.f);
    EXPECT_FALSE(hero->leftCornerContact || hero->rightCornerContact);
    EXPECT_TRUE(hero->recentVerticalSpeeds.empty());
    EXPECT_FLOAT_EQ(hero->body->getLinearVelocity().x, 0.f);
    EXPECT_FLOAT_EQ(hero->body->getLinearVelocity().y, 0.f);
    EXPECT_EQ(hero->health, 2);
    EXPECT_EQ(hero->arrows, 4);
    EXPECT_TRUE(hero->hasSword);
}

TEST_F(PlayerScrollTest, CallbacksLeaveAnotherKindOfPlayerAlone)
{
    switchPlayerKind(GROUP_TOP_VIEW);
    setFrame(0.25f, 1, 1);
    // The current player is not a PlayerScroll now, so the callbacks have to notice this and
    // return. Treating it as one would write into fields that it does not have.
    PlayerScroll::onPlayerGroundSensorContact(nullptr, nullptr);
    PlayerScroll::onPlayerLeftUpperSensorContact(nullptr, nullptr);
    PlayerScroll::onPlayerRightCornerContact(nullptr, nullptr);
    EXPECT_EQ(currentPlayer()->health, 3);
}

TEST_F(PlayerScrollTest, DamageWaitsOneSecondAndSoundsTheHurtOrTheDeath)
{
    // The timer counts up, and a hit lands once it has reached 1 s. A new hero's timer starts at 2
    // s, so the first hit is not held back.
    hero->takeDamage(1);
    EXPECT_EQ(hero->health, 2) << "a new hero is hit at once";
    const void* hurtSound = &PlayerScroll::hurtSound();
    const void* dyingSound = &PlayerScroll::dyingSound();
    EXPECT_EQ(takePlays(), std::vector<const void*>{hurtSound});
    for (int i = 0; i < 4; ++i)
        tick(0.125f);
    hero->takeDamage(1);
    EXPECT_EQ(hero->health, 2) << "0.5 s later";
    // 0.5 s + 0.5 s + 0.25 s make 1.25 s since the first hit. The refused hit in between did not
    // start the wait again.
    tick(0.5f);
    tick(0.25f);
    hero->takeDamage(1);
    EXPECT_EQ(hero->health, 1) << "1.25 s later";

    // Exactly 1 s is enough for a hit. The blow that brings health to 0 leaves the timer at 1,
    // unlike one the hero survives, which is why the hit further down lands without any wait.
    hero->invulnerabilityTimer = 1.f;
    // Throws away the hurt sound of the hit before, so the next list holds only the fatal one's.
    takePlays();
    hero->takeDamage(1);
    EXPECT_EQ(hero->health, 0);
    EXPECT_EQ(takePlays(), std::vector<const void*>{dyingSound});
    EXPECT_EQ(hero->invulnerabilityTimer, 1.f);

    // Health is not held at 0: 1 - 2 gives -1. Neither sound plays for this hit; the dying sound
    // above came with a health of exactly 0.
    hero->health = 1;
    hero->takeDamage(2);
    EXPECT_EQ(hero->health, -1);
    EXPECT_TRUE(takePlays().empty());
}

TEST_F(PlayerScrollTest, SwordStrikesSwitchTheirSensorOnlyWhileTheyRun)
{
    struct Case
    {
        const char* what;
        bool drawn;
        std::string attacks;
        std::string sensors;
    };
    // One character is 0.125 s. From the sheath two frames go by before the sweep, since one frame
    // is still short of 0.2 s. Each strike then keeps its sensor on for eight frames, and a queued
    // one follows after one frame with both off. In the last case the third press falls in frame
    // 12, inside the thrust of frames 10 to 17, and brings another sweep.
    const Case cases[] = {
        {"the sheathed sword waits 0.2 s, then sweeps", false, "A.........", "--SSSSSSSS-"},
        {"a second press queues the thrust", true, "AA.................", "SSSSSSSS-TTTTTTTT-"},
        {"a press during the thrust queues a sweep", true, "AA.........A...............",
         "SSSSSSSS-TTTTTTTT-SSSSSSSS-"},
    };
    for (const Case& c : cases)
    {
        // Fetched anew for each case, because the switch at the end of the loop may replace the
        // player and leave hero pointing to the old one.
        PlayerScroll* player = dynamic_cast<PlayerScroll*>(currentPlayer());
        player->hasSword = true;
        player->swordDrawn = c.drawn;
        std::string attacks = c.attacks;
        // Brings the script to the length of the expected string, so that exactly one frame runs
        // for each character compared. The first case, for example, grows from 10 to 11.
        attacks.resize(c.sensors.size(), '.');
        EXPECT_EQ(swordScript(player, attacks), c.sensors) << c.what;
        switchPlayerKind(GROUP_SIDE_VIEW);
    }
}

TEST_F(PlayerScrollTest, WithoutTheSwordAttackDoesNothing)
{
    // Two frames with the button down would be enough to start a sweep and queue a thrust if the
    // hero had the sword.
    PlayerActions attack;
    attack.attack = 1;
    tick(0.125f, attack);
    tick(0.125f, attack);
    EXPECT_FALSE(hero->firstStrike);
    EXPECT_FALSE(hero->bodies[PlayerScroll::SweepSensor]->isActive());
}

TEST_F(PlayerScrollTest, TheSwordHurtsOnlyLiveCharactersOutsideTheSparedGroups)
{
    auto* level = new int(0);
    struct Case
    {
        int group;
        bool character;
        bool owned;
        int health;
    };
    // Only the row with group 6, a character and an owner loses a point, from 5 to 4. The first
    // six rows are live characters in spared groups. The last two have a plain entity, or no user
    // data at all, behind the sensor.
    const Case cases[] = {
        {25, true, true, 5},  {26, true, true, 5}, {33, true, true, 5}, {35, true, true, 5}, {300, true, true, 5},
        {305, true, true, 5}, {6, true, true, 4},  {6, false, true, 5}, {6, true, false, 5},
    };
    for (const Case& c : cases)
    {
        Character target(0.f, 0.f, 0.f);
        target.health = 5;
        Entity plain(0.f, 0.f, 0.f);
        kinra::Sensor other(new kinra::BoundingConvex(4.f, 4.f));
        other.physicGroupId = c.group;
        // Turned into an Entity pointer before it is stored, since user data carries no type and
        // is read back as an Entity.
        other.setUserData(c.owned ? (c.character ? static_cast<Entity*>(&target) : &plain) : nullptr);
        PlayerScroll::onSwordContact(hero->bodies[PlayerScroll::SweepSensor], &other);
        EXPECT_EQ(target.health, c.health) << c.group;
    }
    // Another object's user data (a level's, in group 38) is never taken for an entity.
    kinra::Sensor skull(new kinra::BoundingConvex(4.f, 4.f));
    skull.physicGroupId = 38;
    skull.setUserData(level);
    PlayerScroll::onSwordContact(hero->bodies[PlayerScroll::SweepSensor], &skull);
    EXPECT_EQ(*level, 0);
    // A contact without a partner has to be accepted too.
    PlayerScroll::onSwordContact(hero->bodies[PlayerScroll::SweepSensor], nullptr);
    delete level;
}

// Adds what aiming needs to the hero's fixture: a current state with a cursor, a bow, and the
// mouse moved well away from the hero. The ticks in SetUp last 0 s, so they process events without
// moving any timer. The arrows are found among the game manager's objects by their type.
class BowTest : public PlayerScrollTest
{
protected:
    void SetUp() override
    {
        PlayerScrollTest::SetUp();
        // cursor() reads through currentState without a check, so the state has to exist before it
        // is called.
        makeCurrentState();
        tick(0.f);
        hero->hasBow = true;
        // The game manager's update places the cursor at the mouse.
        tick(0.f, {}, {testsupport::mouseMoved(900, 100)});
    }

    kinra::Vector2<float> cursor() const { return StateManager::getInstance()->currentState->cursor->getPosition(1); }

    /// The arrows among the objects (their sparks left out).
    std::size_t arrowsShot() const
    {
        const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        return static_cast<std::size_t>(std::count_if(
            objects.begin(), objects.end(), [](Entity* entity) { return dynamic_cast<Arrow*>(entity) != nullptr; }));
    }
    /// The first arrow among the objects, else null.
    static Arrow* firstArrow()
    {
        for (Entity* entity : GameManager::getInstance()->objects)
            if (auto* arrow = dynamic_cast<Arrow*>(entity))
                return arrow;
        return nullptr;
    }
};

TEST_F(BowTest, TheDrawCountsDownToExactlyZero)
{
    // With no arrows the finished draw cannot turn into a shot, which would change bowDrawTime
    // before it is read.
    hero->arrows = 0;
    hero->bowDrawTime = 0.3f;
    tick(0.125f);
    tick(0.125f);
    EXPECT_GT(hero->bowDrawTime, 0.f);
    // 0.3 s less two frames leaves 0.05 s. The third frame would take it to -0.075, but it stops
    // at 0, the value that means fully drawn.
    tick(0.125f);
    EXPECT_EQ(hero->bowDrawTime, 0.f);
}

TEST_F(BowTest, AReleasedDrawnBowShootsOneArrowTowardTheCursor)
{
    // Two frames of 0.125 s use up the draw, and the arrow leaves in the same frame that brings it
    // to 0.
    hero->bowDrawTime = 0.25f;
    tick(0.125f);
    EXPECT_EQ(arrowsShot(), 0u);
    tick(0.125f);
    ASSERT_EQ(arrowsShot(), 1u);
    Arrow* arrow = firstArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->bodies.front()->getPhysicGroupId(), PhysicsGroup::PlayerArrows);
    EXPECT_EQ(Entity::fromUserData(arrow->bodies.front()->getUserData()), arrow);
    const float dx = cursor().x - 400.f;
    const float dy = cursor().y - 180.f;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Guards the divisions below: with the cursor almost on the hero the direction would mean
    // little, and at length 0 it would be NaN.
    ASSERT_GT(length, 100.f);
    // The arrow flies at 1000 whatever the distance of the cursor, which gives only the direction.
    EXPECT_NEAR(arrow->velocity.x, dx / length * 1000.f, 0.01f);
    EXPECT_NEAR(arrow->velocity.y, dy / length * 1000.f, 0.01f);
    // Made at the hero's centre, its body half the 40 x 10 picture off, which its first update follows.
    EXPECT_EQ(arrow->x, 400.f + 20.f);
    EXPECT_EQ(arrow->y, 180.f + 5.f);
    EXPECT_EQ(hero->arrows, 9);
    // The shot has to take the draw away from 0, or the bow would count as drawn again straight
    // away.
    EXPECT_EQ(hero->bowDrawTime, -1.f);

    // The next shot waits 0.14 s.
    hero->bowDrawTime = 0.f;
    tick(0.125f);
    tick(0.125f);
    EXPECT_EQ(arrowsShot(), 1u);
    tick(0.125f);
    EXPECT_EQ(arrowsShot(), 2u);
}

TEST_F(BowTest, NoArrowLeavesWhileHeldOrWithoutBowOrArrows)
{
    hero->bowDrawTime = 0.f;
    tick(0.125f, {}, {testsupport::mousePressed(sf::Mouse::Right)});
    tick(0.125f);
    EXPECT_EQ(arrowsShot(), 0u) << "held";
    // The frame that sees the release does not shoot yet. The checks after it each take away one
    // other condition.
    tick(0.125f, {}, {testsupport::mouseReleased(sf::Mouse::Right)});
    EXPECT_EQ(arrowsShot(), 0u) << "released this frame";
    hero->hasBow = false;
    tick(0.125f);
    EXPECT_EQ(arrowsShot(), 0u) << "no bow";
    hero->hasBow = true;
    hero->arrows = 0;
    tick(0.125f);
    EXPECT_EQ(arrowsShot(), 0u) << "no arrows";
    // The counter-check: with the bow back and a single arrow, the same setup does shoot, so the
    // zeros above came from what was missing.
    hero->arrows = 1;
    tick(0.125f);
    EXPECT_EQ(arrowsShot(), 1u);
}

TEST_F(BowTest, TheHeroFacesTheMouse)
{
    // The left and right edges of the window, which is 1280 wide.
    for (int windowX : {0, 1279})
    {
        tick(0.125f, {}, {testsupport::mouseMoved(windowX, 300)});
        // The mouse is read back from the input manager because the hero compares this position,
        // not the window coordinate of the event, with its own x.
        const float mouseX = ombel::InputManager::getInstance()->getMouse(0)->getPosition(false).x;
        EXPECT_EQ(hero->facingLeft, mouseX < hero->x) << windowX;
    }
}

TEST_F(PlayerScrollTest, TheUpdatePlacesPictureAndSensorsOnTheBody)
{
    hero->body->setPosition(kinra::Vector2<float>(500.f, 300.f), true);
    tick(0.125f);
    EXPECT_EQ(hero->x, 500.f);
    EXPECT_EQ(hero->y, 300.f);
    EXPECT_EQ(hero->z, 0.f);
    // The picture sits 22 left of and 67 above the body's position: 500 - 22 = 478 and 300 - 67 =
    // 233.
    EXPECT_EQ(hero->graphic->getPosition(1), kinra::Vector2<float>(478.f, 233.f));
    // Offsets from the body for bodies 1 to 9, y growing downwards: one sensor centred below, the
    // two corners, the upper pair, the lower pair, then the two sword sensors 32.5 ahead of the
    // hero.
    const kinra::Vector2<float> offsets[] = {{0.f, 67.5f},   {-21.2f, 55.5f}, {21.2f, 55.5f},
                                             {-23.f, -30.f}, {23.f, -30.f},   {-23.f, 30.f},
                                             {23.f, 30.f},   {32.5f, -20.f},  {32.5f, -20.f}};
    for (int i = 0; i < 9; ++i)
    {
        const kinra::Vector2<float> at = hero->bodies[i + 1]->getPosition();
        EXPECT_FLOAT_EQ(at.x, 500.f + offsets[i].x) << i + 1;
        EXPECT_FLOAT_EQ(at.y, 300.f + offsets[i].y) << i + 1;
    }
    // The controller turns the sprite to the facing; the sword sensors follow the sprite.
    hero->facingLeft = true;
    tick(0.125f);
    EXPECT_TRUE(hero->graphic->isFlipX());
    // Facing left puts the sword sensors on the other side: 500 - 32.5 = 467.5.
    EXPECT_FLOAT_EQ(hero->bodies[PlayerScroll::SweepSensor]->getPosition().x, 467.5f);
    EXPECT_FLOAT_EQ(hero->bodies[PlayerScroll::ThrustSensor]->getPosition().x, 467.5f);
    // A new hero's 2 s plus the two frames of 0.125 s run here.
    EXPECT_FLOAT_EQ(hero->invulnerabilityTimer, 2.25f);
}

TEST_F(PlayerScrollTest, DeathAnimationAndReset)
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // The fixture's gravity is already 0, so it is given a strength here to make visible that the
    // death animation turns it off.
    world->setGravity(kinra::Vector2<float>(0.f, 100.f));
    hero->playDeathAnimation();
    EXPECT_EQ(hero->graphic->getAnimationName(), "player_death");
    EXPECT_EQ(world->getGravityStrength(), 0.f);

    hero->actionState = PlayerScroll::Climbing;
    hero->health = 0;
    hero->arrows = 2;
    hero->hasSword = true;
    hero->recentVerticalSpeeds = {1.f, 2.f};
    hero->reset();
    EXPECT_EQ(hero->actionState, PlayerScroll::Idle);
    EXPECT_EQ(hero->graphic->getAnimationName(), "walk_sword_down");
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(hero->arrows, 10);
    EXPECT_TRUE(hero->recentVerticalSpeeds.empty());
    // The sword survives a reset, while health, arrows and the recorded speeds go back to their
    // starting values.
    EXPECT_TRUE(hero->hasSword);
    EXPECT_EQ(world->getGravityStrength(), 5300.f);
    EXPECT_EQ(world->getGravityDirection(), kinra::Vector2<float>(0.f, 1.f));
}

TEST_F(PlayerScrollTest, AnArrowFliesAlongItsNormalisedDirection)
{
    // The direction (0, -5) has length 5, so it becomes (0, -1) and, times 1000, the velocity (0,
    // -1000). The body gets the same velocity as the arrow.
    Arrow arrow(10.f, 20.f, 0.f, kinra::Vector2<float>(0.f, -5.f), PhysicsGroup::PlayerArrows);
    EXPECT_EQ(arrow.velocity, kinra::Vector2<float>(0.f, -1000.f));
    EXPECT_EQ(arrow.bodies.front()->getLinearVelocity(), kinra::Vector2<float>(0.f, -1000.f));
    // A direction of length 0 must not be divided by its length: that would give NaN, which equals
    // nothing and would fail the next check. The arrow just stands still.
    Arrow still(10.f, 20.f, 0.f, kinra::Vector2<float>(0.f, 0.f), 9);
    EXPECT_EQ(still.velocity, kinra::Vector2<float>(0.f, 0.f));
    EXPECT_EQ(still.bodies.front()->getPhysicGroupId(), 9);
}

} // namespace
