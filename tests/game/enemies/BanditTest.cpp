/*
 * Tests the walking bandit, which draws its sword near the player, walks up, strikes in reach,
 * sheathes and rests far away, and jumps when grounded and blocked. The fixture lands a bandit
 * beside the hero and then lists it so that ticks update it; a test may also pin it at a fixed
 * distance and feed it contacts by hand. Expected frame numbers come from adding the frame time
 * until a timer passes its limit. Pinning is shared fixture state, so it must be cleared before a
 * pinned bandit is deleted in mid-test.
 */
#include "game/enemies/Bandit.h"
#include "Core/DataManager.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Rectangle.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// In the order of Bandit::assetFiles, which the asset test compares index by index; SetUp
// registers the same five.
const char* const AnimationNames[] = {"Bandit_Marche", "Bandit_Marche_Arme", "Bandit_Engage", "Bandit_Desengage",
                                      "Bandit_Attaque"};
const char* const Walk = "Bandit_Marche_Arme";
const char* const Strike = "Bandit_Attaque";
const char* const Sheathe = "Bandit_Desengage";
// Shown both while the bandit rests far away and while it draws its sword on coming back.
const char* const Rest = "Bandit_Engage";

/// Bandits on the scroll world's floor with the hero standing at x 1000.
class BanditTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // Runs before any bandit is made, as a new one already shows an animation. The call is
        // virtual, so a derived fixture chooses the pictures.
        for (const char* name : AnimationNames)
            registerPicture(name);
        place(Spot::Floor);
        // Runs ahead of the update, so the bandit decides on the pinned distance and on contacts
        // fed in the same frame.
        beforeUpdate = [this]()
        {
            if (pinned != nullptr)
                pin(pinned, pinnedDx);
            if (pinned != nullptr && touching)
            {
                // The sensors carry the bandit as user data, so the callbacks can reach it with no
                // other body given.
                Bandit::onBanditGroundSensorContact(pinned->bodies[Bandit::GroundSensor], nullptr);
                Bandit::onBanditWallSensorContact(pinned->bodies[Bandit::LeftWallSensor], nullptr);
            }
        };
    }

    void TearDown() override
    {
        // The characters go before the base class takes down its part, the reverse of SetUp.
        testsupport::deleteCharacters();
        ScrollWorld::TearDown();
    }

    // Read from the body on each call, because this fixture does not hold the hero in place.
    float heroX() const { return hero->body->getPosition().x; }

    /// A bandit landed on the floor dx right of the hero (not updated meanwhile), then put in the characters list.
    Bandit* make(float dx)
    {
        auto* bandit = new Bandit();
        // The constructor leaves the body at (700, -200); this moves it near the floor, so the
        // short run is enough to land it.
        bandit->bodies.front()->setPosition(kinra::Vector2<float>(heroX() + dx, 900.f), true);
        // 12 frames of 0.0625 s are 0.75 s of falling. The bandit is not in the list yet, so its
        // timers and first strike are still untouched when a test starts.
        run({}, 12, 0.0625f);
        GameManager::getInstance()->characters.push_back(bandit);
        return bandit;
    }

    /// Keeps the bandit's body dx right of the hero, without horizontal speed.
    void pin(Bandit* bandit, float dx)
    {
        kinra::PhysicObject* body = bandit->bodies.front();
        body->setPosition(kinra::Vector2<float>(heroX() + dx, body->getPosition().y), true);
        // Vertical speed is kept, so a pinned bandit still falls and its jumps can still be read
        // from its velocity.
        body->setLinearVelocity(kinra::Vector2<float>(0.f, body->getLinearVelocity().y));
    }

    static bool playing(const Bandit* bandit)
    {
        const ombel::AnimationControl* control = bandit->graphic->getAnimationControl();
        // A sprite without an animation control counts as not playing.
        return control != nullptr && control->isPlaying();
    }

    /// Registers the animation name the bandits show.
    virtual void registerPicture(const char* name) { testsupport::registerFakeAnimation(name, 8, 100.f, 160, 160); }

    /// Pinned each frame before its update, and fed ground and wall contacts when touching.
    Bandit* pinned = nullptr;
    float pinnedDx = 0.f;
    bool touching = false;
};

/// The bandits showing the generated pictures' sizes.
class BanditPictureTest : public BanditTest
{
protected:
    void registerPicture(const char* name) override
    {
        testsupport::registerGenerated(*testsupport::generatedRow(name));
    }
};

TEST_F(BanditTest, ItLoadsItsFiveAnimationFilesAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = Bandit::assetFiles();
    // Stops the test on a wrong count, since the loop indexes the five names by the file's place.
    ASSERT_EQ(files.size(), 5u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), AnimationNames[i]) << files[i];
    }
}

TEST_F(BanditTest, ItIsMadeWithItsFieldsAndFiveBodies)
{
    Bandit bandit;
    EXPECT_EQ(bandit.type, EntityType::Enemy);
    EXPECT_TRUE(bandit.alive);
    EXPECT_EQ(bandit.health, 1);
    // Already past the 0.6 s between strikes, so the first step in reach strikes without waiting.
    EXPECT_EQ(bandit.strikeTimer, 0.7f);
    EXPECT_FALSE(bandit.attacking);
    EXPECT_FALSE(bandit.struck);
    // hurtSensor is a second pointer to a body in the list, not a sixth body.
    EXPECT_EQ(bandit.hurtSensor, bandit.bodies[Bandit::HurtSensor]);
    EXPECT_FALSE(bandit.onGround);
    EXPECT_FALSE(bandit.blocked);
    EXPECT_FALSE(bandit.facing);
    EXPECT_EQ(bandit.jumpTimer, 0.f);
    EXPECT_EQ(bandit.engageTimer, 0.f);
    EXPECT_EQ(bandit.disengageTimer, 0.f);
    EXPECT_TRUE(bandit.frozen);
    EXPECT_EQ(bandit.graphic->getAnimationName(), Walk);

    struct Body
    {
        int group;
        kinra::PhysicObject::CollisionCallback callback;
        bool carriesBandit;
        bool active;
        kinra::Vector2<float> size;
    };
    // In the order of the bodies list. The hurt sensor alone starts inactive and does not carry
    // the bandit, while the terrain sensors need it as user data for their callbacks.
    const Body expected[] = {
        {PhysicsGroup::EnemyBodies, nullptr, true, true, {45.f, 135.f}},
        {PhysicsGroup::EnemyHurtSensors, &EnemyKit::onEnemyHurtSensorContact, false, false, {135.f, 10.f}},
        {PhysicsGroup::EnemyTerrainSensors, &Bandit::onBanditGroundSensorContact, true, true, {20.f, 5.f}},
        {PhysicsGroup::EnemyTerrainSensors, &Bandit::onBanditWallSensorContact, true, true, {20.f, 10.f}},
        {PhysicsGroup::EnemyTerrainSensors, &Bandit::onBanditWallSensorContact, true, true, {20.f, 10.f}},
    };
    ASSERT_EQ(bandit.bodies.size(), 5u);
    EXPECT_NE(dynamic_cast<kinra::DynamicObject*>(bandit.bodies[0]), nullptr);
    EXPECT_TRUE(static_cast<kinra::DynamicObject*>(bandit.bodies[0])->gravityEnabled);
    EXPECT_EQ(bandit.bodies[0]->getPosition(), kinra::Vector2<float>(700.f, -200.f));
    for (std::size_t i = 0; i < 5; ++i)
    {
        const kinra::PhysicObject* body = bandit.bodies[i];
        EXPECT_EQ(body->isSensor(), i > 0) << i;
        EXPECT_EQ(body->getPhysicGroupId(), expected[i].group) << i;
        EXPECT_EQ(body->collisionCallback, expected[i].callback) << i;
        EXPECT_EQ(body->getUserData() == &bandit, expected[i].carriesBandit) << i;
        EXPECT_EQ(body->isActive(), expected[i].active) << i;
        EXPECT_EQ(testsupport::boundingSize(body), expected[i].size) << i;
    }
}

TEST_F(BanditTest, ItEngagesStrictlyWithin400AndStrikesStrictlyWithin200)
{
    // Both limits are strict on either side: 399.75 engages and 400 sheathes, 199.75 strikes and
    // 200 does not. Quarters are exact in float, so the edge cases are not blurred by rounding.
    struct Case
    {
        float dx;
        bool engaged;
        bool inReach;
    };
    const Case cases[] = {
        {400.f, false, false}, {-400.f, false, false}, {399.75f, true, false}, {-399.75f, true, false},
        {200.f, true, false},  {-200.f, true, false},  {199.75f, true, true},  {-199.75f, true, true},
        {0.f, true, true},     {1000.f, false, false},
    };
    // Set by hand because update is called directly below, without a tick. No physics step runs
    // either, so the bandit stays at the exact distance given.
    GameManager::getInstance()->frameTime = 0.0625f;
    hero->body->setPosition(kinra::Vector2<float>(1000.f, 932.f), true);
    for (const Case& c : cases)
    {
        Bandit bandit;
        bandit.bodies.front()->setPosition(kinra::Vector2<float>(1000.f + c.dx, 932.f), true);
        bandit.update();
        EXPECT_EQ(bandit.attacking, c.inReach) << c.dx;
        EXPECT_EQ(bandit.hurtSensor->isActive(), c.inReach) << c.dx;
        // Reach is asked first because a bandit in reach is engaged as well. An engaged one out of
        // reach keeps the walking animation it was made with.
        EXPECT_EQ(bandit.graphic->getAnimationName(), c.inReach ? Strike : c.engaged ? Walk : Sheathe) << c.dx;
    }
}

TEST_F(BanditTest, ItTurnsTowardThePlayerAndCarriesItsSensorsWithItsBody)
{
    struct Case
    {
        float dx;
        bool flipped;
    };
    // The unflipped art faces right; the hurt sensor is 60 in front.
    const Case cases[] = {{150.f, true}, {-150.f, false}, {300.f, true}, {-300.f, false}};
    for (const Case& c : cases)
    {
        Bandit* bandit = make(c.dx);
        tick(0.0625f);
        EXPECT_EQ(bandit->graphic->isFlipX(), c.flipped) << c.dx;
        EXPECT_EQ(bandit->facing, c.flipped) << c.dx;
        const kinra::Vector2<float> centre = bandit->bodies[Bandit::MainBody]->getPosition();
        // Offsets from the body's centre for bodies 1 to 4: hurt, ground, left wall, right wall.
        // The ground sensor sits at 67.5, half the body's height of 135. A wall sensor reaches
        // 25.2 + 10 = 35.2 sideways, 12.7 past the body's side at 22.5.
        const kinra::Vector2<float> places[] = {
            {c.flipped ? -60.f : 60.f, 0.f}, {0.f, 67.5f}, {-25.2f, 50.f}, {25.2f, 50.f}};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(bandit->bodies[i + 1]->getPosition(), centre + places[i]) << c.dx << " " << i;
        // The bandit's own position is kept 30 above the body's centre, not on it.
        EXPECT_EQ(kinra::Vector2<float>(bandit->x, bandit->y), centre + kinra::Vector2<float>(0.f, -30.f));
        EXPECT_EQ(bandit->z, 0.f);
        GameManager::getInstance()->characters.clear();
        delete bandit;
    }
}

TEST_F(BanditTest, TheHurtSensorIsOnOneFrameEvery0Point6SecondsAndTheHeroLosesAtMostOneHealthASecond)
{
    struct Case
    {
        float dt;
        /// Frames from one strike to the next: the first frame whose timer passes 0.6 s.
        int period;
    };
    // Nine frames of 0.0625 s give 0.5625 s and ten give 0.625 s, the first sum past 0.6; with
    // 0.125 s five frames reach the same 0.625 s.
    const Case cases[] = {{0.0625f, 10}, {0.125f, 5}};
    for (const Case& c : cases)
    {
        // Three health less the two expected losses leaves 1, so the hero is still alive at the
        // end.
        hero->health = 3;
        hero->invulnerabilityTimer = 2.f;
        // At 100 the hero is in reach of the sensor: it is 135 wide and centred 60 in front, so it
        // spans from 7.5 behind the bandit's centre to 127.5 ahead.
        Bandit* bandit = make(100.f);
        std::vector<int> strikes;
        std::vector<int> losses;
        int health = hero->health;
        // The bound is inclusive so that the fourth strike, on frame 3 x period, is seen.
        for (int frame = 0; frame <= 3 * c.period; ++frame)
        {
            tick(c.dt);
            if (bandit->hurtSensor->isActive())
                strikes.push_back(frame);
            if (hero->health != health)
                losses.push_back(frame);
            health = hero->health;
        }
        // Hurt in the physics step after the strike; the second strike comes within the second of invulnerability.
        EXPECT_EQ(strikes, (std::vector<int>{0, c.period, 2 * c.period, 3 * c.period})) << c.dt;
        // With 0.0625 s frames the strikes come on 0, 10, 20 and 30. The one on 0 hurts on frame
        // 1, the one on 10 falls within the second of invulnerability, and the one on 20 hurts on
        // 21.
        EXPECT_EQ(losses, (std::vector<int>{1, 2 * c.period + 1})) << c.dt;
        EXPECT_EQ(hero->health, 1);
        GameManager::getInstance()->characters.clear();
        delete bandit;
    }
}

// The bandit walks in by itself here, unpinned. The distances on both sides of the crossing show
// that the strike comes neither before 200 nor a frame late.
TEST_F(BanditTest, AWalkingBanditStrikesOnItsFirstFrameInReach)
{
    Bandit* bandit = make(300.f);
    int firstInReach = -1;
    float previousDx = 300.f;
    // The cap of 200 frames, 12.5 s, ends the loop if the bandit never arrives.
    for (int frame = 0; frame < 200 && firstInReach < 0; ++frame)
    {
        tick(0.0625f);
        const float dx = bandit->bodies.front()->getPosition().x - heroX();
        if (bandit->attacking)
        {
            firstInReach = frame;
            EXPECT_LT(dx, 200.f);
            EXPECT_GE(previousDx, 200.f);
            EXPECT_TRUE(bandit->hurtSensor->isActive());
        }
        else
        {
            EXPECT_FALSE(bandit->hurtSensor->isActive()) << frame;
        }
        previousDx = dx;
    }
    // Also fails when the bandit never got in reach, as firstInReach is then still -1.
    EXPECT_GT(firstInReach, 4) << "it walks only once the sword is drawn";
}

// Resting alone does not release the animations: the bandit is still frozen in the resting phase
// and is released when the player comes back within 400.
TEST_F(BanditTest, ItsAnimationsStayStoppedUntilItHasRestedOnce)
{
    struct Phase
    {
        int frames;
        float dx;
        const char* animation;
        bool playing;
        bool frozen;
    };
    // 0.0625 s frames: the sword is drawn and sheathed in 5 frames (0.3125 s > 0.28 s).
    const Phase phases[] = {
        {10, 300.f, Walk, false, true},  {5, 100.f, Strike, false, true}, {4, 600.f, Sheathe, false, true},
        {6, 600.f, Rest, false, true},   {2, 300.f, Rest, true, false},   {8, 300.f, Walk, true, false},
        {5, 100.f, Strike, true, false},
    };
    Bandit* bandit = make(300.f);
    pinned = bandit;
    for (const Phase& phase : phases)
    {
        pinnedDx = phase.dx;
        for (int frame = 0; frame < phase.frames; ++frame)
        {
            // Remembers which sprite was shown, to tell one made in this tick from one that was
            // there before. The pointer is compared, never followed.
            const ombel::Sprite* before = bandit->graphic;
            tick(0.0625f);
            // A new sprite plays in the frame it is made; the next update stops it again while frozen.
            EXPECT_FALSE(bandit->frozen && bandit->graphic == before && playing(bandit)) << phase.dx << " " << frame;
        }
        EXPECT_EQ(bandit->graphic->getAnimationName(), phase.animation) << phase.dx;
        EXPECT_EQ(playing(bandit), phase.playing) << phase.dx << " " << phase.animation;
        EXPECT_EQ(bandit->frozen, phase.frozen) << phase.dx << " " << phase.animation;
    }
}

TEST_F(BanditTest, ItJumpsAStepAtMostEvery0Point7Seconds)
{
    struct Case
    {
        float dt;
        /// Frames from one jump to the next: the first whose jump timer is at least 0.7 s.
        int period;
    };
    // Eleven frames of 0.0625 s give 0.6875 s, still short of 0.7, and twelve give 0.75 s; with
    // 0.125 s six frames reach the same 0.75 s.
    const Case cases[] = {{0.0625f, 12}, {0.125f, 6}};
    const kinra::Vector2<float> jump(0.f, -1800.f);
    for (const Case& c : cases)
    {
        Bandit* bandit = make(300.f);
        pinned = bandit;
        pinnedDx = 300.f;
        // Contacts are fed on each frame, so the jump timer is what spaces the jumps.
        touching = true;
        std::vector<int> jumps;
        for (int frame = 0; frame <= 3 * c.period; ++frame)
        {
            tick(c.dt);
            // A jump is known by its exact velocity, read in the frame that sets it; gravity
            // changes it afterwards, so one jump is not counted twice.
            if (bandit->bodies.front()->getLinearVelocity() == jump)
            {
                jumps.push_back(frame);
                // The timer restarts from zero and then gains this frame's time, so it reads one
                // frame time rather than 0.
                EXPECT_EQ(bandit->jumpTimer, c.dt);
                // The jump uses up both contacts; they have to be felt again before the next one.
                EXPECT_FALSE(bandit->onGround);
                EXPECT_FALSE(bandit->blocked);
            }
        }
        EXPECT_EQ(jumps, (std::vector<int>{c.period, 2 * c.period, 3 * c.period})) << c.dt;
        // Unpinned before the bandit is deleted, because beforeUpdate also runs while make lands
        // the next one.
        pinned = nullptr;
        GameManager::getInstance()->characters.clear();
        delete bandit;
    }
}

TEST_F(BanditTest, ARestingBanditNeverJumpsAndKeepsItsContactsUntilItMayJump)
{
    const kinra::Vector2<float> jump(0.f, -1800.f);
    Bandit* bandit = make(600.f);
    pinned = bandit;
    pinnedDx = 600.f;
    touching = true;
    // 30 frames are 1.875 s, enough to sheathe, rest and pass the jump timer's 0.7 s with both
    // contacts fed.
    for (int frame = 0; frame < 30; ++frame)
    {
        tick(0.0625f);
        EXPECT_FALSE(bandit->bodies.front()->getLinearVelocity() == jump) << frame;
    }
    ASSERT_EQ(bandit->graphic->getAnimationName(), Rest);
    EXPECT_TRUE(bandit->onGround);
    EXPECT_TRUE(bandit->blocked);
    // Back within 400: drawing the sword shows the resting animation for 0.28 s, then it walks and jumps at once.
    touching = false;
    pinnedDx = 300.f;
    std::vector<int> jumps;
    for (int frame = 0; frame < 8; ++frame)
    {
        tick(0.0625f);
        if (bandit->bodies.front()->getLinearVelocity() == jump)
            jumps.push_back(frame);
    }
    // Frame 4 is the fifth, where the draw reaches 0.3125 s and passes 0.28. The braces make a
    // list of one element with value 4, not four elements.
    EXPECT_EQ(jumps, std::vector<int>{4});
}

TEST_F(BanditTest, ItsTerrainSensorsFeelTheFloorAndTheWall)
{
    struct Case
    {
        /// The body's centre x: 124 puts the left wall sensor into the wall (x 0 to 100).
        float x;
        bool blocked;
    };
    // At 124 the left wall sensor is centred on 98.8 and spans 88.8 to 108.8, overlapping the
    // wall, while the body's own side at 101.5 stays clear of it. At 500 the sensor starts at
    // 464.8, far from the wall.
    const Case cases[] = {{124.f, true}, {500.f, false}};
    for (const Case& c : cases)
    {
        // make takes a distance from the hero, so the wanted x is converted; both places are more
        // than 400 from him.
        Bandit* bandit = make(c.x - heroX());
        // Far from the hero it sheathes and rests; the flags gather once the jump timer passed 0.7 s.
        for (int frame = 0; frame < 20; ++frame)
            tick(0.0625f);
        EXPECT_EQ(bandit->graphic->getAnimationName(), Rest) << c.x;
        EXPECT_TRUE(bandit->onGround) << c.x;
        EXPECT_EQ(bandit->blocked, c.blocked) << c.x;
        GameManager::getInstance()->characters.clear();
        delete bandit;
    }
}

TEST_F(BanditTest, TheJumpTimerStandsStillFromAStrikeUntilTheNextAttackStepInReach)
{
    struct Step
    {
        int frames;
        float dx;
        bool jumpTimerRuns;
        bool strikeTimerRuns;
    };
    // An update has a decision step, which runs the jump timer unless a strike is pending, and
    // then an attack step, which in reach runs the strike timer and clears the strike. The four
    // frames back in reach add 0.25 s, too little for a second strike.
    const Step steps[] = {
        // The strike: the timer ran in the decision step before it.
        {1, 100.f, true, true},
        // Out of reach right after: both timers stand still.
        {1, 300.f, false, false},
        {8, 300.f, false, false},
        // The first attack step in reach clears the strike after the decision step.
        {1, 100.f, false, true},
        {3, 100.f, true, true},
    };
    Bandit* bandit = make(100.f);
    pinned = bandit;
    for (const Step& step : steps)
    {
        pinnedDx = step.dx;
        for (int frame = 0; frame < step.frames; ++frame)
        {
            // Both timers are read around a single tick and tested for change, so a reset counts
            // as running just as an advance does.
            const float jumpTimer = bandit->jumpTimer;
            const float strikeTimer = bandit->strikeTimer;
            tick(0.0625f);
            EXPECT_EQ(bandit->jumpTimer != jumpTimer, step.jumpTimerRuns) << step.dx << " " << frame;
            EXPECT_EQ(bandit->strikeTimer != strikeTimer, step.strikeTimerRuns) << step.dx << " " << frame;
        }
    }
}

TEST_F(BanditTest, WhileTheInputIsLockedItsTimersAndSensorsStandStillButItsBodyFallsAndLands)
{
    Bandit* bandit = make(100.f);
    for (int frame = 0; frame < 3; ++frame)
        tick(0.0625f);
    const kinra::Vector2<float> landed = bandit->bodies.front()->getPosition();
    // Lifts the body alone; the sensors stay where the last update put them, since it is the
    // update that carries them along.
    bandit->bodies.front()->setPosition(landed + kinra::Vector2<float>(0.f, -200.f), true);
    GameManager::getInstance()->inputLock = 1;
    // Taken after the lock is set and before the next tick, so any change found later happened
    // under the lock.
    const float timers[] = {bandit->strikeTimer, bandit->jumpTimer, bandit->engageTimer, bandit->disengageTimer};
    std::vector<kinra::Vector2<float>> sensors;
    for (std::size_t i = 1; i < bandit->bodies.size(); ++i)
        sensors.push_back(bandit->bodies[i]->getPosition());
    float lowest = bandit->bodies.front()->getPosition().y;
    for (int frame = 0; frame < 20; ++frame)
    {
        tick(0.0625f);
        // y grows downward, so the largest y is the lowest point. Tracking it shows a body that
        // sank through the floor on the way, which the final position alone could miss.
        lowest = std::max(lowest, bandit->bodies.front()->getPosition().y);
    }
    const float now[] = {bandit->strikeTimer, bandit->jumpTimer, bandit->engageTimer, bandit->disengageTimer};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(now[i], timers[i]) << i;
    for (std::size_t i = 1; i < bandit->bodies.size(); ++i)
        EXPECT_EQ(bandit->bodies[i]->getPosition(), sensors[i - 1]) << i;
    EXPECT_NEAR(lowest, landed.y, 1.f) << "it fell back onto the floor, not through it";
    EXPECT_NEAR(bandit->bodies.front()->getPosition().y, landed.y, 1.f);
}

} // namespace

// What hurts the hero is what he sees: on each strike's frame, facing either way, its strike sensor lies under every
// frame of the strike's picture, as generated, within 3 px on every side.
TEST_F(BanditPictureTest, ItsStrikeSensorLiesUnderItsStrike)
{
    for (const float dx : {100.f, -100.f})
    {
        SCOPED_TRACE(dx > 0.f ? "facing left" : "facing right");
        // Removes the first direction's bandit before the second is made, so one bandit at a time
        // is in play.
        testsupport::deleteCharacters();
        Bandit* bandit = make(dx);
        int judged = 0;
        // 24 frames of 0.0625 s hold three strikes, on frames 0, 10 and 20.
        for (int frame = 0; frame < 24; ++frame)
        {
            tick(0.0625f);
            if (!bandit->hurtSensor->isActive())
                continue;
            ASSERT_EQ(bandit->graphic->getAnimationName(), "Bandit_Attaque");
            const testsupport::WorldBox sensor = testsupport::bodyBoxOf(*bandit->hurtSensor);
            const std::vector<testsupport::Ink> inks =
                testsupport::inkOfFrames(*testsupport::generatedRow("Bandit_Attaque"));
            // The sensor is on for one frame, but all frames of the picture are held against it,
            // not just the one showing then.
            for (std::size_t i = 0; i < inks.size(); ++i)
                EXPECT_LE(testsupport::beyondBox(sensor, testsupport::worldBoxOf(*bandit->graphic, inks[i])), 3.f)
                    << "frame " << i;
            ++judged;
        }
        // Without this the test would pass unjudged if the sensor never came on.
        EXPECT_GT(judged, 0);
    }
}
