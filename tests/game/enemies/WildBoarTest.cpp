/*
 * Follows a boar through pacing, aiming, running, being stunned and dying, and checks how its
 * snout hurts the hero. The hero's x decides between pacing and charging; after the aim the boar
 * runs until its body has a contact, which stuns it. Some tests call update() directly and add or
 * clear contacts by hand, while others tick whole frames and hold the hero in place through
 * beforeUpdate. The snout is a sensor that the first run switches on, and its callback pushes and
 * hurts the hero. The last test lays that sensor over the generated pictures.
 */
#include "game/enemies/WildBoar.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "datagen/AssetTable.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

const char* const AnimationNames[] = {"Boar_walking", "Boar_charge", "Boar_course", "Boar_hit", "boar_death"};
const char* const Walk = "Boar_walking";
const char* const Aim = "Boar_charge";
const char* const Running = "Boar_course";
const char* const Stun = "Boar_hit";
const char* const Dying = "boar_death";

constexpr int MapLocal = 1;
// 1/16 has an exact binary form, so summed frames carry no rounding error and the tests can name
// the very update in which a phase changes.
constexpr float Frame = 0.0625f;
using V = kinra::Vector2<float>;

/// Boars at (4745, 426) in the air (they do not fall), the hero moved where a test wants its x; frames of
/// 0.0625 s.
class WildBoarTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        for (const char* name : AnimationNames)
            registerPicture(name);
        GameManager::getInstance()->frameTime = Frame;
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        walls.reset();
        ScrollWorld::TearDown();
    }

    // Called from SetUp, when the object is fully built, so the derived fixture's override runs
    // and can register pictures of other sizes.
    virtual void registerPicture(const char* name) { testsupport::registerFakeAnimation(name, 8, 100.f, 200, 130); }

    // Sets y as well, so a test that ticks whole frames calls it again before each update to hold
    // the hero there.
    void heroAt(float x) { hero->body->setPosition(V(x, 426.f), true); }

    // Compares addresses only and never looks into the entity, so it may be asked about a boar
    // that is already gone.
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    static V body(const WildBoar& boar) { return boar.bodies[WildBoar::MainBody]->getPosition(); }
    static const kinra::PhysicObject* sensor(const WildBoar& boar) { return boar.bodies[WildBoar::HurtSensor]; }
    static bool playing(const WildBoar& boar)
    {
        const ombel::AnimationControl* control = boar.graphic->getAnimationControl();
        return control != nullptr && control->isPlaying();
    }

    /// A contact of the boar's body with the hero's, as the physics step records it.
    void touch(WildBoar& boar) const
    {
        const V zero(0.f, 0.f);
        boar.bodies[WildBoar::MainBody]->addContact(hero->body, V(1.f, 0.f), body(boar), zero, zero, zero, 0.f);
    }

    /// Level colliders of the test's own.
    std::unique_ptr<Entity> walls;
};

/// The boar with its pictures' sizes as the generator writes them.
class WildBoarPictureTest : public WildBoarTest
{
protected:
    void registerPicture(const char* name) override
    {
        testsupport::registerGenerated(*testsupport::generatedRow(name));
    }
};

TEST_F(WildBoarTest, ItLoadsItsFiveAnimationFilesAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = WildBoar::assetFiles();
    ASSERT_EQ(files.size(), 5u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), AnimationNames[i]) << files[i];
    }
}

TEST_F(WildBoarTest, ItIsMadeWalkingWithAFloatingBodyAndAnIdleSnout)
{
    WildBoar boar;
    EXPECT_EQ(boar.type, EntityType::Enemy);
    EXPECT_EQ(boar.health, 100);
    EXPECT_EQ(boar.speed, 3.f);
    EXPECT_EQ(boar.patrolOffset, 0.f);
    EXPECT_EQ(boar.phaseTimer, 0.f);
    EXPECT_FALSE(boar.stunned);
    EXPECT_FALSE(boar.facing);
    EXPECT_EQ(boar.graphic->getAnimationName(), Walk);
    ASSERT_EQ(boar.bodies.size(), 2u);
    const auto* main = dynamic_cast<const kinra::DynamicObject*>(boar.bodies[WildBoar::MainBody]);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->gravityEnabled);
    EXPECT_EQ(main->getPosition(), V(4745.f, 426.f));
    EXPECT_EQ(main->getUserData(), &boar);
    EXPECT_EQ(testsupport::boundingSize(main), V(150.f, 100.f));
    EXPECT_FALSE(sensor(boar)->isActive());
    EXPECT_EQ(sensor(boar)->getPhysicGroupId(), PhysicsGroup::EnemyHurtSensors);
    EXPECT_EQ(sensor(boar)->collisionCallback, &WildBoar::onWildBoarContact);
    EXPECT_EQ(sensor(boar)->getUserData(), &boar);
    EXPECT_EQ(testsupport::boundingSize(sensor(boar)), V(20.f, 100.f));
}

// One update tells the two branches apart: inside the stretch the boar stands and aims with speed
// 0, outside it steps 3 px left, from 4745 to 4742. Half a pixel beyond either end, 4179.5 or
// 5500.5, already counts as outside.
TEST_F(WildBoarTest, ItChargesOnlyWhileThePlayersXIsInTheStretchEndsIncluded)
{
    struct Case
    {
        float playerX;
        bool charges;
    };
    const Case cases[] = {{4179.5f, false}, {4180.f, true}, {5500.f, true}, {5500.5f, false}, {1000.f, false}};
    for (const Case& c : cases)
    {
        WildBoar boar;
        heroAt(c.playerX);
        boar.update();
        EXPECT_EQ(boar.graphic->getAnimationName(), c.charges ? Aim : Walk) << c.playerX;
        EXPECT_EQ(body(boar), c.charges ? V(4745.f, 426.f) : V(4742.f, 426.f)) << c.playerX;
        EXPECT_EQ(boar.speed, c.charges ? 0.f : 3.f) << c.playerX;
    }
}

// patrolOffset counts 5 per update while the body moves 3 px, so the turn at 500 comes 300 px from
// the start. Update 100 arrives at -500 and only turns. Update 300 is the 200th step right: it
// reaches 300 px and 500, turns, and steps left within the same update, which gives 297 and 495.
TEST_F(WildBoarTest, OutsideTheStretchItPaces3PxAFrameTurningAt500)
{
    struct Row
    {
        int update;
        float dx;
        float offset;
        bool flipped;
    };
    // 100 steps left to -500, 200 right to 500 (the last also steps back left), then left.
    const Row rows[] = {
        {1, -3.f, -5.f, false},      {99, -297.f, -495.f, false}, {100, -300.f, -500.f, true},
        {101, -297.f, -495.f, true}, {299, 297.f, 495.f, true},   {300, 297.f, 495.f, false},
        {301, 294.f, 490.f, false},
    };
    WildBoar boar;
    heroAt(1000.f);
    const V start = body(boar);
    int update = 0;
    for (const Row& row : rows)
    {
        while (update < row.update)
        {
            const V before = body(boar);
            const bool flipped = boar.graphic->isFlipX();
            // A velocity that must not survive, to show that pacing sets it to zero in each
            // update.
            boar.bodies[WildBoar::MainBody]->setLinearVelocity(V(7.f, 7.f));
            boar.update();
            ++update;
            // The snout is placed before the step.
            EXPECT_EQ(sensor(boar)->getPosition(), before + V(flipped ? 90.f : -90.f, 0.f)) << update;
        }
        EXPECT_EQ(body(boar), start + V(row.dx, 0.f)) << row.update;
        EXPECT_EQ(boar.patrolOffset, row.offset) << row.update;
        EXPECT_EQ(boar.graphic->isFlipX(), row.flipped) << row.update;
        EXPECT_EQ(boar.bodies[WildBoar::MainBody]->getLinearVelocity(), V(0.f, 0.f)) << row.update;
        EXPECT_FALSE(boar.facing) << "the patrol does not change the facing";
    }
}

// No physics step runs here, so the updates alone count the time. Updates 1 to 9 aim, 9/16 s being
// the first sum above 0.5, and 10 starts the run. The contact at 12 stuns, though the picture
// changes at 13. Counted from 12, 7 frames make 0.4375 s, so the hit plays from 19, and 23 make
// 1.4375 s, so 35 aims again. The loop ends at 40, before a second run.
TEST_F(WildBoarTest, ItAimsHalfASecondRunsUntilItTouchesSomethingAndIsStunnedWithItsFrameHeld)
{
    struct Side
    {
        float playerX;
        bool flipped;
        float runSpeed;
    };
    const Side sides[] = {{4500.f, false, -1000.f}, {5000.f, true, 1000.f}};
    for (const Side& side : sides)
    {
        WildBoar boar;
        heroAt(side.playerX);
        const std::string label = std::to_string(side.playerX);
        for (int update = 1; update <= 40; ++update)
        {
            // Something touches it from update 12 on.
            if (update == 12)
                touch(boar);
            boar.update();
            // With no physics step to renew the contacts they are cleared by hand; one left over
            // would stun the next run in its first frame.
            boar.bodies[WildBoar::MainBody]->clearContacts();
            const std::string at = label + " " + std::to_string(update);
            const char* animation = update <= 9 ? Aim : update <= 12 ? Running : update <= 34 ? Stun : Aim;
            EXPECT_EQ(boar.graphic->getAnimationName(), animation) << at;
            EXPECT_EQ(boar.graphic->isFlipX(), side.flipped) << at;
            EXPECT_EQ(boar.facing, side.flipped) << at;
            EXPECT_EQ(boar.stunned, update >= 12 && update <= 34) << at;
            // The first frame of the hit holds 0.4 s, then plays until 1.4 s.
            if (update >= 13 && update <= 34)
            {
                EXPECT_EQ(playing(boar), update >= 19) << at;
            }
            // The run's speed stays through the stun; the snout, once on, stays on.
            EXPECT_EQ(boar.bodies[WildBoar::MainBody]->getLinearVelocity(),
                      update >= 10 ? V(side.runSpeed, 0.f) : V(0.f, 0.f))
                << at;
            EXPECT_EQ(sensor(boar)->isActive(), update >= 10) << at;
            EXPECT_EQ(boar.speed, update >= 10 && update <= 34 ? 3.f : 0.f) << at;
        }
        // Away from the stretch, it patrols with the snout still on.
        heroAt(1000.f);
        boar.update();
        EXPECT_EQ(boar.graphic->getAnimationName(), Walk) << label;
        EXPECT_TRUE(sensor(boar)->isActive()) << label;
        EXPECT_EQ(boar.phaseTimer, 0.f) << label;
    }
}

TEST_F(WildBoarTest, AlreadyTouchingItIsStunnedInItsFirstRunningFrame)
{
    WildBoar boar;
    heroAt(4500.f);
    touch(boar);
    // The contact is not cleared, so it is there through all nine aiming updates and acts in the
    // tenth, the first that runs. By the end of that update the stun's timer has already counted
    // one frame, 0.0625.
    for (int update = 1; update <= 9; ++update)
        boar.update();
    EXPECT_FALSE(boar.stunned) << "aiming ignores contacts";
    boar.update();
    EXPECT_TRUE(boar.stunned);
    EXPECT_EQ(boar.phaseTimer, Frame);
}

TEST_F(WildBoarTest, RunningIntoAWallStunsIt)
{
    walls = std::make_unique<Entity>(0.f, 0.f, 0.f);
    auto* wall = new kinra::ColliderObject(new kinra::BoundingConvex(100.f, 400.f));
    // The wall is 100 px wide around 4350, so its right face is at 4400; with half the boar's 150
    // px the body stops at 4400 + 75 = 4475. The hero's 4200 is inside the stretch and beyond the
    // wall, so the boar runs left into it.
    wall->setPosition(V(4350.f, 426.f), true);
    walls->addBody(wall, PhysicsGroup::LevelColliders);
    auto* boar = new WildBoar();
    GameManager::getInstance()->characters.push_back(boar);
    beforeUpdate = [this]() { heroAt(4200.f); };
    int frame = 0;
    while (!boar->stunned && frame < 40)
    {
        tick(Frame);
        ++frame;
    }
    EXPECT_TRUE(boar->stunned);
    EXPECT_NEAR(body(*boar).x, 4475.f, 2.f) << "stopped against the wall's face";
}

TEST_F(WildBoarTest, ItsSnoutKnocksTheHeroBackTheWayItFacesAndHurtsAtMostOnceASecond)
{
    for (bool flipped : {false, true})
    {
        WildBoar boar;
        boar.graphic->setFlipX(flipped);
        hero->health = 3;
        // The timer is set above the one second that must pass between hits, so the very first
        // touch hurts.
        hero->invulnerabilityTimer = 2.f;
        WildBoar::onWildBoarContact(boar.bodies[WildBoar::HurtSensor], hero->body);
        EXPECT_EQ(hero->body->getLinearVelocity(), V(flipped ? 5000.f : -5000.f, 0.f)) << flipped;
        EXPECT_EQ(hero->health, 2) << flipped;
    }
    // Touching every frame for 2 s: hits at 0 s and 1 s.
    WildBoar boar;
    hero->health = 3;
    hero->invulnerabilityTimer = 2.f;
    beforeUpdate = [&]() { WildBoar::onWildBoarContact(boar.bodies[WildBoar::HurtSensor], hero->body); };
    // 32 frames are 2 s: the first touch takes the health from 3 to 2, the one a second later to
    // 1, and the run ends before a third hit is due.
    run({}, 32, Frame);
    EXPECT_EQ(hero->health, 1);
}

TEST_F(WildBoarTest, ItsSnoutNeitherHurtsNorPushesAnotherKindOfPlayer)
{
    testsupport::switchToBodilessPlayer();
    Player* player = currentPlayer();
    ASSERT_TRUE(player->bodies.empty());
    const int health = player->health;
    WildBoar boar;
    // This player has no body to pass, so the callback gets null and must not use its second
    // argument for him.
    WildBoar::onWildBoarContact(boar.bodies[WildBoar::HurtSensor], nullptr);
    EXPECT_EQ(player->health, health);
    // The fixture's pointer is cleared, since the switch put another player in the hero's place.
    hero = nullptr;
}

TEST_F(WildBoarTest, AHitMidRunStartsItsDeathWhereItsSpriteWasAndRemovesItAfter2Point2Seconds)
{
    auto* boar = new WildBoar();
    GameManager::getInstance()->characters.push_back(boar);
    beforeUpdate = [this]() { heroAt(4500.f); };
    for (int frame = 0; frame < 11; ++frame)
        tick(Frame);
    ASSERT_EQ(boar->graphic->getAnimationName(), Running);
    // One point below its initial 100 is enough to start the death.
    boar->health = 99;
    int frame = 0;
    V bodyAt;
    while (listed(boar) && frame < 100)
    {
        ++frame;
        tick(Frame);
        // Once off the list the boar must not be read any more, so the loop leaves before the
        // checks; the frame of the removal is still counted.
        if (!listed(boar))
            break;
        EXPECT_EQ(boar->graphic->getAnimationName(), Dying) << frame;
        EXPECT_TRUE(playing(*boar)) << frame;
        EXPECT_FALSE(boar->bodies[WildBoar::MainBody]->isActive()) << frame;
        EXPECT_FALSE(sensor(*boar)->isActive()) << "a dying boar hurts no more " << frame;
        boar->draw();
        // Full opacity up to frame 25, then 12 less each frame: 243 at 26 and 135 at 35, the last
        // one drawn. The bound of 21 would keep the value above zero, 255 - 252 = 3, but the boar
        // is gone before that.
        EXPECT_EQ(draws.back().colour.a, 255 - 12 * std::clamp(frame - 25, 0, 21)) << frame;
        if (frame == 1)
            bodyAt = body(*boar);
        EXPECT_EQ(body(*boar), bodyAt) << "it stops where it was hit " << frame;
        EXPECT_EQ(boar->graphic->getPosition(MapLocal), body(*boar) - V(150.f, 100.f)) << frame;
    }
    // 2.2 s are 35.2 frames, so the boar goes in the 36th, at 2.25 s.
    EXPECT_EQ(frame, 36);
}

} // namespace

// What hurts the hero is what he sees: facing either way, aiming, running, stunned and pacing again, its snout (80 to
// 100 px ahead of its centre) lies under every frame of the picture it shows, as generated, within 3 px on every side.
TEST_F(WildBoarPictureTest, ItsSnoutLiesUnderItsHeadInEveryPictureShownWhileItIsOn)
{
    for (const float playerX : {4500.f, 5000.f})
    {
        SCOPED_TRACE(playerX < 4745.f ? "facing left" : "facing right");
        WildBoar boar;
        heroAt(playerX);
        // Names are kept in order of first appearance and only while the snout is on, so the aim
        // of updates 1 to 9 is left out and Aim comes third, from update 35.
        std::vector<std::string> judged;
        for (int update = 1; update <= 44; ++update)
        {
            if (update == 12)
                touch(boar);
            // Leaving the stretch at 41 breaks off the second aim before it can turn into a run,
            // so the last four updates pace with the snout still on.
            if (update == 41)
                heroAt(1000.f);
            boar.update();
            boar.bodies[WildBoar::MainBody]->clearContacts();
            boar.draw();
            if (!sensor(boar)->isActive())
                continue;
            const std::string shown = boar.graphic->getAnimationName();
            const testsupport::WorldBox snout = testsupport::bodyBoxOf(*sensor(boar));
            // Every frame of the shown animation is compared, not just the current one, so the
            // result does not depend on how far it has played.
            const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(*testsupport::generatedRow(shown));
            for (std::size_t i = 0; i < inks.size(); ++i)
                EXPECT_LE(testsupport::beyondBox(snout, testsupport::worldBoxOf(*boar.graphic, inks[i])), 3.f)
                    << shown << " frame " << i;
            if (std::find(judged.begin(), judged.end(), shown) == judged.end())
                judged.push_back(shown);
        }
        EXPECT_EQ(judged, (std::vector<std::string>{Running, Stun, Aim, Walk}));
    }
}
