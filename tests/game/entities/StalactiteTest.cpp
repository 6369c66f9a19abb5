/*
 * Runs stalactites through their falls and contacts on fake pictures and checks timing, position,
 * alpha and damage. Most tests put a stalactite in the game's object list and advance it with
 * tick(); others build one on the stack and call update(), draw() or the contact callback
 * directly, to test one decision alone. In both cases bodies[0] is the body that falls and
 * bodies[1] the sensor that hurts, and the two must stay together. Kind 1, the boulder, repeats a
 * cycle on its own timer, while kinds 2 to 4 wait until triggered is set, then fall once and
 * shatter.
 */
#include "game/entities/Stalactite.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/Arrow.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Stalactites.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Shares one hero, parked out of reach, and the object list that owns what make() creates. Helpers
// read the state of the first body and the graphic, so tests compare values without going through
// the screen.
class StalactiteTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // Positive y is down, so a body with gravity enabled gains y as it falls. A test that
        // needs everything to stay put sets this back to zero.
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
        // The sizes matter to the drawing test: half of 60 x 40 and half of 80 x 300 are the 30,
        // 20 and 40, 150 subtracted in its expected offsets.
        testsupport::registerFakeImage("Stalactite", 60, 40);
        testsupport::registerFakeAnimation("STALACTITE1", 8, 100.f, 80, 300);
        testsupport::registerFakeAnimation("STALACTITE2", 8, 100.f, 80, 300);
        testsupport::registerFakeAnimation("STALACTITE3", 8, 100.f, 80, 300);
        hero = dynamic_cast<PlayerScroll*>(currentPlayer());
        ASSERT_NE(hero, nullptr);
        // Far from every stalactite unless a test brings it.
        hero->body->gravityEnabled = false;
        // With its gravity off the hero stays at this height without any ground, so it cannot
        // drift into a test's result.
        hero->body->setPosition(kinra::Vector2<float>(-5000.f, 180.f), true);
    }

    void TearDown() override
    {
        // The list owns the stalactites, so they are deleted here, and the list is emptied before
        // the base teardown so that it finds no dangling pointers.
        std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        for (Entity* entity : objects)
            delete entity;
        objects.clear();
        EntityFixture::TearDown();
    }

    /// A stalactite in the object list, updated by each tick.
    Stalactite* make(int kind, float fallLimit, float x = 1000.f, float y = 100.f)
    {
        // Ownership passes to the list. A test that deletes its stalactite early must take it off
        // the list first, or TearDown deletes it again.
        auto* stalactite = new Stalactite(kind, fallLimit, x, y, 0.f);
        GameManager::getInstance()->objects.push_back(stalactite);
        return stalactite;
    }

    static kinra::Vector2<float> centre(const Stalactite* stalactite) { return stalactite->bodies[0]->getPosition(); }
    // The qualified call reads the colour held by the SFML sprite itself, which carries the fade.
    static int alpha(const Stalactite* stalactite) { return stalactite->graphic->sf::Sprite::getColor().a; }
    static bool falls(const Stalactite* stalactite)
    {
        // The cast is unchecked: it relies on the first body being a DynamicObject for every kind.
        return static_cast<const kinra::DynamicObject*>(stalactite->bodies[0])->gravityEnabled;
    }
    static bool playing(const Stalactite* stalactite)
    {
        // A graphic without an animation may have no control; that counts as not playing.
        const ombel::AnimationControl* control = stalactite->graphic->getAnimationControl();
        return control != nullptr && control->isPlaying();
    }

    /// Draws the stalactite directly; whether it drew and where.
    bool drawn(Stalactite* stalactite, kinra::Vector2<float>* position = nullptr)
    {
        // A draw is detected by the growth of the recorded list, so earlier records need not be
        // cleared. The position is written only when something was drawn.
        const std::size_t before = draws.size();
        stalactite->draw();
        if (draws.size() == before)
            return false;
        if (position != nullptr)
            *position = draws.back().position;
        return true;
    }

    PlayerScroll* hero = nullptr;
};

TEST_F(StalactiteTest, EachKindHasItsShapeTwiceAndItsGraphicInGroupFiveWithoutUserData)
{
    // Indexed by kind - 1; the boulder's entry is empty because it shows a plain picture.
    const char* animations[] = {"", "STALACTITE1", "STALACTITE2", "STALACTITE3"};
    for (int kind = 1; kind <= 4; ++kind)
    {
        Stalactite stalactite(kind, 290.f, 1000.f, 100.f, 0.f);
        EXPECT_EQ(stalactite.type, 0);
        ASSERT_EQ(stalactite.bodies.size(), 2u);
        for (const kinra::PhysicObject* body : stalactite.bodies)
        {
            EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::Stalactites) << kind;
            EXPECT_EQ(body->getUserData(), nullptr) << kind;
        }
        kinra::BoundingShape* shapes[2] = {nullptr, nullptr};
        stalactite.bodies[0]->getBoundingShapeTo(shapes[0]);
        stalactite.bodies[1]->getBoundingShapeTo(shapes[1]);
        // Different addresses show that each body has a shape of its own instead of sharing one.
        EXPECT_NE(shapes[0], shapes[1]) << "two copies";
        EXPECT_FALSE(falls(&stalactite));
        EXPECT_EQ(stalactite.bodies[1]->collisionCallback, &Stalactite::onStalactiteContact);
        EXPECT_EQ(stalactite.graphic->getAnimationName(), animations[kind - 1]) << kind;
        EXPECT_FALSE(playing(&stalactite)) << kind;
        // The start is the body's centre where the stalactite was placed.
        EXPECT_EQ(kinra::Vector2<float>(stalactite.startX, stalactite.startY), centre(&stalactite)) << kind;
        EXPECT_EQ(stalactite.bodies[1]->getPosition(), centre(&stalactite)) << kind;
    }
    // A kind outside 1 to 4 ends up as 4, so a wrong number still gives a usable stalactite.
    Stalactite odd(9, 290.f, 0.f, 0.f, 0.f);
    EXPECT_EQ(odd.kind, 4);
}

TEST_F(StalactiteTest, APointedStalactiteWaitsForTheHeroBeneathIt)
{
    // Offsets of the hero from the body's centre. The accepted cases bound the zone: dx from 0 up
    // to but not including 21 (20.9 triggers, 21 does not), dy above 0 and below 500 (499
    // triggers, 500 does not). The zone is one-sided: 10 to the left does not trigger.
    const struct
    {
        float dx;
        float dy;
        bool triggers;
    } cases[] = {
        {10.f, 300.f, true}, {-10.f, 300.f, false}, {21.f, 300.f, false},  {0.f, 300.f, true},
        {20.f, 300.f, true}, {20.9f, 300.f, true},  {10.f, 0.f, false},    {10.f, 500.f, false},
        {10.f, 499.f, true}, {10.f, 600.f, false},  {10.f, -300.f, false},
    };
    // No tick runs in this test, so the frame time that update() uses is set by hand.
    GameManager::getInstance()->frameTime = 0.025f;
    for (const auto& c : cases)
    {
        Stalactite stalactite(3, 290.f, 0.f, 0.f, 0.f);
        // Moving the body to a round centre makes the offsets exact: the first case puts the hero
        // at (1010, 700).
        stalactite.bodies[0]->setPosition(kinra::Vector2<float>(1000.f, 400.f), true);
        // The hero's coordinates are written directly while its body stays far away, so update()
        // is called alone, without a physics step.
        hero->x = 1000.f + c.dx;
        hero->y = 400.f + c.dy;
        stalactite.update();
        EXPECT_EQ(stalactite.triggered, c.triggers) << c.dx << ", " << c.dy;
    }
    Stalactite off(3, 290.f, 0.f, 0.f, 0.f);
    off.bodies[0]->setPosition(kinra::Vector2<float>(1000.f, 400.f), true);
    // The hero then stands at the offset of the first case, which triggers, so the inactive body
    // alone explains the different result.
    off.bodies[0]->setActive(false);
    hero->x = 1010.f;
    hero->y = 700.f;
    off.update();
    EXPECT_FALSE(off.triggered) << "a shattered stalactite";
}

TEST_F(StalactiteTest, TheBoulderShakesFallsRestsAndIsBackAtTheStartAtTwoPointSixSeconds)
{
    Stalactite* boulder = make(1, 350.f);
    const kinra::Vector2<float> start(boulder->startX, boulder->startY);
    const float dt = 0.025f;
    bool rested = false;
    bool restarted = false;
    // At 0.025 s a cycle takes about 104 frames, so 110 leave room for the restart.
    for (int frame = 0; frame < 110 && !restarted; ++frame)
    {
        // Timer and x are read before the tick because the frame's phase is chosen from the time
        // at its start.
        const float t = boulder->timer;
        const float x = centre(boulder).x;
        tick(dt);
        // Away from the interval edges, where the frame's sum of 0.025 s may fall on either side.
        const bool nearEdge = std::fabs(std::remainder(t, 0.1f)) < 0.005f;
        if (t < 1.f)
        {
            EXPECT_EQ(centre(boulder), start) << t;
            EXPECT_EQ(boulder->graphic->getRotation(), 0.f) << t;
        }
        else if (t <= 1.6f && !nearEdge)
        {
            // The shake moves 1 px a frame and changes direction every 0.1 s, left first. At t =
            // 1.05 the interval is 0 and the step is -1; at t = 1.125 it is 1 and the step is +1.
            const int interval = static_cast<int>((t - 1.f) / 0.1f);
            EXPECT_EQ(centre(boulder).x - x, interval % 2 == 0 ? -1.f : 1.f) << t;
        }
        else if (t > 1.6f && t < 1.7f)
        {
            // Between the shake and the fall the boulder hangs still for a tenth of a second.
            EXPECT_EQ(centre(boulder).x, x) << t;
        }
        if (!nearEdge && t < 2.6f)
        {
            // Gravity comes on at 1.7 s and goes off again once the boulder rests, hence the
            // second condition.
            EXPECT_EQ(falls(boulder), t >= 1.7f && boulder->restFrames == 0) << t;
        }
        rested = rested || boulder->restFrames > 0;
        if (t >= 2.6f)
        {
            restarted = true;
            // The restart must come in the first frame that starts at or after 2.6 s, not a frame
            // later.
            EXPECT_LT(t, 2.6f + dt);
            EXPECT_EQ(centre(boulder), start);
            EXPECT_EQ(boulder->baseAlpha, 255);
            EXPECT_EQ(boulder->restFrames, 0);
            // The timer goes back to zero and then takes this frame's time, so it reads dt and not
            // 0.
            EXPECT_EQ(boulder->timer, dt);
            EXPECT_EQ(boulder->graphic->getRotation(), 0.f);
        }
    }
    EXPECT_TRUE(rested);
    ASSERT_TRUE(restarted);
    // The restart frame is checked through baseAlpha; the graphic's own alpha is checked one frame
    // later.
    tick(dt);
    EXPECT_EQ(alpha(boulder), 255);
}

TEST_F(StalactiteTest, AFallEndsItsDistanceBelowItsStartWhateverTheFrames)
{
    // The distance fallen once it is over (a boulder resting, a pointed one shattered), against its fall: a frame that
    // passes the limit is put back on it, so the rest lies where the level's ground is. A pointed kind falls as far
    // again as its point lies above its picture's bottom row, its point ending where the longest kind's does.
    const float frameTimes[] = {0.025f, 0.017f, 0.04f};
    float worst = 0.f;
    for (const float dt : frameTimes)
        for (int kind = 1; kind <= 4; ++kind)
            for (const float fall : {290.f, 350.f, 355.f, 540.f})
            {
                Stalactite* stalactite = make(kind, fall, 1000.f * static_cast<float>(kind), 100.f);
                // Set by hand because the hero is too far away to trigger the pointed kinds.
                stalactite->triggered = true;
                // The two families end differently: the boulder starts counting rest frames, a
                // pointed one switches its body off.
                const auto over = [stalactite]()
                { return stalactite->kind == 1 ? stalactite->restFrames > 0 : !stalactite->bodies[0]->isActive(); };
                for (int frame = 0; frame < 400 && !over(); ++frame)
                    tick(dt);
                ASSERT_TRUE(over()) << kind << " " << fall;
                // The table of pointed kinds starts at kind 2, hence kind - 2. The boulder has no
                // point and gets no extra distance.
                const float further = kind == 1 ? 0.f
                                                : levelnumbers::stalactites::PointedPicture.y -
                                                      levelnumbers::stalactites::PointedKinds[kind - 2].points[2].y;
                worst = std::max(worst, std::fabs(centre(stalactite).y - stalactite->startY - fall - further));
                // The stalactite was added last, so pop_back() removes exactly this one before it
                // is deleted; TearDown would otherwise delete it a second time.
                GameManager::getInstance()->objects.pop_back();
                delete stalactite;
            }
    EXPECT_LE(worst, 0.01f) << "px past or short of the fall's end";
}

TEST_F(StalactiteTest, ThePausedGameFreezesTheBoulder)
{
    Stalactite* boulder = make(1, 350.f);
    // 76 frames of 0.025 s make 1.9 s: 0.2 s into the fall, about 106 px at this gravity, so well
    // short of the 350 px limit and still moving.
    for (int frame = 0; frame < 76; ++frame)
        tick(0.025f);
    ASSERT_TRUE(falls(boulder));
    GameManager::getInstance()->paused = 1;
    // The physics step of the first paused frame still takes the last running frame's time.
    tick(0.025f);
    const float timer = boulder->timer;
    const kinra::Vector2<float> where = centre(boulder);
    for (int frame = 0; frame < 10; ++frame)
        tick(0.025f);
    EXPECT_EQ(boulder->timer, timer);
    EXPECT_EQ(centre(boulder), where);
}

TEST_F(StalactiteTest, UnevenFramesLeaveNoTiltFromCycleToCycle)
{
    Stalactite* boulder = make(1, 350.f);
    // Uneven times give the opposite halves of the shake different numbers of frames, so their
    // turns do not cancel out.
    const float frames[] = {0.03f, 0.017f, 0.041f, 0.022f, 0.026f};
    int restarts = 0;
    bool tiltLeft = false;
    // These frames average 0.0272 s, about 96 to a cycle, so six restarts need fewer than 600
    // frames; 2000 only stops a boulder that never restarts.
    for (int frame = 0; restarts < 6 && frame < 2000; ++frame)
    {
        const float t = boulder->timer;
        const float tilt = boulder->graphic->getRotation();
        tick(frames[frame % 5]);
        if (t >= 2.6f)
        {
            ++restarts;
            // Remembers whether a tilt was there to be removed. Without it the test would also
            // pass if the boulder never tilted.
            tiltLeft = tiltLeft || tilt != 0.f;
            EXPECT_EQ(boulder->graphic->getRotation(), 0.f) << "cycle " << restarts;
        }
    }
    EXPECT_EQ(restarts, 6);
    EXPECT_TRUE(tiltLeft) << "these frames leave a tilt after the shake";
}

TEST_F(StalactiteTest, WithNoFallDistanceTheBoulderRestsAndFadesFromTheFirstFrame)
{
    Stalactite* boulder = make(1, 0.f);
    const kinra::Vector2<float> start = centre(boulder);
    // 100 frames are 2.5 s, short of the restart at 2.6 s, so the fade is seen to its end without
    // a new cycle.
    for (int frame = 1; frame <= 100; ++frame)
    {
        tick(0.025f);
        // Alpha drops by 7 a frame after the first: 255 - 7 * 36 = 3 at frame 37. The next step
        // would give -4, so from frame 38 it is held at 0.
        const int expected = frame <= 37 ? 255 - 7 * (frame - 1) : 0;
        ASSERT_EQ(alpha(boulder), expected) << "frame " << frame;
        ASSERT_EQ(centre(boulder).y, start.y) << "frame " << frame;
    }
}

TEST_F(StalactiteTest, APointedStalactiteFallsAfterAQuarterSecondShattersAndVanishes)
{
    for (int kind = 2; kind <= 4; ++kind)
    {
        Stalactite* stalactite = make(kind, 290.f, 1000.f * static_cast<float>(kind), 100.f);
        for (int frame = 0; frame < 5; ++frame)
            tick(0.025f);
        // The timer does not run before the trigger, so waiting does not shorten the quarter
        // second of delay.
        EXPECT_EQ(stalactite->timer, 0.f) << kind;
        stalactite->triggered = true;
        bool shattered = false;
        // 60 frames are 1.5 s, enough to pass both the shatter and the vanishing at 1 s.
        for (int frame = 0; frame < 60; ++frame)
        {
            tick(0.025f);
            const float t = stalactite->timer;
            if (std::fabs(t - 0.25f) > 0.005f)
            {
                // Here t is read after the tick. Gravity stays enabled on the shattered body, so
                // the same condition holds through the last frame.
                EXPECT_EQ(falls(stalactite), t >= 0.25f) << kind << " at " << t;
            }
            // The limit is read from the object because a pointed kind may fall further than the
            // 290 it was given.
            const bool bottom = centre(stalactite).y - stalactite->startY >= stalactite->fallLimit;
            if (!shattered && bottom)
            {
                shattered = true;
                EXPECT_FALSE(stalactite->bodies[0]->isActive()) << kind;
                EXPECT_FALSE(stalactite->bodies[1]->isActive()) << kind;
                // Checked in the shatter frame itself, since the animation may have ended by a
                // later one.
                EXPECT_TRUE(playing(stalactite)) << kind;
            }
            if (!shattered)
            {
                EXPECT_TRUE(stalactite->bodies[0]->isActive()) << kind;
                EXPECT_FALSE(playing(stalactite)) << kind;
            }
            // The timer keeps running after the shatter, and drawing stops once it passes 1 s,
            // whatever the animation does.
            EXPECT_EQ(drawn(stalactite), stalactite->timer <= 1.f) << kind << " at " << stalactite->timer;
        }
        EXPECT_TRUE(shattered) << kind;
        EXPECT_GT(stalactite->timer, 1.f);
    }
}

TEST_F(StalactiteTest, TheGraphicIsDrawnCentredOnTheBodyPlusTheKindsOffset)
{
    GameManager::getInstance()->frameTime = 0.025f;
    const struct
    {
        // The expected shift is the kind's own offset less half the picture: (-5, 5) for kind 1,
        // (60, 20) for kinds 2 and 4.
        int kind;
        kinra::Vector2<float> offset;
    } cases[] = {{1, {25.f - 30.f, 25.f - 20.f}}, {2, {100.f - 40.f, 170.f - 150.f}}, {4, {60.f, 20.f}}};
    for (const auto& c : cases)
    {
        Stalactite stalactite(c.kind, 290.f, 500.f, 300.f, 0.f);
        stalactite.update();
        kinra::Vector2<float> position;
        ASSERT_TRUE(drawn(&stalactite, &position)) << c.kind;
        EXPECT_EQ(position, centre(&stalactite) + c.offset) << c.kind;
    }
}

TEST_F(StalactiteTest, TheSensorHurtsTheHeroOnce)
{
    // Without gravity the boulder stays over the hero even after 1.7 s, so contact lasts for the
    // whole test.
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    hero->body->setPosition(kinra::Vector2<float>(400.f, 180.f), true);
    Stalactite* boulder = make(1, 350.f, 370.f, 160.f);
    for (int frame = 0; frame < 3; ++frame)
        tick(0.025f);
    EXPECT_EQ(hero->health, 2);
    EXPECT_FALSE(boulder->bodies[1]->isActive());
    // Two more seconds take the hero past its invulnerability, so the unchanged health comes from
    // the spent sensor and not from protection.
    for (int frame = 0; frame < 8; ++frame)
        tick(0.25f);
    EXPECT_GT(hero->invulnerabilityTimer, 1.f);
    EXPECT_EQ(hero->health, 2) << "touching it again costs nothing";
}

TEST_F(StalactiteTest, OnlyTheHerosBodySpendsTheSensor)
{
    Stalactite stalactite(3, 290.f, 1000.f, 100.f, 0.f);
    kinra::PhysicObject* sensor = stalactite.bodies[1];

    Arrow arrow(1000.f, 100.f, 0.f, kinra::Vector2<float>(1.f, 0.f), PhysicsGroup::PlayerArrows);
    // The callback is called directly, so the outcome depends on the body passed in and not on
    // where things stand.
    Stalactite::onStalactiteContact(sensor, arrow.bodies[0]);
    EXPECT_EQ(hero->health, 3);
    EXPECT_TRUE(sensor->isActive()) << "a player arrow passes";

    hero->invulnerabilityTimer = 0.5f;
    Stalactite::onStalactiteContact(sensor, hero->body);
    EXPECT_EQ(hero->health, 3);
    EXPECT_FALSE(sensor->isActive()) << "a hit during invulnerability still spends it";

    // The previous contact switched the sensor off, so it is armed again before the hit that costs
    // health.
    sensor->setActive(true);
    hero->invulnerabilityTimer = 2.f;
    Stalactite::onStalactiteContact(sensor, hero->body);
    EXPECT_EQ(hero->health, 2);
}

TEST_F(StalactiteTest, AnotherKindOfPlayerIsNotHurt)
{
    Stalactite stalactite(3, 290.f, 1000.f, 100.f, 0.f);
    switchPlayerKind(GROUP_TOP_VIEW);
    // The player is fetched again after the switch; hero still points to the earlier one.
    Player* player = currentPlayer();
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(10.f, 10.f));
    // The body carries the player's group, so it is the kind of player, not the group, that
    // prevents the damage.
    body->setPhysicGroupId(PhysicsGroup::PlayerBody);
    Stalactite::onStalactiteContact(stalactite.bodies[1], body);
    EXPECT_EQ(player->health, 3);
    // No entity owns this body, so the test releases it.
    releaseBody(body);
}

} // namespace

// The sensor that hurts lies on the body after every update, through whole cycles of every kind at uneven frames: the
// update's own moves (the shake, the stop at the fall's end, the boulder back at its start) carry it along.
TEST_F(StalactiteTest, TheSensorStaysOnTheBodyAfterEveryUpdate)
{
    const float frames[] = {1.f / 60.f, 0.025f, 0.017f, 0.04f};
    float worst = 0.f;
    int worstKind = 0;
    for (int kind = 1; kind <= 4; ++kind)
    {
        // Earlier kinds stay in the list and keep running, so each gets its own place 1000 px from
        // the next.
        Stalactite* stalactite = make(kind, 350.f, 1000.f * static_cast<float>(kind), 100.f);
        stalactite->triggered = true;
        // Four frames take about 0.099 s, so 400 last nearly 10 s: more than three boulder cycles,
        // and long past the shatter of a pointed kind.
        for (int frame = 0; frame < 400; ++frame)
        {
            tick(frames[frame % 4]);
            const float apart = (stalactite->bodies[1]->getPosition() - centre(stalactite)).getLength();
            // Keeping the largest gap and its kind gives one message at the end instead of one for
            // each bad frame.
            if (apart > worst)
            {
                worst = apart;
                worstKind = kind;
            }
        }
    }
    EXPECT_LE(worst, 0.01f) << "px between the sensor and the body (kind " << worstKind << ")";
}
