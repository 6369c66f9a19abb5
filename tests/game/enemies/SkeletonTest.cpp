/*
 * Drives sword and spear skeletons against the hero in the scroll world, in steps of 1/16 s, and
 * pins their noticing, striking, jumping and dying to exact distances and frames. The fixture
 * registers the pictures before a skeleton is made, then tests place it by its main body, let
 * draws do the noticing and ticks run the timed behaviour. Each skeleton lists itself in the game
 * manager's characters, which are cleared between rows that need a fresh scene and after each
 * test. Contacts with ground and wall are fed by hand before an update. A second fixture swaps the
 * fake pictures for the generated ones, to compare the weapon's sensor with the drawn strike.
 */
#include "game/enemies/Skeleton.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PhysicsGroups.h"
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

using Vec = kinra::Vector2<float>;

// A sixteenth of a second is exact in binary, so timers counting up by it do not drift: 12 frames
// are exactly 0.75 s. The expected frame numbers below all follow from this step and must be
// worked out again if it changes.
constexpr float Frame = 0.0625f;
const int Weapons[] = {Skeleton::Sword, Skeleton::Spear};

/// Skeletons on the scroll world's floor, the hero standing at x 1000.
class SkeletonTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // Registered here rather than in a constructor, so that the virtual call reaches a derived
        // fixture's registerPicture. It must come before the first skeleton, which shows its
        // walking animation as soon as it is made.
        for (int weapon : Weapons)
            for (const char* name :
                 {Skeleton::walkAnimation(weapon), Skeleton::strikeAnimation(weapon), Skeleton::deathAnimation(weapon)})
                registerPicture(name);
        place(Spot::Floor);
        // Enough health to count several hits as a plain difference without the hero dying on the
        // way.
        hero->health = 100;
        beforeUpdate = [this]()
        {
            if (touching != nullptr)
            {
                // The handlers are called directly with the skeleton's own sensors, so a test can
                // stage a step without building one in the world. Only the right wall sensor is
                // fed, which suits a skeleton facing right.
                Skeleton::onSkeletonGroundSensorContact(touching->bodies[Skeleton::GroundSensor], nullptr);
                Skeleton::onSkeletonWallSensorContact(touching->bodies[Skeleton::RightWallSensor], nullptr);
            }
        };
    }

    void TearDown() override
    {
        // Skeletons made with a bare new belong to the characters list, so they are deleted there,
        // while the world their bodies live in still stands.
        testsupport::deleteCharacters();
        ScrollWorld::TearDown();
    }

    Vec heroCentre() const { return hero->body->getPosition(); }

    /// A skeleton whose body stands on the floor dx right of the hero (dy below the hero's centre when given),
    /// drawn once far away, so it faces right, then once there (noticing the hero in front of it and close).
    Skeleton* make(int weapon, float dx, float dy = 917.5f - 932.f)
    {
        // No pointer has to be kept for deletion: the constructor lists the skeleton. With the
        // default dy its centre is 14.5 above the hero's, at 917.5 when his is at 932; half its
        // height of 165 then puts its feet at 1000.
        auto* skeleton = new Skeleton(weapon);
        kinra::PhysicObject* body = skeleton->bodies[Skeleton::MainBody];
        body->setPosition(heroCentre() + Vec(dx + 2000.f, dy), true);
        skeleton->draw();
        body->setPosition(heroCentre() + Vec(dx, dy), true);
        skeleton->draw();
        return skeleton;
    }

    static bool listed(const Entity* entity)
    {
        // Compares addresses only and never reads through the pointer, so it may be asked about a
        // skeleton that has already left the list. A skeleton listed twice counts as not listed.
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::count(characters.begin(), characters.end(), entity) == 1;
    }

    static bool playing(const Skeleton* skeleton)
    {
        // A sprite may have no animation control, which counts as not playing.
        const ombel::AnimationControl* control = skeleton->graphic->getAnimationControl();
        return control != nullptr && control->isPlaying();
    }

    /// Registers the animation name the skeletons show.
    virtual void registerPicture(const char* name) { testsupport::registerFakeAnimation(name, 8, 100.f, 120, 180); }

    /// Fed ground and wall contacts before each update.
    Skeleton* touching = nullptr;
};

/// The skeletons showing the generated pictures' sizes.
class SkeletonPictureTest : public SkeletonTest
{
protected:
    void registerPicture(const char* name) override
    {
        // The name must have a generated row, as the result is dereferenced at once.
        testsupport::registerGenerated(*testsupport::generatedRow(name));
    }
};

TEST_F(SkeletonTest, TheGeneratedDataHoldsTheSixAnimationsItsLevelLoads)
{
    for (int weapon : Weapons)
        for (const std::string name :
             {Skeleton::walkAnimation(weapon), Skeleton::strikeAnimation(weapon), Skeleton::deathAnimation(weapon)})
        {
            // Folder and file share the animation's name, as in
            // Skeleton_Marche_Sword/Skeleton_Marche_Sword.anm. The row found must also carry that
            // name first, since it is the name the skeletons' sprites are asked for.
            const std::string file = std::string(datagen::AssetTable::DataPrefix) + "Asset/Entity/Mob/Skeleton/" +
                                     name + "/" + name + ".anm";
            const datagen::AssetRow* row = datagen::AssetTable::standard().find(file);
            ASSERT_NE(row, nullptr) << file;
            EXPECT_EQ(row->names.front(), name);
        }
}

TEST_F(SkeletonTest, ItIsMadeWithFiveBodiesAndHandsItselfToTheCharactersOnce)
{
    // A weapon number that is neither sword nor spear, here 7, falls back to the sword.
    const struct
    {
        int asked;
        int weapon;
        const char* walk;
    } rows[] = {{1, Skeleton::Sword, "Skeleton_Marche_Sword"},
                {2, Skeleton::Spear, "Skeleton_Marche_Spear"},
                {7, Skeleton::Sword, "Skeleton_Marche_Sword"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.asked);
        auto* skeleton = new Skeleton(row.asked);
        EXPECT_TRUE(listed(skeleton));
        EXPECT_EQ(skeleton->type, EntityType::Enemy);
        EXPECT_EQ(skeleton->health, 100);
        EXPECT_EQ(skeleton->weapon, row.weapon);
        EXPECT_EQ(skeleton->graphic->getAnimationName(), row.walk);
        // Stops the test on a wrong count, because the loop below indexes the five expected groups
        // by body. Their order is that of the skeleton's body indices.
        ASSERT_EQ(skeleton->bodies.size(), static_cast<std::size_t>(Skeleton::BodyCount));
        EXPECT_EQ(skeleton->hurtSensor, skeleton->bodies[Skeleton::HurtSensor]);
        EXPECT_FALSE(skeleton->hurtSensor->isActive());
        const int groups[] = {PhysicsGroup::EnemyBodies, PhysicsGroup::EnemyHurtSensors,
                              PhysicsGroup::EnemyTerrainSensors, PhysicsGroup::EnemyTerrainSensors,
                              PhysicsGroup::EnemyTerrainSensors};
        for (std::size_t i = 0; i < skeleton->bodies.size(); ++i)
        {
            EXPECT_EQ(skeleton->bodies[i]->getPhysicGroupId(), groups[i]) << i;
            // Each body leads back to its skeleton, so that a contact on any of them can be traced
            // to the entity.
            EXPECT_EQ(Entity::fromUserData(skeleton->bodies[i]->getUserData()), skeleton) << i;
        }
        EXPECT_EQ(testsupport::boundingSize(skeleton->bodies[Skeleton::MainBody]), Vec(54.f, 165.f));
        EXPECT_TRUE(skeleton->bodies[Skeleton::MainBody]->isGravityApplied());
    }
    // Nothing is deleted between the rows, so three entries for three skeletons show that none was
    // listed twice.
    EXPECT_EQ(GameManager::getInstance()->characters.size(), 3u);
}

TEST_F(SkeletonTest, ItNoticesThePlayerOnlyFromInFrontInsideTheBoxThenFacesHimEitherSide)
{
    // dx: the hero's x minus the skeleton's (it faces right).
    const struct
    {
        const char* name;
        float dx;
        float dy;
        bool noticed;
    } rows[] = {
        {"in front", 200.f, 0.f, true},
        {"behind", -200.f, 0.f, false},
        {"in front, 299 across", 299.f, 0.f, true},
        {"in front, 300 across", 300.f, 0.f, false},
        {"in front, 159 below", 100.f, 159.f, true},
        {"in front, 160 below", 100.f, 160.f, false},
        {"in front, 160 above", 100.f, -160.f, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The signs are turned round because make takes the skeleton's offset from the hero, while
        // the rows give the hero's offset from the skeleton. Both limits are exclusive: 299 across
        // is noticed and 300 is not, 159 below is and 160 is not.
        Skeleton* skeleton = make(Skeleton::Sword, -row.dx, -row.dy);
        // Noticing happens in draw, so no tick is needed, and the bodies stay exactly where the
        // row puts them. Repeating it shows that a hero who is behind or outside the box is not
        // noticed later either.
        for (int i = 0; i < 40; ++i)
            skeleton->draw();
        EXPECT_EQ(skeleton->facingPlayer, row.noticed);
        EXPECT_EQ(skeleton->graphic->isFlipX(), true) << "still facing right";
        if (row.noticed)
        {
            // The hero goes round it: it turns and keeps him.
            skeleton->bodies[Skeleton::MainBody]->setPosition(heroCentre() + Vec(100.f, -row.dy), true);
            skeleton->draw();
            EXPECT_TRUE(skeleton->facingPlayer);
            EXPECT_FALSE(skeleton->graphic->isFlipX());
            skeleton->bodies[Skeleton::MainBody]->setPosition(heroCentre() + Vec(400.f, -row.dy), true);
            skeleton->draw();
            EXPECT_FALSE(skeleton->facingPlayer) << "out of the box: forgotten";
            EXPECT_TRUE(skeleton->graphic->isFlipX());
        }
    }
}

TEST_F(SkeletonTest, ItsWeaponHurtsOnceAStrikeInsideItsWindowAndStrikesAtMostEvery2Point2Seconds)
{
    const struct
    {
        int weapon;
        /// Frames from the strike's start to the one whose step brings the hit: the strike's timer has then run
        /// 0.75 s (sword) or 1.0625 s (spear), the first at 0.0625 past the window's start.
        int firstHit;
    } rows[] = {{Skeleton::Sword, 13}, {Skeleton::Spear, 18}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.weapon);
        // The previous row's skeleton would go on striking the hero and spoil this row's count.
        testsupport::deleteCharacters();
        hero->health = 100;
        Skeleton* skeleton = make(row.weapon, -80.f);
        std::vector<int> strikes;
        std::vector<int> hits;
        // A hundred frames hold three whole strikes, begun at 0, 36 and 72. The latest hit
        // expected is the spear's third, at 72 + 18 = 90.
        for (int frame = 0; frame < 100; ++frame)
        {
            const int before = hero->health;
            const float timerBefore = skeleton->attackTimer;
            tick(Frame);
            if (hero->health != before)
                hits.push_back(frame);
            // Between strikes the timer only runs down, so a rise marks the frame in which a new
            // strike set it.
            if (skeleton->attackTimer > timerBefore)
                strikes.push_back(frame);
            // The sensor is on from the start of the strike, well before its window, and goes off
            // with the hit. The window is therefore kept by the strike's timer, not by switching
            // the sensor.
            EXPECT_EQ(skeleton->hurtSensor->isActive(),
                      skeleton->attacking && (hits.empty() || hits.back() < strikes.back()))
                << frame;
        }
        ASSERT_EQ(strikes.size(), 3u);
        EXPECT_EQ(strikes.front(), 0) << "at once, noticed and in reach";
        for (std::size_t i = 1; i < strikes.size(); ++i)
            EXPECT_EQ(strikes[i] - strikes[i - 1], 36) << "2.25 s: the first frame whose countdown reaches 0";
        ASSERT_EQ(hits.size(), strikes.size()) << "one a strike";
        // The first countdown comes in the frame after the strike's start, so a hit 13 frames on
        // has 12 countdowns behind it, 12 x 0.0625 = 0.75 s, and one 18 frames on has 17, 1.0625
        // s.
        for (std::size_t i = 0; i < hits.size(); ++i)
            EXPECT_EQ(hits[i] - strikes[i], row.firstHit) << i;
        EXPECT_EQ(hero->health, 100 - 3) << "directly, without the hero's second of invulnerability";
    }
}

TEST_F(SkeletonTest, ItNeitherWalksNorJumpsInTheFirst1Point2SecondsOfAStrike)
{
    Skeleton* skeleton = make(Skeleton::Sword, -80.f);
    kinra::PhysicObject* body = skeleton->bodies[Skeleton::MainBody];
    tick(Frame);
    ASSERT_TRUE(skeleton->attacking);
    // Ready to jump, and fed a step from now on.
    skeleton->jumpTimer = 5.f;
    touching = skeleton;
    const float jumpTimer = skeleton->jumpTimer;
    const float startX = body->getPosition().x;
    int still = 0;
    // The strike sets the timer to 2.2. After 19 updates it stands at 1.0125, still above 1.0, and
    // the 20th brings it to 0.95. Until then the jump timer stands still too, so the contacts fed
    // have no effect.
    while (skeleton->attackTimer > 1.f)
    {
        tick(Frame);
        ++still;
        EXPECT_EQ(skeleton->jumpTimer, jumpTimer);
        EXPECT_EQ(body->getPosition().x, startX);
        EXPECT_GT(body->getLinearVelocity().y, -1.f) << "no jump";
    }
    EXPECT_EQ(still, 20) << "the updates that begin with the timer above 1.0";
    // The next frame it thinks again, and jumps the step it is fed.
    tick(Frame);
    // The jump sets the timer back to 0 and the same update adds its frame, so one frame's time is
    // left rather than 0.
    EXPECT_EQ(skeleton->jumpTimer, Frame);
}

// At the start of frame 11 the jump timer is 0.6875, and at frame 12 it is 0.75, the first value
// past 0.7. A jump restarts it, so the next ones come 12 frames apart. Contacts fed too early are
// not kept: those of frames 0 to 9 cause no jump at frame 12.
TEST_F(SkeletonTest, OnTheGroundAgainstAWallItJumpsForwardAtMostOnceEvery0Point7Seconds)
{
    const struct
    {
        const char* name;
        /// Frames whose update is fed a ground and a wall contact: [first, last).
        int feedFirst;
        int feedLast;
        std::vector<int> jumps;
    } rows[] = {
        {"fed throughout", 0, 40, {12, 24, 36}},
        {"fed only while the timer is below 0.7: discarded", 0, 10, {}},
        {"fed once the timer is past 0.7", 20, 21, {20}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::deleteCharacters();
        Skeleton* skeleton = make(Skeleton::Sword, 1500.f);
        std::vector<int> jumps;
        for (int frame = 0; frame < 40; ++frame)
        {
            touching = frame >= row.feedFirst && frame < row.feedLast ? skeleton : nullptr;
            tick(Frame);
            const Vec velocity = skeleton->bodies[Skeleton::MainBody]->getLinearVelocity();
            // The speed is read in the frame that set it, before gravity has changed it, so the
            // exact comparison picks out each jump once.
            if (velocity.y == -1800.f)
            {
                jumps.push_back(frame);
                EXPECT_EQ(velocity.x, 510.f) << "forward, to the right";
                EXPECT_EQ(skeleton->jumpTimer, Frame);
            }
        }
        // The next row deletes this skeleton, so the pointer fed to the contact handlers must be
        // dropped first.
        touching = nullptr;
        EXPECT_EQ(jumps, row.jumps);
    }
}

TEST_F(SkeletonTest, AHitStopsTheStrikeAndTheCorpseFallsFadesAndGoesAfter2Point2Seconds)
{
    for (int weapon : Weapons)
    {
        SCOPED_TRACE(weapon);
        testsupport::deleteCharacters();
        Skeleton* skeleton = make(weapon, -80.f);
        tick(Frame);
        ASSERT_TRUE(skeleton->hurtSensor->isActive());
        // Any loss from the full 100 is fatal; lowering the health stands for the hero's blow.
        skeleton->health = 99;
        tick(Frame);
        EXPECT_FALSE(skeleton->hurtSensor->isActive());
        EXPECT_EQ(skeleton->graphic->getAnimationName(), Skeleton::deathAnimation(weapon));
        EXPECT_TRUE(playing(skeleton));
        const std::size_t drawsBefore = draws.size();
        // Starts at 1 because the tick above was already the first of the dying. After 35 frames
        // the death timer is at 2.1875 s, and the 36th takes it to 2.25 s, past 2.2.
        int frames = 1;
        while (listed(skeleton) && frames < 100)
        {
            tick(Frame);
            ++frames;
        }
        EXPECT_EQ(frames, 36) << "2.2 s at 0.0625: gone in the frame its death timer passes 2.2";
        ASSERT_GT(draws.size(), drawsBefore);
        // Fading begins with frame 26, at 1.625 s, and the last draw is that of frame 35. That
        // makes ten steps of 12, leaving an alpha of 135.
        EXPECT_EQ(draws.back().colour.a, 255 - 12 * 10) << "faded by 12 a frame from 1.6 s";
        EXPECT_EQ(hero->health, 100) << "no hit after the death";
    }
}

TEST_F(SkeletonTest, TheCorpseKeepsItsBodyAndFalls)
{
    Skeleton* skeleton = make(Skeleton::Sword, -400.f);
    kinra::PhysicObject* body = skeleton->bodies[Skeleton::MainBody];
    run({}, 8, Frame);
    const float groundY = body->getPosition().y;
    // Lifted clear of the floor just before it dies, so that only a body still moved by gravity
    // can bring it back. The 20 frames that follow are 1.25 s, short of the 2.2 s after which the
    // corpse is removed.
    body->setPosition(body->getPosition() - Vec(0.f, 200.f), true);
    skeleton->health = 99;
    run({}, 20, Frame);
    EXPECT_TRUE(listed(skeleton));
    EXPECT_TRUE(body->isActive());
    EXPECT_NEAR(body->getPosition().y, groundY, 1.f) << "landed back on the floor";
}

// Its update puts its position on its body, as its draw does: a position left a whole view width away (where the
// game manager does not draw it) comes back onto the body, which is drawn again.
TEST_F(SkeletonTest, ItsPositionFollowsItsWanderingBodyEvenWhileItIsNotDrawn)
{
    Skeleton* skeleton = make(Skeleton::Sword, 200.f);
    tick(Frame);
    const Vec drawn(skeleton->x, skeleton->y);
    kinra::PhysicObject* body = skeleton->bodies[Skeleton::MainBody];
    // The entity's position is not the body's centre but lies 3 right of and 7 above it while the
    // skeleton faces right.
    EXPECT_EQ(drawn, body->getPosition() + Vec(3.f, -7.f));
    // Only the entity's position is moved; the body stays in view. Without the update's correction
    // the skeleton would never be drawn again, since draw alone could not bring it back.
    skeleton->x = heroCentre().x + 1280.f;
    run({}, 20, Frame);
    EXPECT_GT(body->getPosition().x, drawn.x + 10.f) << "its body walks on to the right";
    EXPECT_NEAR(skeleton->x, body->getPosition().x + 3.f, 5.f);
    const Vec sprite = skeleton->graphic->getPosition(1);
    EXPECT_TRUE(
        std::any_of(draws.end() - 3, draws.end(), [&](const DrawRecord& record) { return record.position == sprite; }))
        << "not drawn on the last frame";
}

} // namespace

// What hurts the hero is what he sees: while a strike's weapon sensor is on, facing either way, it lies under every
// frame of the strike's picture, as generated, within 3 px on every side.
TEST_F(SkeletonPictureTest, ItsWeaponSensorLiesUnderItsStrike)
{
    for (int weapon : Weapons)
        for (const float dx : {-80.f, 80.f})
        {
            SCOPED_TRACE(std::to_string(weapon) + (dx < 0.f ? " facing right" : " facing left"));
            testsupport::deleteCharacters();
            // Noticed from its left, it keeps facing the hero when he stands on its other side.
            Skeleton* skeleton = make(weapon, -80.f);
            kinra::PhysicObject* body = skeleton->bodies[Skeleton::MainBody];
            // With dx -80 the body stays where make put it. With dx 80 it moves by 160, to 80
            // right of the hero, and the draw turns it to face left.
            body->setPosition(body->getPosition() + Vec(dx + 80.f, 0.f), true);
            skeleton->draw();
            int judged = 0;
            // Forty frames are more than the 36 from one strike to the next, so a whole strike is
            // seen.
            for (int frame = 0; frame < 40; ++frame)
            {
                tick(Frame);
                skeleton->draw();
                if (!skeleton->hurtSensor->isActive())
                    continue;
                ASSERT_EQ(skeleton->graphic->getAnimationName(), Skeleton::strikeAnimation(weapon));
                const testsupport::WorldBox sensor = testsupport::bodyBoxOf(*skeleton->hurtSensor);
                // The sensor is held against every frame of the strike's picture, not just the one
                // on show.
                const std::vector<testsupport::Ink> inks =
                    testsupport::inkOfFrames(*testsupport::generatedRow(Skeleton::strikeAnimation(weapon)));
                for (std::size_t i = 0; i < inks.size(); ++i)
                    EXPECT_LE(testsupport::beyondBox(sensor, testsupport::worldBoxOf(*skeleton->graphic, inks[i])), 3.f)
                        << "frame " << i;
                ++judged;
            }
            // Without this the test would pass unnoticed if the sensor were never on.
            EXPECT_GT(judged, 0);
        }
}
