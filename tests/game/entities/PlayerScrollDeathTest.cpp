// PlayerScroll's frame beyond its placement steps: the A key, time out of the camera zones, the start of the death,
// the black veil and the restart of the level.
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Checks how the side-view hero dies and how the level then starts over, by running frames and
// reading back the hero, the recorded draws and the pending state switch. SetUp gives the world a
// single screen and no gravity, so a test takes the hero out of the camera zones just by moving
// its body to x = 3000. A death shows as the name of the running animation, and the veil as a
// record among the draws. The timing tests use frames of 0.25 s, which floats hold exactly, so
// summed times can be compared for equality.
class PlayerScrollDeathTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // Without this the hero would fall between frames and leave the spot where moveHero() puts
        // it.
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
        testsupport::registerFakeImage("pixel", 1, 1);
        // One screen at (0, 0); the hero starts inside it at (400, 180).
        LevelRegistry* registry = LevelRegistry::getInstance();
        registry->addSection(LevelSection::fromText("name=one;physic_group_id=3;svg_count=1;svg_0_x=0;svg_0_y=0;"
                                                    "svg_0_direction=0;svg_0_file=NULL;"));
        // The section has to be registered before the switch, which finds it by name.
        ASSERT_TRUE(registry->switchTo("one"));
        hero = dynamic_cast<PlayerScroll*>(currentPlayer());
        ASSERT_NE(hero, nullptr);
        // The flag names the level being played; the restart test expects to find this value in
        // nextLevel.
        StateManager::getInstance()->currentStateFlag = STATE_LEVEL1;
    }

    void moveHero(float x, float y) { hero->body->setPosition(kinra::Vector2<float>(x, y), true); }

    bool dying() const { return hero->graphic->getAnimationName() == "player_death"; }

    /// The veils drawn since the last call.
    std::vector<DrawRecord> takeVeils()
    {
        std::vector<DrawRecord> veils;
        for (const DrawRecord& record : draws)
            if (record.kind == "veil")
                veils.push_back(record);
        // Clears the records of other kinds too, so the next call sees only what was drawn after
        // this one.
        draws.clear();
        return veils;
    }

    PlayerScroll* hero = nullptr;
};

TEST_F(PlayerScrollDeathTest, MoreThanTwoSecondsOutOfTheZoneKillsAtFullHealth)
{
    moveHero(3000.f, 180.f);
    // 8 x 0.25 s is exactly 2.0 s and must not kill yet. The ninth frame brings 2.25 s, and the
    // death starts although health is still 3.
    for (int frame = 1; frame <= 8; ++frame)
        tick(0.25f);
    EXPECT_EQ(hero->outOfZoneTime, 2.f);
    EXPECT_FALSE(dying()) << "exactly 2.0 s is not yet more";
    tick(0.25f);
    EXPECT_TRUE(dying());
    EXPECT_EQ(hero->health, 3);
}

TEST_F(PlayerScrollDeathTest, ComingBackIntoTheZoneClearsTheTimeOut)
{
    moveHero(3000.f, 180.f);
    // 1.75 s outside, one frame inside, then 1.0 s outside. If the time were kept instead of
    // cleared, it would reach 2.75 s and the hero would be dying at the end.
    for (int frame = 1; frame <= 7; ++frame)
        tick(0.25f);
    moveHero(400.f, 180.f);
    tick(0.25f);
    EXPECT_EQ(hero->outOfZoneTime, 0.f);
    moveHero(3000.f, 180.f);
    for (int frame = 1; frame <= 4; ++frame)
        tick(0.25f);
    EXPECT_FALSE(dying());
}

TEST_F(PlayerScrollDeathTest, WithoutALevelSectionNoTimeOutCountsAndNobodyDies)
{
    // A failed switch does not keep the old section: it leaves none at all, which is the state
    // this test needs.
    EXPECT_FALSE(LevelRegistry::getInstance()->switchTo("missing"));
    ASSERT_EQ(LevelRegistry::getInstance()->getCurrentSection(), nullptr);
    moveHero(3000.f, 180.f);
    // 5 s in all, well over the 2 s that would kill inside a level section.
    for (int frame = 1; frame <= 20; ++frame)
        tick(0.25f);
    EXPECT_EQ(hero->outOfZoneTime, 0.f);
    EXPECT_FALSE(dying());
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), 0);
}

TEST_F(PlayerScrollDeathTest, NoHealthLeftStartsTheDeathButNotWhilePaused)
{
    hero->health = 0;
    GameManager* world = GameManager::getInstance();
    // update() is called directly here instead of through tick(), so the frame time and the pause
    // flag are set by hand.
    world->frameTime = 0.025f;
    world->paused = 1;
    hero->update();
    EXPECT_FALSE(dying());
    world->paused = 0;
    hero->update();
    EXPECT_TRUE(dying());
}

TEST_F(PlayerScrollDeathTest, TheVeilDarkensForOnePointSixSecondsThenTheLevelRestartsOnce)
{
    hero->health = 0;
    hero->arrows = 2;
    hero->addItem(1);
    hero->addItem(2);
    nextLevel = 0;
    StateManager* states = StateManager::getInstance();
    // The veil's alpha is the time since death over 1.6 s, times 255, with the fraction dropped.
    // Frame 1 gives 0.25 / 1.6 * 255 = 39.8, so 39; frame 6 gives 1.5 / 1.6 * 255 = 239.06, so
    // 239. Frame 7, at 1.75 s, would give 278 and is held at 255.
    const int alphas[] = {39, 79, 119, 159, 199, 239, 255};
    for (int frame = 1; frame <= 7; ++frame)
    {
        // Checked before each frame, so the restart may be asked for only by the seventh, the
        // first to pass 1.6 s.
        ASSERT_EQ(states->getPendingSwitch(), 0) << "frame " << frame;
        // Read before the tick, because the veil is expected half a screen (640, 360) left of and
        // above the centre that the frame began with.
        const sf::Vector2f view = Camera::getInstance()->getCenter();
        tick(0.25f);
        const std::vector<DrawRecord> veils = takeVeils();
        ASSERT_EQ(veils.size(), 1u) << "frame " << frame;
        EXPECT_EQ(veils[0].colour, sf::Color(0, 0, 0, alphas[frame - 1])) << "frame " << frame;
        EXPECT_EQ(veils[0].position, kinra::Vector2<float>(view.x - 640.f, view.y - 360.f));
        EXPECT_EQ(veils[0].scale, kinra::Vector2<float>(1280.f, 720.f));
    }
    // The restart goes through the loading state, with nextLevel telling which level to load. By
    // this frame the hero is already back to full health, ten arrows and no items, and gravity,
    // which SetUp had turned off, is the game's own again.
    EXPECT_EQ(states->getPendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL1);
    EXPECT_TRUE(hero->items.empty());
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(hero->arrows, 10);
    EXPECT_EQ(hero->deathTime, 0.f);
    EXPECT_FALSE(dying());
    const kinra::PhysicManager* physics = kinra::PhysicManager::getInstance();
    EXPECT_EQ(physics->getGravityStrength(), 5300.f);
    EXPECT_EQ(physics->getGravityDirection(), kinra::Vector2<float>(0.f, 1.f));

    // With the request taken away, one more frame must neither draw a veil nor ask again. That
    // shows the death itself has ended, and not merely that a pending switch hid it.
    states->clearPendingSwitch();
    tick(0.25f);
    EXPECT_TRUE(takeVeils().empty());
    EXPECT_EQ(states->getPendingSwitch(), 0);
}

TEST_F(PlayerScrollDeathTest, TheControllerRestsWhileDying)
{
    hero->health = 0;
    tick(0.25f);
    ASSERT_TRUE(dying());
    // Taken after the death has begun. The controller would change this timer, the velocity or the
    // action state if it still ran, so all three have to stay put under the jump and left keys.
    const float sinceJump = hero->timeSinceJump;
    PlayerActions push;
    push.jump = 1;
    push.moveLeft = 1;
    for (int frame = 1; frame <= 3; ++frame)
        tick(0.25f, push);
    EXPECT_EQ(hero->body->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f));
    EXPECT_EQ(hero->timeSinceJump, sinceJump);
    EXPECT_EQ(hero->actionState, PlayerScroll::Idle);
}

TEST_F(PlayerScrollDeathTest, TheAKeyGivesTheBowAndTenArrowsOnTheFrameItGoesDown)
{
    hero->arrows = 3;
    tick(0.025f, {}, {testsupport::keyPressed(sf::Keyboard::A)});
    EXPECT_TRUE(hero->hasBow);
    EXPECT_EQ(hero->arrows, 10);
    hero->arrows = 3;
    // No release event was sent, so the key still counts as down. Only the change to down refills
    // the arrows, and the 3 set by hand stays.
    tick(0.025f);
    EXPECT_EQ(hero->arrows, 3) << "held, not pressed again";
}

} // namespace
