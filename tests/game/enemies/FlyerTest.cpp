// Bee and Bat: the two flying enemies.
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bee.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

/// Flyers in the air around the hero standing on the floor at x 1000.
class FlyerTest : public testsupport::ScrollWorld
{
protected:
    // The base goes first, so the scroll world stands when the fake pictures are registered, and
    // both pictures are there before a test makes a Bee or a Bat.
    void SetUp() override
    {
        ScrollWorld::SetUp();
        testsupport::registerFakeAnimation("mob_volant", 4, 100.f, 80, 80);
        testsupport::registerFakeAnimation(Bat::FlyAnimation, 4, 100.f, 40, 40);
        place(Spot::Floor);
    }

    // Deletes the flyers a test has left in the characters list before the base takes the world
    // down, then empties the list so that nothing after it meets a freed pointer.
    void TearDown() override
    {
        std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        for (Entity* entity : characters)
            delete entity;
        characters.clear();
        ScrollWorld::TearDown();
    }

    kinra::Vector2<float> heroCentre() const { return hero->body->getPosition(); }

    /// An enemy whose body is at the hero's centre plus offset, handed to the characters list.
    template <typename T>
    T* make(const kinra::Vector2<float>& offset)
    {
        // The constructor is told no place, so the body is moved afterwards. The list owns the
        // enemy from here on: a test that deletes it earlier must also empty the list, or TearDown
        // would delete it a second time.
        auto* enemy = new T();
        enemy->bodies.front()->setPosition(heroCentre() + offset, true);
        GameManager::getInstance()->characters.push_back(enemy);
        return enemy;
    }

    Bat* makeBat(const kinra::Vector2<float>& offset)
    {
        Bat* bat = make<Bat>(offset);
        // Home was taken from the place the body had at construction. Left there, the bat could
        // find itself away from home after the move and fly off instead of waiting.
        bat->home = bat->bodies.front()->getPosition();
        return bat;
    }

    // Compares addresses and reads nothing through the pointer, so it can be asked about an enemy
    // the game has already removed.
    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }
};

// Ties the one file the bee asks for to the name the other tests fake: its row in the table must
// lead with mob_volant, which SetUp registers.
TEST_F(FlyerTest, TheBeeLoadsItsAnimationFileAsTheGeneratorWritesIt)
{
    const std::vector<std::string> files = Bee::assetFiles();
    ASSERT_EQ(files.size(), 1u);
    const datagen::AssetRow* row = datagen::AssetTable::standard().find(files.front());
    ASSERT_NE(row, nullptr) << files.front();
    EXPECT_EQ(row->names.front(), "mob_volant");
}

TEST_F(FlyerTest, TheyAreMadeAsFlyersWithTheirHurtSensors)
{
    Bee bee;
    EXPECT_EQ(bee.health, 1);
    // A dive falls due when the timer reaches 7, so a fresh bee has 7 - 0.7 = 6.3 s to wait. The
    // bat's timer below starts from 0.
    EXPECT_EQ(bee.diveTimer, 0.7f);
    EXPECT_FALSE(bee.hunting);
    EXPECT_FALSE(bee.graphic->isFlipX());
    EXPECT_EQ(bee.graphic->getScale(), sf::Vector2f(0.6f, 0.6f));
    ASSERT_EQ(bee.bodies.size(), 2u);
    // A fresh bee's sensor is off and leads to no entity, while a fresh bat's is on and leads back
    // to the bat.
    EXPECT_FALSE(bee.bodies[Bee::HurtSensor]->isActive());
    EXPECT_EQ(bee.bodies[Bee::HurtSensor]->getUserData(), nullptr);

    Bat bat;
    EXPECT_EQ(bat.health, 100);
    EXPECT_EQ(bat.diveTimer, 0.f);
    EXPECT_EQ(bat.graphic->getAnimationName(), Bat::FlyAnimation);
    ASSERT_EQ(bat.bodies.size(), 2u);
    EXPECT_TRUE(bat.bodies[Bat::HurtSensor]->isActive());
    EXPECT_EQ(Entity::fromUserData(bat.bodies[Bat::HurtSensor]->getUserData()), &bat);
    // Home starts at the body's centre, so a bat the level leaves unhomed stays where it is made.
    EXPECT_EQ(bat.home, bat.bodies[Bat::MainBody]->getPosition());
}

// Traces the patrol at 3 px an update: 60 to the left end at -180, where the sprite flips, then
// 159 to the right give -180 + 477 = 297. The 220th update turns the bee back with no net move,
// and 159 more end at -180 again. All 379 updates take 379 / 64 = 5.9 s, less than the 6.3 s
// before a dive, so no hunt disturbs the counts.
TEST_F(FlyerTest, ABeePatrols60UpdatesLeftThen160EachWay3AStep)
{
    Bee* bee = make<Bee>({500.f, -400.f});
    const float startX = bee->bodies.front()->getPosition().x;
    struct Row
    {
        int updates;
        bool flipped;
        float dx;
    };
    const Row rows[] = {{59, false, -177.f}, {60, true, -180.f}, {219, true, 297.f}, {220, false, 297.f},
                        {378, false, -177.f}, {379, true, -180.f}};
    int done = 0;
    for (const Row& row : rows)
    {
        // The table counts updates from the start, so each row runs just the difference to the one
        // before it.
        run({}, row.updates - done, 0.015625f);
        done = row.updates;
        EXPECT_EQ(bee->graphic->isFlipX(), row.flipped) << row.updates;
        EXPECT_FLOAT_EQ(bee->bodies.front()->getPosition().x - startX, row.dx) << row.updates;
    }
}

// The quiet updates are 6.3 s divided by the frame time, rounded up: 100.8 gives 101, 50.4 gives
// 51 and 25.2 gives 26. They leave the bee hunting with its sensor still off; the next update is
// the first to dive and switches the sensor on.
TEST_F(FlyerTest, ABeeFirstDivesOnce6Point3SecondsHavePassed)
{
    struct Row
    {
        float dt;
        int quietUpdates;
    };
    for (const Row& row : {Row{0.0625f, 101}, Row{0.125f, 51}, Row{0.25f, 26}})
    {
        // The patrol goes on while the timer runs, so the start must keep the bee within 200 of
        // the hero on x. In the longest row it goes from 100 to -80 and back to 43.
        Bee* bee = make<Bee>({100.f, -230.f});
        run({}, row.quietUpdates, row.dt);
        EXPECT_TRUE(bee->hunting) << row.dt;
        EXPECT_FALSE(bee->bodies[Bee::HurtSensor]->isActive()) << row.dt;
        run({}, 1, row.dt);
        EXPECT_TRUE(bee->bodies[Bee::HurtSensor]->isActive()) << row.dt;
        // Emptied before the delete, so that neither the next row's updates nor TearDown touch the
        // freed bee.
        GameManager::getInstance()->characters.clear();
        delete bee;
    }
}

// Both limits belong to the stopping box: exactly 35 by 70 stops the dive, while half a pixel more
// on either axis alone lets it go on.
TEST_F(FlyerTest, ADivingBeeStopsWithin35By70OfThePlayerAndSwitchesItsSensorOff)
{
    struct Row
    {
        kinra::Vector2<float> offset;
        bool stops;
    };
    const Row rows[] = {{{35.f, 70.f}, true},   {{-35.f, -70.f}, true}, {{0.f, 0.f}, true},
                        {{35.5f, 0.f}, false},  {{0.f, 70.5f}, false},  {{-36.f, -71.f}, false}};
    Bee bee;
    // This bee is in no list, so the frame does not update it. It is run for its frame time, which
    // dive() adds to the timer when called by hand below.
    run({}, 1, 0.0625f);
    for (const Row& row : rows)
    {
        bee.bodies.front()->setPosition(heroCentre() + row.offset, true);
        bee.diveTimer = 7.f;
        bee.hunting = true;
        bee.bodies[Bee::HurtSensor]->setActive(true);
        bee.dive();
        EXPECT_EQ(bee.bodies[Bee::HurtSensor]->isActive(), !row.stops) << row.offset;
        // A stopped dive starts the timer again from 0 and adds the frame, giving 0.0625; one
        // still under way just adds it, giving 7.0625.
        EXPECT_EQ(bee.diveTimer, row.stops ? 0.0625f : 7.0625f) << row.offset;
    }
}

// Its patrol line is where the level placed it (its first update); below it (after a dive), a bee with no player
// within 200 on x rises 6 a frame back to it, and never above it.
TEST_F(FlyerTest, ABeeWithNoPlayerWithin200OnXRises6AFrameToItsPatrolLineNoHigher)
{
    // Clear of the scroll world's ledge (x 1200 to 1500, its top at y 600).
    for (const float dx : {800.f, -600.f})
    {
        Bee* bee = make<Bee>({dx, -400.f});
        const float line = bee->bodies.front()->getPosition().y;
        // The first update records the patrol line, so it must run before the body is pushed down,
        // or the lower place would become the line.
        run({}, 1, 0.015625f);
        ASSERT_TRUE(bee->patrolLine) << dx;
        EXPECT_EQ(*bee->patrolLine, line) << dx;
        EXPECT_EQ(bee->bodies.front()->getPosition().y, line) << dx;
        kinra::PhysicObject* body = bee->bodies.front();
        body->setPosition(kinra::Vector2<float>(body->getPosition().x, line + 100.f), true);
        // Ten frames at 6 px lift it by 60 of the 100 px. Six of the next seven lift it by 36, and
        // the last has just 4 px left, where a full step would overshoot the line.
        run({}, 10, 0.015625f);
        EXPECT_FLOAT_EQ(body->getPosition().y, line + 40.f) << dx;
        run({}, 7, 0.015625f);
        EXPECT_EQ(body->getPosition().y, line) << dx << " reached in the 17th frame, by its last 4 px";
        // Brings the total to 418 updates, about 6.5 s, so the dive is charged by now. The bee
        // still does not hunt, because its patrol stays more than 200 from the hero on x.
        run({}, 400, 0.015625f);
        EXPECT_FALSE(bee->hunting) << dx;
        EXPECT_FALSE(bee->bodies[Bee::HurtSensor]->isActive()) << dx;
        EXPECT_EQ(body->getPosition().y, line) << dx;
        GameManager::getInstance()->characters.clear();
        delete bee;
    }
}

// A bee left alone keeps to its patrol line, so a player stopping under it, its dive recharged, is reached within
// the frames its dive takes from there (10 px a frame); it once rose 6 px a frame without end while alone.
TEST_F(FlyerTest, ABeeLeftAloneDivesAtOnceAtAPlayerStoppingUnderItsPatrol)
{
    Bee* bee = make<Bee>({600.f, -400.f});
    // 500 updates are 7.8 s, which takes the timer from 0.7 past 7. The patrol runs between about
    // 420 and 900 px to the hero's right, so the charged dive waits.
    run({}, 500, 0.015625f);
    ASSERT_FALSE(bee->hunting);
    ASSERT_GE(bee->diveTimer, 7.f);
    kinra::PhysicObject* body = bee->bodies.front();
    EXPECT_EQ(body->getPosition().y, *bee->patrolLine);
    // The player under its patrol, 100 px aside.
    body->setPosition(kinra::Vector2<float>(heroCentre().x + 100.f, body->getPosition().y), true);
    int frames = 0;
    // The timer falls below 7 when a dive ends on the player, so that is what the loop waits for.
    // The limit of 400 keeps it finite if the dive never arrives.
    while (bee->diveTimer >= 7.f && frames < 400)
    {
        run({}, 1, 0.015625f);
        ++frames;
    }
    EXPECT_LT(bee->diveTimer, 7.f) << "its dive never ended on the player";
    // The whole straight way is about 412 px, 42 frames at 10 px each, so 60 leaves room for the
    // frames that begin the dive.
    EXPECT_LT(frames, 60) << "from 400 px above, 10 px a frame";
}

/// The bee with its generated picture (its size as the generator writes it) in place of the fake.
class BeePictureTest : public FlyerTest
{
protected:
    // Calls the scroll world's SetUp and passes over FlyerTest's, so that the fake mob_volant is
    // not registered beside the generated one. The bat's fake is not registered either, so this
    // fixture suits bees alone.
    void SetUp() override
    {
        testsupport::ScrollWorld::SetUp();
        picture = testsupport::generatedRow("mob_volant");
        // A fatal failure here also keeps the test body from running, so the tests may use picture
        // without checking it again.
        ASSERT_NE(picture, nullptr);
        testsupport::registerGenerated(*picture);
        place(Spot::Floor);
    }

    const datagen::AssetRow* picture = nullptr;
};

// What hurts the hero lies where he sees the bee: every frame of its generated picture, placed as the game places it
// (centred unscaled 25 px right of its body, drawn at 0.6), inks over its body and its hurt sensor within 3 px,
// patrolling either way and diving either way (the sensor carried with the body).
TEST_F(BeePictureTest, EveryFrameInksOverItsBodyAndItsHurtSensor)
{
    // The ink is measured once for each frame of the picture; the loop below then places it by the
    // sprite's own position, scale and flip.
    const std::vector<testsupport::Ink> frames = testsupport::inkOfFrames(*picture);
    ASSERT_FALSE(frames.empty());
    struct Case
    {
        const char* what;
        kinra::Vector2<float> offset;
        bool flipped;
        bool diving;
    };
    const Case cases[] = {
        {"patrolling left", {600.f, -400.f}, false, false},
        {"patrolling right", {600.f, -400.f}, true, false},
        {"diving from the right", {150.f, -300.f}, false, true},
        {"diving from the left", {-150.f, -300.f}, true, true},
    };
    for (const Case& c : cases)
    {
        Bee* bee = make<Bee>(c.offset);
        // Set by hand to spare the updates a real turn takes. Unflipped faces left, as on the
        // first leg of the patrol.
        bee->graphic->setFlipX(c.flipped);
        if (c.diving)
        {
            bee->diveTimer = 7.f;
            bee->hunting = true;
        }
        // The second update dives toward the player the first one found.
        run({}, 2, 0.015625f);
        ASSERT_EQ(bee->bodies[Bee::HurtSensor]->isActive(), c.diving) << c.what;
        const kinra::Vector2<float> body = bee->bodies[Bee::MainBody]->getPosition();
        const kinra::Vector2<float> sensor = bee->bodies[Bee::HurtSensor]->getPosition();
        // The sensor sits 3 px to one side of the body, so the absolute distance serves for both
        // facings.
        EXPECT_NEAR(std::fabs(sensor.x - body.x), 3.f, 0.01f) << c.what;
        EXPECT_NEAR(sensor.y, body.y, 0.01f) << c.what;
        for (const kinra::PhysicObject* part : {bee->bodies[Bee::MainBody], bee->bodies[Bee::HurtSensor]})
        {
            const testsupport::WorldBox zone = testsupport::bodyBoxOf(*part);
            for (std::size_t i = 0; i < frames.size(); ++i)
            {
                const testsupport::WorldBox inked = testsupport::worldBoxOf(*bee->graphic, frames[i]);
                // Measures how far the zone reaches outside the inked box, so a zone smaller than
                // the picture passes, and one that could hurt where nothing is drawn fails beyond
                // 3 px.
                EXPECT_LE(testsupport::beyondBox(zone, inked), 3.f)
                    << c.what << ", " << (part == bee->bodies.front() ? "body" : "sensor") << ", frame " << i;
            }
        }
        GameManager::getInstance()->characters.clear();
        delete bee;
    }
}

// The bat's timer starts from 0, and 48, 24 and 12 updates make exactly 3 s. One more update is
// still quiet on x and leaves the bat hunting; the one after it flies.
TEST_F(FlyerTest, ABatDivesOnce3SecondsHavePassedWithThePlayerInsideTheBox)
{
    struct Row
    {
        float dt;
        int quietUpdates;
    };
    for (const Row& row : {Row{0.0625f, 49}, Row{0.125f, 25}, Row{0.25f, 13}})
    {
        Bat* bat = makeBat({150.f, -150.f});
        const float startX = bat->bodies.front()->getPosition().x;
        run({}, row.quietUpdates, row.dt);
        EXPECT_EQ(bat->bodies.front()->getPosition().x, startX) << row.dt;
        EXPECT_TRUE(bat->hunting) << row.dt;
        run({}, 1, row.dt);
        // The hero is 150 px away on both axes, so a dive of 8 px a frame covers about 5.7 on x, a
        // little over the 5 asked for.
        EXPECT_LT(bat->bodies.front()->getPosition().x, startX - 5.f) << row.dt;
        EXPECT_TRUE(bat->graphic->isFlipX()) << row.dt;
        GameManager::getInstance()->characters.clear();
        delete bat;
    }
    // Outside the box it never dives.
    Bat* far = makeBat({250.f, -150.f});
    const float farX = far->bodies.front()->getPosition().x;
    // This is 6.25 s, twice the wait. The height is the same as for the diving bats, so the 250 px
    // on x alone keep this one out of the box.
    run({}, 100, 0.0625f);
    EXPECT_EQ(far->bodies.front()->getPosition().x, farX);
    EXPECT_FALSE(far->hunting);
}

// The first three rows are off on one axis at most, and a distance of exactly 5 does not count as
// away. The last two are off by 300 on both, so a 5 px step along the diagonal moves 5 * 0.7071 =
// 3.5355 on x.
TEST_F(FlyerTest, ABatFliesHomeOnlyWhenMoreThan5AwayOnBothAxes)
{
    struct Row
    {
        kinra::Vector2<float> fromHome;
        float xStep;
        bool flipped;
    };
    const Row rows[] = {{{300.f, 0.f}, 0.f, false},     {{5.f, 300.f}, 0.f, false},
                        {{2.f, -300.f}, 0.f, false},    {{300.f, 300.f}, -3.5355f, true},
                        {{-300.f, -300.f}, 3.5355f, false}};
    for (const Row& row : rows)
    {
        Bat* bat = makeBat({600.f, -400.f});
        const kinra::Vector2<float> start = bat->home + row.fromHome;
        bat->bodies.front()->setPosition(start, true);
        // The first update does not move the bat on x yet; the flight home shows from the second.
        run({}, 1, 0.0625f);
        EXPECT_EQ(bat->bodies.front()->getPosition().x, start.x) << row.fromHome;
        run({}, 1, 0.0625f);
        // The tolerance leaves room for the wave, which shifts y by up to 2.5 px an update and so
        // tilts the diagonal slightly.
        EXPECT_NEAR(bat->bodies.front()->getPosition().x - start.x, row.xStep, 0.05f) << row.fromHome;
        EXPECT_EQ(bat->graphic->isFlipX(), row.flipped) << row.fromHome;
        GameManager::getInstance()->characters.clear();
        delete bat;
    }
}

// The wave adds 2.5 * cos(waveClock / 300) to y in each update, on top of whatever flight the bat
// is making. Each frame's rise or fall must therefore be that flight's y step plus the wave, in
// all three states.
TEST_F(FlyerTest, TheBatsWaveGoesOnAtHomeWhileDivingAndWhileFlyingHome)
{
    struct Row
    {
        const char* what;
        kinra::Vector2<float> offset;
        kinra::Vector2<float> fromHome;
        float diveTimer;
    };
    const Row rows[] = {{"at home", {600.f, -400.f}, {0.f, 0.f}, 0.f},
                        {"diving", {150.f, -150.f}, {0.f, 0.f}, 3.f},
                        {"flying home", {600.f, -400.f}, {300.f, 300.f}, 0.f}};
    for (const Row& row : rows)
    {
        Bat* bat = makeBat(row.offset);
        bat->bodies.front()->setPosition(bat->home + row.fromHome, true);
        bat->diveTimer = row.diveTimer;
        // Two updates get the dive or the flight home under way before anything is measured.
        run({}, 2, 0.0625f);
        for (int frame = 0; frame < 6; ++frame)
        {
            const kinra::Vector2<float> before = bat->bodies.front()->getPosition();
            // Read before the update, since a step follows the direction the bat already holds: 8
            // px toward the player, 5 px toward home, or none.
            const kinra::Vector2<float> moved =
                bat->hunting ? bat->playerDirection * 8.f
                             : (std::fabs(before.x - bat->home.x) > 5.f && std::fabs(before.y - bat->home.y) > 5.f
                                    ? bat->homeDirection * 5.f
                                    : kinra::Vector2<float>(0.f, 0.f));
            run({}, 1, 0.0625f);
            // Read after the update, because the clock is moved on before the wave is taken from
            // it.
            const float wave = 2.5f * std::cos(bat->waveClock / 300.f);
            EXPECT_NEAR(bat->bodies.front()->getPosition().y - before.y, moved.y + wave, 0.001f)
                << row.what << " " << frame;
        }
        GameManager::getInstance()->characters.clear();
        delete bat;
    }
}

TEST_F(FlyerTest, AHitBatStopsPlaysItsDeathFadesFrom1Point6AndIsRemovedAfter2Seconds)
{
    // The pass without the death picture goes first, since registering it lasts for the rest of
    // the test. The timing must be the same with or without it.
    for (const bool deathAnimation : {false, true})
    {
        if (deathAnimation)
            testsupport::registerFakeAnimation(Bat::DeathAnimation, 4, 100.f, 40, 40);
        Bat* bat = makeBat({150.f, -150.f});
        run({}, 1, 0.0625f);
        const kinra::Vector2<float> body = bat->bodies[Bat::MainBody]->getPosition();
        const kinra::Vector2<float> sensor = bat->bodies[Bat::HurtSensor]->getPosition();
        bat->health = 99;
        run({}, 1, 0.0625f);
        EXPECT_FALSE(bat->bodies[Bat::MainBody]->isActive()) << deathAnimation;
        EXPECT_FALSE(bat->bodies[Bat::HurtSensor]->isActive()) << "a dying bat hurts no more " << deathAnimation;
        if (deathAnimation)
        {
            EXPECT_EQ(bat->graphic->getAnimationName(), Bat::DeathAnimation);
        }
        // With the update that noticed the hit this makes 25, or 1.5625 s, still short of 1.6, so
        // the bat is fully opaque.
        run({}, 24, 0.0625f);
        EXPECT_EQ(bat->death.alpha, 255) << deathAnimation;
        // The 26th update reaches 1.625 s and takes the first 12 off the alpha: 255 - 12 = 243.
        run({}, 1, 0.0625f);
        EXPECT_EQ(bat->death.alpha, 243) << deathAnimation;
        bat->draw();
        EXPECT_EQ(draws.back().colour.a, 243) << deathAnimation;
        // Six more updates give 243 - 72 = 171 and exactly 2 s, at which the bat is still listed;
        // the 33rd update passes 2 s and removes it.
        run({}, 6, 0.0625f);
        EXPECT_EQ(bat->bodies[Bat::MainBody]->getPosition(), body) << deathAnimation;
        EXPECT_EQ(bat->bodies[Bat::HurtSensor]->getPosition(), sensor) << deathAnimation;
        EXPECT_EQ(bat->death.alpha, 171) << deathAnimation;
        EXPECT_TRUE(listed(bat)) << deathAnimation;
        run({}, 1, 0.0625f);
        EXPECT_FALSE(listed(bat)) << deathAnimation;
    }
}

} // namespace
