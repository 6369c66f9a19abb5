/*
 * Tests the tent bandit as a count-down: it strikes, draws or sheathes by the player's distance,
 * then holds that choice until its cooldown runs out. The fixture holds the hero on x before each
 * update, a tick advances the world one frame, and the test then reads animation, cooldown, facing
 * and hurt sensor. Distance changes through the hero, since the bandit itself stays put. Fake
 * pictures serve the timing and distance tests; a derived fixture registers the generated ones to
 * compare the sensor with the drawn strike.
 */
#include "game/enemies/BanditIdle.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "Physics/Rectangle.h"
#include "datagen/AssetTable.h"
#include "datagen/Canvas.h"
#include "datagen/PictureProducer.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

const char* const Strike = "Bandit_Tente_Atk";
const char* const Sheathe = "Bandit_Tente_Desengage";
const char* const Draw = "Bandit_Tente_Engage";
// Passed to the sprite's getPosition; read this way, the drawn sprite's place equals the main
// body's centre.
constexpr int MapLocal = 1;

/// Tent bandits beside the hero, who stands on the floor at x 1000; the hurt sensor's height meets its body.
class BanditIdleTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // Virtual: SetUp runs on the finished fixture, so a derived fixture's own pictures are
        // registered here.
        registerPictures();
        place(Spot::Floor);
        // Twenty leaves room for the three losses of two in the strike test, which ends at 14.
        hero->health = 20;
        // The lambda reads dx at each call, so a test moves the player by setting dx between
        // ticks.
        beforeUpdate = [this]()
        {
            // The hero held at x 1000; the bandit's dx is moved by the player.
            kinra::PhysicObject* body = hero->body;
            body->setPosition(kinra::Vector2<float>(heroX + dx, body->getPosition().y), true);
            // Sideways speed is cleared but vertical speed kept, so holding the hero on x does not
            // disturb how he falls or rests on the floor.
            body->setLinearVelocity(kinra::Vector2<float>(0.f, body->getLinearVelocity().y));
        };
    }

    void TearDown() override
    {
        // The characters go first, before the base class takes down what it set up: the reverse
        // order of SetUp.
        testsupport::deleteCharacters();
        ScrollWorld::TearDown();
    }

    /// A bandit banditDx right of x 1000 and 100 above the hero's centre, in the characters list.
    BanditIdle* make(float banditDx)
    {
        const kinra::Vector2<float> centre = hero->body->getPosition();
        // At this height an updated sensor, 62.5 below the bandit and 75 tall, spans from 75 above
        // the hero's centre down to that centre. With banditDx 100 it is centred on x 1020 and 50
        // wide, so it covers 995 to 1045 and meets the hero at 1000.
        auto* bandit = new BanditIdle(heroX + banditDx, centre.y - 100.f, 50.f);
        // Being in the list is what gets the bandit updated by tick and deleted by TearDown. A
        // test that deletes it earlier must clear the list first, or the list keeps a dangling
        // pointer.
        GameManager::getInstance()->characters.push_back(bandit);
        return bandit;
    }

    /// Registers the pictures the bandits show.
    virtual void registerPictures()
    {
        for (const char* name : {Strike, Sheathe, Draw})
            testsupport::registerFakeAnimation(name, 8, 100.f, 200, 200);
        testsupport::registerFakeImage("Bandit_Tente_Idle", 200, 200);
    }

    /// Where the hero's body is held on x: heroX + dx.
    const float heroX = 1000.f;
    // Zero leaves the hero at x 1000. Tests that need a bandit banditDx to his right, with the
    // bandit made at 1000, set this to -banditDx.
    float dx = 0.f;
};

/// The bandits showing the generated pictures' sizes.
class BanditIdlePictureTest : public BanditIdleTest
{
protected:
    void registerPictures() override
    {
        for (const char* name : {Strike, Sheathe, Draw, "Bandit_Tente_Idle"})
            testsupport::registerGenerated(*testsupport::generatedRow(name));
    }
};

/// The share of the world box's pixels (their centres) that the canvas, shown by sprite, inks.
float inkedShare(const datagen::Canvas& picture, const ombel::Sprite& sprite, const testsupport::WorldBox& box)
{
    const kinra::Vector2<int> size = sprite.getDimensions();
    // The picture's left edge in the world: the sprite's position less the origin's share of the
    // width. With origin 0.5 and width 200, a sprite at x 1100 starts at 1000.
    const float left = sprite.getPosition(1).x - sprite.getRelativeOrigin().x * static_cast<float>(size.x);
    const float top = testsupport::placementOf(sprite).top;
    int inked = 0;
    int samples = 0;
    // Samples sit on half coordinates, the centres of whole pixels. A box from 995 to 1045 gives
    // 995.5 to 1044.5, which is 50 columns.
    for (float y = std::ceil(box.top) + 0.5f; y < box.bottom; y += 1.f)
        for (float x = std::ceil(box.left) + 0.5f; x < box.right; x += 1.f)
        {
            int column = static_cast<int>(std::floor(x - left));
            // A flipped sprite shows its columns mirrored while the canvas is stored unflipped: in
            // a picture 200 wide, column 0 on screen reads column 199.
            if (sprite.isFlipX())
                column = size.x - 1 - column;
            const int row = static_cast<int>(std::floor(y - top));
            // Counted before the bounds check, so a part of the box outside the picture lowers the
            // share instead of being left out.
            ++samples;
            if (column >= 0 && column < picture.width() && row >= 0 && row < picture.height() &&
                picture.at(column, row).a > 0)
                ++inked;
        }
    // A box holding no pixel centre gives 0 rather than a division by zero, so it fails a
    // minimum-share check.
    return samples > 0 ? static_cast<float>(inked) / static_cast<float>(samples) : 0.f;
}

TEST_F(BanditIdleTest, ItLoadsItsThreeAnimationFilesAndItsStillImageAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = BanditIdle::assetFiles();
    const char* const names[] = {Strike, Sheathe, Draw, "Bandit_Tente_Idle"};
    // Stops the test here on a wrong count, because the loop indexes the four names by the file's
    // place in the list.
    ASSERT_EQ(files.size(), 4u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), names[i]) << files[i];
    }
}

// This bandit is never updated, so the values are those the constructor leaves. The cooldown of 0
// is what lets the first update choose an animation at once.
TEST_F(BanditIdleTest, ItIsMadeStillAtItsPositionShowingItsImageFlipped)
{
    BanditIdle bandit(300.f, 400.f, 60.f);
    EXPECT_EQ(bandit.type, EntityType::Enemy);
    EXPECT_EQ(bandit.health, 50);
    EXPECT_EQ(bandit.cooldown, 0.f);
    EXPECT_TRUE(bandit.facing);
    EXPECT_EQ(kinra::Vector2<float>(bandit.x, bandit.y), kinra::Vector2<float>(300.f, 400.f));
    EXPECT_EQ(bandit.z, 60.f);
    EXPECT_EQ(bandit.graphic->getAnimationName(), "");
    EXPECT_TRUE(bandit.graphic->isFlipX());

    struct Body
    {
        int group;
        bool carriesBandit;
        kinra::Vector2<float> place;
        kinra::Vector2<float> size;
    };
    // The new sensor lies 150 right of and below the bandit's position; updates later move it to
    // 80 at the side and 62.5 below.
    const Body expected[] = {
        {PhysicsGroup::EnemyBodies, true, {300.f, 400.f}, {35.f, 135.f}},
        {PhysicsGroup::EnemyHurtSensors, false, {450.f, 550.f}, {50.f, 75.f}},
    };
    ASSERT_EQ(bandit.bodies.size(), 2u);
    // Must hold before the next line, whose static_cast is valid only for a DynamicObject.
    ASSERT_NE(dynamic_cast<kinra::DynamicObject*>(bandit.bodies[0]), nullptr);
    EXPECT_FALSE(static_cast<kinra::DynamicObject*>(bandit.bodies[0])->gravityEnabled);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const kinra::PhysicObject* body = bandit.bodies[i];
        EXPECT_EQ(body->isSensor(), i == 1) << i;
        EXPECT_TRUE(body->isActive()) << i;
        EXPECT_EQ(body->getPhysicGroupId(), expected[i].group) << i;
        EXPECT_EQ(body->collisionCallback, &BanditIdle::onBanditIdleContact) << i;
        EXPECT_EQ(body->getUserData() == &bandit, expected[i].carriesBandit) << i;
        EXPECT_EQ(body->getPosition(), expected[i].place) << i;
        EXPECT_EQ(testsupport::boundingSize(body), expected[i].size) << i;
    }
}

TEST_F(BanditIdleTest, OnItsFirstUpdateItStrikesDrawsOrSheathesByThePlayersDistance)
{
    struct Case
    {
        float banditDx;
        const char* animation;
        float cooldown;
        bool facing;
    };
    // The limits are strict: 199.75 strikes and 200 draws, 399.75 draws and 400 sheathes. Quarters
    // are exact in float, so no rounding blurs these edges. Facing is true only with the bandit
    // right of the player, so a distance of 0 gives false.
    const Case cases[] = {
        {100.f, Strike, 5.24f, true},   {-100.f, Strike, 5.24f, false}, {0.f, Strike, 5.24f, false},
        {199.75f, Strike, 5.24f, true}, {200.f, Draw, 0.92f, true},     {-200.f, Draw, 0.92f, false},
        {399.75f, Draw, 0.92f, true},   {400.f, Sheathe, 0.92f, true},  {-400.f, Sheathe, 0.92f, false},
        {1000.f, Sheathe, 0.92f, true},
    };
    for (const Case& c : cases)
    {
        // A fresh bandit for each case, since a used one would hold its earlier choice until the
        // cooldown ran out.
        BanditIdle* bandit = make(c.banditDx);
        tick(0.0625f);
        EXPECT_EQ(bandit->graphic->getAnimationName(), c.animation) << c.banditDx;
        EXPECT_EQ(bandit->cooldown, c.cooldown) << c.banditDx;
        EXPECT_EQ(bandit->facing, c.facing) << c.banditDx;
        // Holds for a strike too: a cooldown of 5.24 has not yet come down to the sensor's window.
        EXPECT_FALSE(bandit->bodies[BanditIdle::HurtSensor]->isActive()) << c.banditDx;
        GameManager::getInstance()->characters.clear();
        delete bandit;
    }
}

TEST_F(BanditIdleTest, TheHurtSensorIsOnStrictlyInsideTheWindowAndTheHeroLosesTwoAtMostOnceASecond)
{
    struct Case
    {
        float dt;
        /// The updates after a strike's first whose count-down lies in (2.8, 3.6), and the one restarting it.
        int firstOn;
        int lastOn;
        int period;
    };
    // Frame k after the strike leaves 5.24 - k dt: 0.0625 s frames 27 to 39, then the next strike at 84.
    const Case cases[] = {{0.0625f, 27, 39, 84}, {0.125f, 14, 19, 42}};
    for (const Case& c : cases)
    {
        hero->health = 20;
        // Starts past the second of invulnerability, so the first contact costs health.
        hero->invulnerabilityTimer = 2.f;
        BanditIdle* bandit = make(100.f);
        std::vector<int> on;
        std::vector<int> expectedOn;
        std::vector<int> losses;
        std::vector<int> expectedLosses;
        for (int strike = 0; strike < 3; ++strike)
        {
            for (int k = c.firstOn; k <= c.lastOn; ++k)
                expectedOn.push_back(strike * c.period + k);
            // Hurt in the physics step after the sensor comes on.
            expectedLosses.push_back(strike * c.period + c.firstOn + 1);
        }
        int health = hero->health;
        for (int frame = 0; frame < 3 * c.period; ++frame)
        {
            tick(c.dt);
            if (bandit->bodies[BanditIdle::HurtSensor]->isActive())
                on.push_back(frame);
            if (hero->health != health)
            {
                losses.push_back(frame);
                EXPECT_EQ(health - hero->health, 2) << c.dt << " " << frame;
            }
            health = hero->health;
            if (frame % c.period == 0)
            {
                EXPECT_EQ(bandit->cooldown, 5.24f) << c.dt << " " << frame;
            }
        }
        EXPECT_EQ(on, expectedOn) << c.dt;
        EXPECT_EQ(losses, expectedLosses) << c.dt;
        GameManager::getInstance()->characters.clear();
        delete bandit;
    }
}

TEST_F(BanditIdleTest, ASheathedBanditDoesNotStrikeUntilItHasDrawnAgain)
{
    // Being in reach is not enough for a sheathed bandit: its cooldown expires during the 40
    // frames at 100, yet it stays sheathed. A distance of 300 makes it draw at once, and the
    // strike then waits for the draw's 0.92 s.
    struct Phase
    {
        int frames;
        float banditDx;
        const char* animation;
    };
    // 0.0625 s frames: 0.92 s runs out on the 15th frame after a change.
    const Phase phases[] = {
        {15, 600.f, Sheathe}, {40, 100.f, Sheathe}, {1, 300.f, Draw}, {14, 100.f, Draw}, {1, 100.f, Strike},
    };
    BanditIdle* bandit = make(0.f);
    bool struckEarly = false;
    for (const Phase& phase : phases)
    {
        // The bandit stands at x 1000, so moving the hero by the negative distance puts it
        // banditDx to his right.
        dx = -phase.banditDx;
        for (int frame = 0; frame < phase.frames; ++frame)
        {
            tick(0.0625f);
            // Compares pointers, not text, which works because the table holds the Strike constant
            // itself.
            if (phase.animation != Strike && bandit->bodies[BanditIdle::HurtSensor]->isActive())
                struckEarly = true;
        }
        EXPECT_EQ(bandit->graphic->getAnimationName(), phase.animation) << phase.banditDx;
    }
    EXPECT_FALSE(struckEarly);
}

TEST_F(BanditIdleTest, ItHoldsItsFacingUntilTheCountDownRunsOut)
{
    struct Phase
    {
        int frames;
        float banditDx;
        bool facing;
    };
    // A strike lasts 84 frames of 0.0625 s: the player crossing sides meanwhile is not looked at.
    const Phase phases[] = {
        {1, 100.f, true}, {83, -100.f, true}, {1, -100.f, false}, {83, 100.f, false}, {1, 100.f, true}};
    BanditIdle* bandit = make(0.f);
    const kinra::Vector2<float> centre = bandit->bodies[BanditIdle::MainBody]->getPosition();
    for (const Phase& phase : phases)
    {
        dx = -phase.banditDx;
        for (int frame = 0; frame < phase.frames; ++frame)
            tick(0.0625f);
        EXPECT_EQ(bandit->facing, phase.facing) << phase.frames;
        EXPECT_EQ(bandit->graphic->getAnimationName(), Strike);
        // The sensor sits 80 on the side the bandit faces, left when facing is true.
        EXPECT_EQ(bandit->bodies[BanditIdle::HurtSensor]->getPosition(),
                  kinra::Vector2<float>(bandit->x + (phase.facing ? -80.f : 80.f), bandit->y + 62.5f));
        // The flip, position and origin checked below are read after drawing.
        bandit->draw();
        EXPECT_EQ(bandit->graphic->isFlipX(), phase.facing);
        EXPECT_EQ(bandit->graphic->getPosition(MapLocal), centre);
        EXPECT_EQ(bandit->graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
        EXPECT_EQ(bandit->bodies[BanditIdle::MainBody]->getPosition(), centre) << "it never moves";
    }
}

// The callback is called directly, with no tick, so neither overlap nor the strike's window plays
// a part: the result rests on the two bodies passed in. A null on either side must be accepted and
// cost nothing.
TEST_F(BanditIdleTest, OnlyItsHurtSensorMeetingThePlayersBodyHurtsThePlayerByTwo)
{
    BanditIdle bandit(300.f, 400.f, 0.f);
    struct Case
    {
        const char* name;
        kinra::PhysicObject* self;
        kinra::PhysicObject* other;
        int loss;
    };
    const Case cases[] = {
        {"sensor on hero", bandit.bodies[BanditIdle::HurtSensor], hero->body, 2},
        {"body on hero", bandit.bodies[BanditIdle::MainBody], hero->body, 0},
        {"sensor on body", bandit.bodies[BanditIdle::HurtSensor], bandit.bodies[BanditIdle::MainBody], 0},
        {"no other", bandit.bodies[BanditIdle::HurtSensor], nullptr, 0},
        {"no self", nullptr, hero->body, 0},
    };
    for (const Case& c : cases)
    {
        // Health and invulnerability are reset for each pair; otherwise the loss in the first case
        // would shield the hero in the later ones and hide a wrong hit.
        hero->health = 20;
        hero->invulnerabilityTimer = 2.f;
        BanditIdle::onBanditIdleContact(c.self, c.other);
        EXPECT_EQ(20 - hero->health, c.loss) << c.name;
    }
}

} // namespace

// What hurts the hero is what he sees: facing either way, while its strike sensor is on, every frame of its strike's
// picture, as generated, inks over the sensor's part above the ground the bandit stands on (the ground inks the part
// below) within 3 px on every side, its stroke's fan over all but a sliver of that part.
TEST_F(BanditIdlePictureTest, ItsStrikeSensorLiesUnderItsStrike)
{
    const datagen::AssetRow* row = testsupport::generatedRow(Strike);
    ASSERT_NE(row, nullptr);
    const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(*row);
    for (const float banditDx : {100.f, -100.f})
    {
        SCOPED_TRACE(banditDx > 0.f ? "facing left" : "facing right");
        BanditIdle* bandit = make(banditDx);
        const kinra::PhysicObject* sensor = bandit->bodies[BanditIdle::HurtSensor];
        // Made on, its sensor goes off at its first update until the strike's window.
        tick(0.0625f);
        // The window opens on the 27th update after the strike's first, so 40 tries are enough,
        // and the assertion below catches a sensor that never comes on.
        for (int frame = 0; frame < 40 && !sensor->isActive(); ++frame)
            tick(0.0625f);
        ASSERT_TRUE(sensor->isActive());
        ASSERT_EQ(bandit->graphic->getAnimationName(), Strike);
        bandit->draw();
        testsupport::WorldBox zone = testsupport::bodyBoxOf(*sensor);
        // The sensor reaches 100 below the bandit's position but its body ends at 67.5, so the
        // lowest 32.5 are cut off and a zone 42.5 high is judged.
        zone.bottom = std::min(zone.bottom, testsupport::bodyBoxOf(*bandit->bodies[BanditIdle::MainBody]).bottom);
        // Every frame of the strike is held against the same zone, whichever one the sprite shows
        // at this moment.
        for (std::size_t i = 0; i < inks.size(); ++i)
        {
            EXPECT_LE(testsupport::beyondBox(zone, testsupport::worldBoxOf(*bandit->graphic, inks[i])), 3.f)
                << "frame " << i;
            EXPECT_GE(inkedShare(datagen::PictureProducer::frame(*row, static_cast<int>(i)), *bandit->graphic, zone),
                      0.95f)
                << "frame " << i;
        }
        GameManager::getInstance()->characters.clear();
        delete bandit;
    }
}
