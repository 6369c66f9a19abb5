/*
 * Checks the ice dragon's loading, bodies, sight, bite, blast, walk and death. Two calls drive it:
 * draw decides whether it has engaged the player and turns it to him, then update starts an attack
 * or walks, places the sensors and counts the timers down. Many tests call these directly with
 * timers and flags set by hand, which leaves physics out; others run whole ticks so that real
 * contacts report ledges and hits. breathTimer and biteTimer time the attacks, while groundAhead
 * and wallAhead last for a single update.
 */
#include "game/enemies/IceDragon.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/Camera.h"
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

const char* const AnimationNames[] = {"Mob_Glace_Marche", "Mob_Glace_Attaque", "Mob_Glace_Souffle", "Souffle"};
const char* const Walk = "Mob_Glace_Marche";
const char* const Bite = "Mob_Glace_Attaque";
const char* const Blow = "Mob_Glace_Souffle";
// Shown by the separate breathSprite; the other three animations belong to the dragon's own
// graphic.
const char* const Blast = "Souffle";

// Passed to getPosition so that the blast picture's place comes back in the coordinates the bodies
// use.
constexpr int MapLocal = 1;
// A sixteenth of a second is exact in binary; 4 s are 64 frames.
constexpr float Frame = 0.0625f;
using V = kinra::Vector2<float>;

/// Ice dragons around the hero standing at x 1000 on the scroll world's floor (its top at y 1000); frames of
/// 0.0625 s. A dragon lists itself in the characters, which own it.
class IceDragonTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // Registered before a dragon exists, because its constructor already shows the walk and
        // the blast.
        for (const char* name : AnimationNames)
            testsupport::registerFakeAnimation(name, 8, 100.f, 320, 200);
        place(Spot::Floor);
        // Tests that call update without a tick need the frame's length set here, as the timers
        // count down by it.
        GameManager::getInstance()->frameTime = Frame;
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        ScrollWorld::TearDown();
    }

    // Needs a hero with a body, so make and put cannot serve the test with the bodiless player.
    V heroCentre() const { return hero->body->getPosition(); }

    /// A dragon whose body's centre is (dx, dy) from the hero's, at rest.
    IceDragon* make(float dx, float dy = 0.f)
    {
        // Nothing is pushed here: the constructor lists the dragon, and a second entry would give
        // the owning list the same pointer twice.
        auto* dragon = new IceDragon();
        put(*dragon, dx, dy);
        return dragon;
    }

    void put(IceDragon& dragon, float dx, float dy = 0.f) const
    {
        // A positive dx puts the dragon to the right of the hero, who is then on its left, where
        // an unflipped dragon looks.
        dragon.bodies[IceDragon::MainBody]->setPosition(heroCentre() + V(dx, dy), true);
        dragon.bodies[IceDragon::MainBody]->setLinearVelocity(V(0.f, 0.f));
    }

    static bool playing(const IceDragon& dragon)
    {
        const ombel::AnimationControl* control = dragon.graphic->getAnimationControl();
        return control != nullptr && control->isPlaying();
    }

    // Counts instead of searching, so a double listing shows as 2. It compares addresses and reads
    // nothing from the entity, so a dragon already removed may be asked about.
    static int listings(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return static_cast<int>(std::count(characters.begin(), characters.end(), entity));
    }
};

TEST_F(IceDragonTest, ItLoadsItsImageAndFourAnimationFilesAsTheGeneratorWritesThem)
{
    // The image comes first, then the animations in the order of AnimationNames; the files are
    // matched to them by index.
    const char* const names[] = {"IceDragon", "Mob_Glace_Marche", "Mob_Glace_Attaque", "Mob_Glace_Souffle", "Souffle"};
    const std::vector<std::string> files = IceDragon::assetFiles();
    ASSERT_EQ(files.size(), 5u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), names[i]) << files[i];
    }
}

TEST_F(IceDragonTest, ItIsMadeWithItsFiveBodiesTwoSpritesAndListsItselfOnce)
{
    IceDragon* dragon = new IceDragon();
    EXPECT_EQ(listings(dragon), 1);
    EXPECT_EQ(dragon->type, EntityType::Enemy);
    EXPECT_EQ(dragon->health, 1);
    EXPECT_EQ(dragon->graphic->getAnimationName(), Walk);
    ASSERT_NE(dragon->breathSprite, nullptr);
    EXPECT_EQ(dragon->breathSprite->getAnimationName(), Blast);
    EXPECT_FALSE(dragon->blowing || dragon->sensorTouched || dragon->groundAhead || dragon->wallAhead ||
                 dragon->engaged);
    EXPECT_EQ(dragon->biteTimer, 0.f);
    EXPECT_EQ(dragon->breathTimer, 0.f);
    ASSERT_EQ(dragon->bodies.size(), 5u);
    const auto* main = dynamic_cast<const kinra::DynamicObject*>(dragon->bodies[IceDragon::MainBody]);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->gravityEnabled);
    // Where the constructor leaves a dragon; a test that wants it near the hero has to move it.
    EXPECT_EQ(main->getPosition(), V(1500.f, -300.f));
    EXPECT_EQ(main->getPhysicGroupId(), PhysicsGroup::EnemyBodies);
    EXPECT_EQ(testsupport::boundingSize(main), V(130.f, 100.f));
    struct Sensor
    {
        // A sensor can be reached by its index in bodies and by its own field, and both must lead
        // to the same object.
        IceDragon::BodyIndex index;
        const kinra::Sensor* field;
        V size;
        int group;
        kinra::PhysicObject::CollisionCallback callback;
        // Bite and breath sensors start off and come on with their attack. The terrain sensors are
        // on from the start, since the patrol depends on them.
        bool on;
    };
    const Sensor sensors[] = {
        {IceDragon::BiteSensor, dragon->biteSensor, V(120.f, 120.f), PhysicsGroup::EnemyHurtSensors,
         &IceDragon::onIceDragonBiteContact, false},
        {IceDragon::BreathSensor, dragon->breathSensor, V(142.f, 70.f), PhysicsGroup::EnemyHurtSensors,
         &IceDragon::onIceDragonBreathContact, false},
        {IceDragon::GroundSensor, dragon->groundSensor, V(16.f, 16.f), PhysicsGroup::EnemyTerrainSensors,
         &IceDragon::onIceDragonGroundSensorContact, true},
        {IceDragon::WallSensor, dragon->wallSensor, V(16.f, 16.f), PhysicsGroup::EnemyTerrainSensors,
         &IceDragon::onIceDragonWallSensorContact, true},
    };
    for (const Sensor& s : sensors)
    {
        const kinra::PhysicObject* body = dragon->bodies[s.index];
        EXPECT_EQ(body, s.field) << s.index;
        EXPECT_TRUE(body->isSensor()) << s.index;
        EXPECT_EQ(testsupport::boundingSize(body), s.size) << s.index;
        EXPECT_EQ(body->getPhysicGroupId(), s.group) << s.index;
        EXPECT_EQ(body->collisionCallback, s.callback) << s.index;
        EXPECT_EQ(body->isActive(), s.on) << s.index;
        // The callbacks are static and are handed two bodies, so the user data is what leads them
        // back to the dragon.
        EXPECT_EQ(body->getUserData(), dragon) << s.index;
    }
    EXPECT_EQ(main->getUserData(), dragon);
}

// Its figure declared as shown by its graphic and its blast: its breath sensor lies under the blast it blows, not
// under the dragon. Dead, it is gone.
TEST_F(IceDragonTest, ItsBodiesAreShownByItsGraphicAndItsBlast)
{
    IceDragon* dragon = new IceDragon();
    BodyPictures pairs;
    dragon->declareBodyPictures(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    const BodyPictures::Pair& pair = pairs[0];
    EXPECT_EQ(std::string(pair.owner), "IceDragon");
    EXPECT_TRUE(pair.characterBody());
    EXPECT_FALSE(pair.gone());
    // Whole lists are compared, so the order of the bodies, and of the pictures below, counts as
    // well.
    EXPECT_EQ(std::vector<const kinra::PhysicObject*>(pairs.bodiesOf(pair), pairs.bodiesOf(pair) + pair.bodyCount),
              std::vector<const kinra::PhysicObject*>(dragon->bodies.begin(), dragon->bodies.end()));
    EXPECT_EQ(std::vector<const ombel::Sprite*>(pairs.picturesOf(pair), pairs.picturesOf(pair) + pair.pictureCount),
              (std::vector<const ombel::Sprite*>{dragon->graphic, dragon->breathSprite.get()}));
    dragon->health = 0;
    // Emptied so that the size checked next counts the second declaration alone.
    pairs.clear();
    dragon->declareBodyPictures(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_TRUE(pairs[0].gone());
}

TEST_F(IceDragonTest, DrawnItSpotsAPlayerInFrontWithinRangeThenKeepsFacingHim)
{
    struct Case
    {
        bool flipped;
        float dx;
        float dy;
        // The box ends at 270 across and 160 up or down, so 269.5 engages and 270 does not. At dx
        // 0 the player is on neither side and does not count as in front.
        bool engaged;
    };
    // Unflipped it faces left: a player to its left (dx > 0) is in front. The box is strict on both axes.
    const Case cases[] = {
        {false, 100.f, 0.f, true},    {true, 100.f, 0.f, false},     {true, -100.f, 0.f, true},
        {false, -100.f, 0.f, false},  {false, 270.f, 0.f, false},    {false, 269.5f, 0.f, true},
        {false, 100.f, 160.f, false}, {false, 100.f, -159.5f, true}, {true, -269.5f, 159.5f, true},
        {false, 0.f, 0.f, false},
    };
    for (const Case& c : cases)
    {
        IceDragon* dragon = make(c.dx, c.dy);
        dragon->graphic->setFlipX(c.flipped);
        dragon->draw();
        const std::string label = std::to_string(c.flipped) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy);
        EXPECT_EQ(dragon->engaged, c.engaged) << label;
        EXPECT_EQ(dragon->graphic->isFlipX(), c.flipped) << label;
        if (!c.engaged)
            continue;
        // The player passes behind it: it turns, both sprites; out of the box it lets go.
        put(*dragon, -c.dx, c.dy);
        // In the first row the dragon goes from 100 right of the hero to 100 left. Facing left it
        // would not spot him there afresh, as the fourth row shows, but once engaged it needs just
        // the box.
        dragon->draw();
        EXPECT_TRUE(dragon->engaged) << label;
        EXPECT_EQ(dragon->graphic->isFlipX(), !c.flipped) << label;
        EXPECT_EQ(dragon->breathSprite->isFlipX(), !c.flipped) << label;
        put(*dragon, 270.f, 0.f);
        dragon->draw();
        EXPECT_FALSE(dragon->engaged) << label;
    }
}

TEST_F(IceDragonTest, AnUndrawnDragonNeverEngagesAndOnlyPatrols)
{
    // At 100 the hero is within reach of both bite and blast, so the missing draw is what keeps
    // the dragon peaceful.
    IceDragon* dragon = make(100.f);
    for (int update = 0; update < 40; ++update)
    {
        put(*dragon, 100.f);
        // Each update clears the flag, so it is raised again before the next; otherwise the patrol
        // would turn round as at a ledge.
        dragon->groundAhead = true;
        dragon->update();
    }
    EXPECT_FALSE(dragon->engaged);
    EXPECT_FALSE(dragon->blowing);
    EXPECT_EQ(dragon->biteTimer, 0.f);
    EXPECT_EQ(dragon->graphic->getAnimationName(), Walk);
}

TEST_F(IceDragonTest, TheBlastStartsWithinInclusiveBoundsAndTheBiteWithinExclusiveOnes)
{
    struct Case
    {
        /// Cooling down after a blast (breathTimer 4): only a bite may start.
        bool cooling;
        float dx;
        float dy;
        bool starts;
    };
    // The blast reaches 270 across and 120 up or down, bounds included; the bite stays under 140
    // on both. The axes are tested apart: (-139.5, -139.5) is about 197 away in a straight line
    // and still bites.
    const Case cases[] = {
        {false, 270.f, 0.f, true},      {false, -270.f, 120.f, true},  {false, 100.f, -120.f, true},
        {false, 270.5f, 0.f, false},    {false, 200.f, 120.5f, false}, {true, 139.5f, 0.f, true},
        {true, -139.5f, -139.5f, true}, {true, 140.f, 0.f, false},     {true, 0.f, 140.f, false},
    };
    for (const Case& c : cases)
    {
        IceDragon* dragon = make(c.dx, c.dy);
        // Set by hand because no draw runs here to spot the hero.
        dragon->engaged = true;
        dragon->breathTimer = c.cooling ? 4.f : 0.f;
        dragon->update();
        const std::string label = std::to_string(c.cooling) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy);
        const char* shown = !c.starts ? Walk : c.cooling ? Bite : Blow;
        EXPECT_EQ(dragon->graphic->getAnimationName(), shown) << label;
        EXPECT_EQ(dragon->blowing, c.starts && !c.cooling) << label;
        EXPECT_EQ(dragon->breathSensor->isActive(), c.starts && !c.cooling) << label;
        EXPECT_EQ(dragon->biteSensor->isActive(), c.starts && c.cooling) << label;
        if (c.starts)
        {
            // 6.05 is 2.05 s of blowing plus 4 s of cooling down. The update that starts an attack
            // takes nothing off its timer, hence the exact comparison.
            EXPECT_EQ(c.cooling ? dragon->biteTimer : dragon->breathTimer, c.cooling ? 1.2f : 6.05f) << label;
        }
    }
}

TEST_F(IceDragonTest, TheBiteHurtsOnlyInItsLastHalfSecond)
{
    struct Case
    {
        // Seconds left of the bite. The window is open below 0.5 exclusively: 0.5 is harmless, and
        // 0.4375, one frame later, hurts.
        float biteTimer;
        bool hurts;
    };
    const Case cases[] = {{1.2f, false}, {0.5f, false}, {0.4375f, true}, {0.0625f, true}};
    for (const Case& c : cases)
    {
        IceDragon* dragon = make(100.f);
        dragon->biteTimer = c.biteTimer;
        hero->health = 3;
        // Called directly, without a physics step, so the sensor need be neither switched on nor
        // touching the hero.
        IceDragon::onIceDragonBiteContact(dragon->biteSensor, hero->body);
        EXPECT_EQ(hero->health, c.hurts ? 2 : 3) << c.biteTimer;
        EXPECT_EQ(dragon->sensorTouched, c.hurts) << c.biteTimer;
    }
}

TEST_F(IceDragonTest, EveryFrameOfItsBiteInksOverItsBiteSensorEitherWay)
{
    // Biting a hero in reach on either side: the generated bite's ink, placed as the sprite shows it, over the bite
    // sensor (down to 10 px below its feet) within 3 px on every side.
    const datagen::AssetRow* picture = testsupport::generatedRow(Bite);
    ASSERT_NE(picture, nullptr);
    const std::vector<testsupport::Ink> frames = testsupport::inkOfFrames(*picture);
    for (const float dx : {100.f, -100.f})
    {
        // A centre 17 below the hero's sets both on the same floor, so the sensor is at the height
        // of a real bite.
        IceDragon* dragon = make(dx, 17.f);
        // Holds the blast back, which would otherwise start first at this distance.
        dragon->breathTimer = 4.f;
        dragon->engaged = true;
        dragon->groundAhead = true;
        dragon->update();
        dragon->update();
        ASSERT_GT(dragon->biteTimer, 0.f) << dx;
        ASSERT_EQ(dragon->graphic->getAnimationName(), Bite) << dx;
        const testsupport::WorldBox zone = testsupport::bodyBoxOf(*dragon->biteSensor);
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            const testsupport::WorldBox inked = testsupport::worldBoxOf(*dragon->graphic, frames[i]);
            EXPECT_LE(testsupport::beyondBox(zone, inked), 3.f) << "hero at " << dx << ", frame " << i;
        }
    }
}

TEST_F(IceDragonTest, ABiteOfAHeroStandingInReachCostsHimOneHealthOnce)
{
    // On the floor 100 right of the hero, facing him, just after a blast: it bites first.
    IceDragon* dragon = make(100.f, 17.f);
    // The blast stays away for 4 s, longer than the 1.5 s watched below, so the bite is the one
    // attack in play.
    dragon->breathTimer = 4.f;
    // Its sensors are made at the origin, in the scroll world's wall: one update first puts them in front of it,
    // walking on as if its ground sensor had felt the floor.
    dragon->groundAhead = true;
    dragon->update();
    // The dragon engages in its draw, so the camera is centred on it for the ticks that follow.
    Camera::getInstance()->setCenter(dragon->bodies[IceDragon::MainBody]->getPosition());
    float biteTimerBefore = 0.f;
    // Frames are counted from 1, which leaves 0 to mean not hurt yet.
    int hurtFrame = 0;
    // A bite lasts 1.2 s and hurts from 0.7 s on. The 24 frames, 1.5 s, hold one such window; a
    // second bite could not hurt before 1.9 s.
    for (int frame = 1; frame <= 24; ++frame)
    {
        const int health = hero->health;
        tick(Frame);
        if (hero->health < health)
        {
            EXPECT_EQ(hurtFrame, 0) << "hurt again in frame " << frame;
            hurtFrame = frame;
            EXPECT_LT(biteTimerBefore, 0.5f) << frame;
            EXPECT_GT(biteTimerBefore, 0.f) << frame;
        }
        biteTimerBefore = dragon->biteTimer;
    }
    EXPECT_TRUE(dragon->engaged);
    EXPECT_NE(hurtFrame, 0);
    EXPECT_EQ(hero->health, 2);
}

TEST_F(IceDragonTest, TheBlastPushesEveryFrameOf2Point05SecondsWithoutDamageAndComesBack4SecondsLater)
{
    struct Side
    {
        // 200 is inside the blast's 270 and outside the bite's 140, so the cooldown passes without
        // a bite.
        float dx;
        bool flipped;
        // The push goes away from the dragon: from the right of the hero it is negative.
        float push;
    };
    const Side sides[] = {{200.f, false, -3400.f}, {-200.f, true, 3400.f}};
    for (const Side& side : sides)
    {
        IceDragon* dragon = make(side.dx);
        dragon->graphic->setFlipX(side.flipped);
        std::vector<int> pushed;
        std::size_t blasts = 0;
        for (int update = 1; update <= 110; ++update)
        {
            put(*dragon, side.dx);
            // No physics step uses the force up, so it is cleared to make each reading the push of
            // one update.
            hero->body->clearForces();
            // Marks where this draw's entries begin, so earlier blasts are not counted again.
            const std::size_t before = draws.size();
            dragon->draw();
            dragon->update();
            const V force = hero->body->getForce();
            if (force.x != 0.f)
            {
                EXPECT_EQ(force, V(side.push, 0.f)) << side.dx << " " << update;
                pushed.push_back(update);
            }
            for (std::size_t i = before; i < draws.size(); ++i)
                blasts += draws[i].kind == "blast" ? 1 : 0;
        }
        // Updates 1 to 33 (2.0625 s, the first past 2.05 s ending it), then from update 98 (4 s after the end).
        std::vector<int> expected;
        // Update 1 sets the timer to 6.05. After update 33 it is 6.05 - 32 x 0.0625 = 4.05, and
        // update 34 takes it to 3.9875, under the 4 s of cooling, and no longer pushes.
        for (int update = 1; update <= 33; ++update)
            expected.push_back(update);
        // After update 97 there is 0.05 s left. Update 98 uses it up and starts the next blast at
        // once, so it already pushes.
        for (int update = 98; update <= 110; ++update)
            expected.push_back(update);
        EXPECT_EQ(pushed, expected) << side.dx;
        // Drawn (before each update) while blowing: draws 2 to 34, then 99 to 110.
        EXPECT_EQ(blasts, 33u + 12u) << side.dx;
        EXPECT_EQ(hero->health, 3) << side.dx;
    }
}

TEST_F(IceDragonTest, WhilePatrollingItTurnsAtALedgesEndOrAWallInTheSameFrameAndWhileApproachingItStops)
{
    struct Case
    {
        const char* name;
        bool engaged;
        float dx;
        float dy;
        bool flipped;
        bool ground;
        bool wall;
        // Signed by the facing, and zero in an update that turns or stops the dragon.
        float force;
        // At a ledge a patrol turns round, while an engaged dragon stands and keeps facing the
        // hero.
        bool flippedAfter;
        bool walking;
    };
    const Case cases[] = {
        {"patrol left", false, 600.f, 0.f, false, true, false, -610.f, false, true},
        {"ledge end left", false, 600.f, 0.f, false, false, false, 0.f, true, false},
        {"wall left", false, 600.f, 0.f, false, true, true, 0.f, true, false},
        {"patrol right", false, 600.f, 0.f, true, true, false, 610.f, true, true},
        {"ledge end right", false, 600.f, 0.f, true, false, false, 0.f, false, false},
        {"wall right", false, 600.f, 0.f, true, true, true, 0.f, false, false},
        {"approach left", true, 200.f, 0.f, false, true, false, -610.f, false, true},
        {"approach right", true, -200.f, 0.f, true, true, false, 610.f, true, true},
        {"stops at the ledge", true, 200.f, 0.f, false, false, false, 0.f, false, false},
        {"stands within 120", true, 120.f, 150.f, false, true, false, 0.f, false, false},
        {"walls do not stop it", true, 200.f, 0.f, false, true, true, -610.f, false, true},
    };
    for (const Case& c : cases)
    {
        IceDragon* dragon = make(c.dx, c.dy);
        dragon->graphic->setFlipX(c.flipped);
        dragon->engaged = c.engaged;
        // Within the blast's reach: cooling down, so only the walk acts (standing, 150 above it: out of its bite).
        dragon->breathTimer = 4.f;
        // Paused first, so an animation found playing afterwards was started by the update.
        dragon->graphic->pauseAnimation();
        dragon->groundAhead = c.ground;
        dragon->wallAhead = c.wall;
        kinra::PhysicObject* body = dragon->bodies[IceDragon::MainBody];
        body->clearForces();
        dragon->update();
        EXPECT_EQ(body->getForce(), V(c.force, 0.f)) << c.name;
        EXPECT_EQ(dragon->graphic->isFlipX(), c.flippedAfter) << c.name;
        EXPECT_EQ(playing(*dragon), c.walking) << c.name;
        // The update uses both flags up. A contact has to raise groundAhead again before the next
        // one, or the missing ground reads as a ledge.
        EXPECT_FALSE(dragon->groundAhead || dragon->wallAhead) << c.name;
    }
}

TEST_F(IceDragonTest, ItsSensorsAndBlastPictureSitInFrontOfIt)
{
    struct Case
    {
        bool flipped;
        // The bite box is 120 wide and centred 30 ahead, so it reaches 90 ahead, 25 past the
        // body's front at 65.
        V bite;
        V breath;
        // Centred 52 down and 16 high, this box spans 44 to 60 below the centre and so dips 10
        // below the feet at 50.
        V ground;
        // Spans 72 to 88 ahead, which leaves 7 between the body's front and the box.
        V wall;
        // The sensors mirror by changing the sign of x, but the picture does not: it goes from
        // -322 to 3, so each side has its own number.
        V blast;
    };
    const Case cases[] = {
        {false, V(-30.f, 0.f), V(-124.f, -7.f), V(-50.f, 52.f), V(-80.f, 0.f), V(-322.f, -61.f)},
        {true, V(30.f, 0.f), V(124.f, -7.f), V(50.f, 52.f), V(80.f, 0.f), V(3.f, -61.f)},
    };
    for (const Case& c : cases)
    {
        IceDragon* dragon = make(600.f);
        dragon->graphic->setFlipX(c.flipped);
        // Without ground the patrol would turn in this very update and the places would be those
        // of the other side.
        dragon->groundAhead = true;
        dragon->update();
        const V centre = dragon->bodies[IceDragon::MainBody]->getPosition();
        EXPECT_EQ(dragon->biteSensor->getPosition(), centre + c.bite) << c.flipped;
        EXPECT_EQ(dragon->breathSensor->getPosition(), centre + c.breath) << c.flipped;
        EXPECT_EQ(dragon->groundSensor->getPosition(), centre + c.ground) << c.flipped;
        EXPECT_EQ(dragon->wallSensor->getPosition(), centre + c.wall) << c.flipped;
        EXPECT_EQ(dragon->breathSprite->getPosition(MapLocal), centre + c.blast) << c.flipped;
        EXPECT_EQ(V(dragon->x, dragon->y), centre) << c.flipped;
        EXPECT_EQ(dragon->z, 0.f);
    }
}

TEST_F(IceDragonTest, OnItsLedgeItPacesFromEndToEndWithoutFallingOff)
{
    // The scroll world's ledge: x 1200 to 1500, its top at y 600; the hero far below.
    IceDragon* dragon = new IceDragon();
    // The body is 100 high, so a centre at 549 puts the feet at 599, just above the ledge's top.
    dragon->bodies[IceDragon::MainBody]->setPosition(V(1350.f, 549.f), true);
    Camera::getInstance()->setCenter(V(1350.f, 549.f));
    int turns = 0;
    bool flipped = dragon->graphic->isFlipX();
    float left = 1350.f;
    float right = 1350.f;
    // 480 frames are 30 s. Whole ticks run, so the sensors feel the edges themselves and no flag
    // is set by hand.
    for (int frame = 0; frame < 480; ++frame)
    {
        tick(Frame);
        const V centre = dragon->bodies[IceDragon::MainBody]->getPosition();
        // Standing on the ledge the centre is near 550; 560 leaves room for settling, and a real
        // fall soon passes it.
        ASSERT_LT(centre.y, 560.f) << "fell off at frame " << frame;
        left = std::min(left, centre.x);
        right = std::max(right, centre.x);
        if (dragon->graphic->isFlipX() != flipped)
        {
            ++turns;
            flipped = !flipped;
        }
    }
    EXPECT_GE(turns, 2);
    // Its body (130 wide) never leaves the ledge, though its centre may pass an end while it turns.
    EXPECT_GT(left, 1200.f - 65.f);
    // These limits are where the last of the body would leave the ledge: with the centre at 1565
    // its left edge is at 1500.
    EXPECT_LT(right, 1500.f + 65.f);
    EXPECT_FALSE(dragon->engaged);
}

TEST_F(IceDragonTest, OneHitRemovesIt)
{
    IceDragon* dragon = make(600.f);
    // A first tick at full health shows that the later removal comes from the hit.
    tick(Frame);
    ASSERT_EQ(listings(dragon), 1);
    dragon->health -= 1;
    // The dragon leaves the list in this tick; from here on its pointer serves just as an address
    // to look for.
    tick(Frame);
    EXPECT_EQ(listings(dragon), 0);
}

TEST_F(IceDragonTest, AgainstAPlayerWithoutABodyItReadsHisPositionAndPushesNothing)
{
    testsupport::switchToBodilessPlayer();
    // The former hero must not be used after the switch. The helpers that place a dragon read him,
    // so it is placed by hand below.
    hero = nullptr;
    Player* player = currentPlayer();
    ASSERT_TRUE(player->bodies.empty());
    // With no body to read, the entity's own coordinates are the player's place. The dragon stands
    // 200 to his right at the same height, facing him and within reach of its blast.
    player->x = 1000.f;
    player->y = 932.f;
    auto* dragon = new IceDragon();
    dragon->bodies[IceDragon::MainBody]->setPosition(V(1200.f, 932.f), true);
    // Five updates are 0.3125 s, well within a blast's 2.05 s, so it is still blowing at the end,
    // with no body there to take the push.
    for (int update = 0; update < 5; ++update)
    {
        dragon->draw();
        dragon->update();
    }
    EXPECT_TRUE(dragon->engaged);
    EXPECT_TRUE(dragon->blowing);
}

} // namespace
