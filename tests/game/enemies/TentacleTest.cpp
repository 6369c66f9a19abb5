/*
 * Checks the repeating cycle of a tentacle: which picture it shows and which of its two bodies can
 * hurt, at given times. Most tests call update() by hand with a fixed frame time and read
 * cycleTime, the bodies and the sprite; one ticks the whole world to see the hero lose health. The
 * first cycle differs from later ones, since the main body is on from the start and off for the
 * first three seconds afterwards, so the tests run at least two. A second fixture uses the
 * generated pictures to compare the bodies with what is drawn.
 */
#include "game/enemies/Tentacle.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/Rectangle.h"
#include "datagen/AssetTable.h"
#include "game/enemies/EnemyKit.h"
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

#include <memory>
#include <string>
#include <vector>

namespace
{

// The order counts: the asset test compares these names with assetFiles() index by index.
const char* const AnimationNames[] = {"Tentacule_Spawn", "Tentacule_Dying", "Tentacule_Attack", "Tentacule_Vide"};
const char* const Spawn = "Tentacule_Spawn";
const char* const Attack = "Tentacule_Attack";
const char* const Dying = "Tentacule_Dying";

/// Frames of 0.0625 s: a cycle ends on its 245th update (15.3125 s).
constexpr float Dt = 0.0625f;
constexpr int CycleFrames = 245;

/// Tentacles updated by hand beside the scroll world's hero.
class TentacleTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // The constructor shows a picture and takes the body's place from its size, so the
        // pictures are registered first. The last two numbers are the 100 x 260 size used in the
        // placement test.
        for (const char* name : AnimationNames)
            testsupport::registerFakeAnimation(name, 8, 100.f, 100, 260);
        place(Spot::Floor);
        GameManager::getInstance()->frameTime = Dt;
    }

    static bool playing(const Tentacle& tentacle)
    {
        const ombel::AnimationControl* control = tentacle.graphic->getAnimationControl();
        // The null check comes first, so a sprite without a control counts as stopped.
        return control != nullptr && control->isPlaying();
    }

    static kinra::Vector2<float> size(const kinra::PhysicObject* body)
    {
        return testsupport::boundingSize(body);
    }
};

TEST_F(TentacleTest, ItLoadsItsFourAnimationFilesAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = Tentacle::assetFiles();
    ASSERT_EQ(files.size(), 4u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), AnimationNames[i]) << files[i];
    }
}

TEST_F(TentacleTest, ItPlacesItselfWithBothBodiesInTheHurtGroup)
{
    // The point given is the picture's top left corner, not its centre; x and y keep it until the
    // first update.
    Tentacle tentacle(500.f, 600.f, 101.f);
    EXPECT_EQ(tentacle.type, EntityType::Enemy);
    EXPECT_TRUE(tentacle.alive);
    EXPECT_EQ(tentacle.health, 1);
    EXPECT_EQ(tentacle.cycleTime, 0.f);
    EXPECT_TRUE(tentacle.attackPending);
    EXPECT_TRUE(tentacle.dyingPending);
    EXPECT_TRUE(tentacle.spawnPending);
    EXPECT_EQ(tentacle.graphic->getAnimationName(), Spawn);
    EXPECT_TRUE(playing(tentacle));
    EXPECT_EQ(kinra::Vector2<float>(tentacle.x, tentacle.y), kinra::Vector2<float>(500.f, 600.f));

    ASSERT_EQ(tentacle.bodies.size(), 2u);
    const auto* body = dynamic_cast<const kinra::DynamicObject*>(tentacle.bodies[Tentacle::MainBody]);
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->gravityEnabled);
    // Half the 100 x 260 picture right of and below the given point.
    const kinra::Vector2<float> centre(550.f, 730.f);
    EXPECT_EQ(body->getPosition(), centre);
    // The zone's centre is at x 470, so at 80 px wide it covers 430 to 510. The main body covers
    // 525 to 575, which leaves the lash wholly on its left.
    EXPECT_EQ(tentacle.bodies[Tentacle::StrikeZone]->getPosition(), centre + kinra::Vector2<float>(-80.f, 0.f));
    const kinra::Vector2<float> sizes[] = {{50.f, 250.f}, {80.f, 180.f}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const kinra::PhysicObject* b = tentacle.bodies[i];
        // The two bodies share group, callback and owner. They differ in that the main body is
        // solid and on, while the strike zone is a sensor and starts off.
        EXPECT_EQ(b->isSensor(), i == 1) << i;
        EXPECT_EQ(b->isActive(), i == 0) << i;
        EXPECT_EQ(b->getPhysicGroupId(), PhysicsGroup::EnemyHurtSensors) << i;
        EXPECT_EQ(b->collisionCallback, &EnemyKit::onEnemyHurtSensorContact) << i;
        EXPECT_EQ(b->getUserData(), &tentacle) << i;
        EXPECT_EQ(size(b), sizes[i]) << i;
    }
}

TEST_F(TentacleTest, ItRunsItsCycleTwice)
{
    struct Row
    {
        /// Seconds into the cycle after the update.
        float t;
        bool bodyFirstCycle;
        bool bodyLater;
        bool zone;
        const char* firstAnimation;
        const char* laterAnimation;
    };
    // The rows come in pairs around each switch, the last update before it and the first one
    // after. The strike zone, for example, is off at 5.25 s and on at 5.3125 s, then on at 6.75 s
    // and off at 6.8125 s.
    const Row rows[] = {
        {0.0625f, true, false, false, Spawn, Dying},   {2.9375f, true, false, false, Spawn, Dying},
        {3.f, true, true, false, Spawn, Spawn},        {4.75f, true, true, false, Spawn, Spawn},
        {4.8125f, true, true, false, Spawn, Spawn},    {5.25f, true, true, false, Spawn, Spawn},
        {5.3125f, true, true, true, Attack, Attack},   {6.75f, true, true, true, Attack, Attack},
        {6.8125f, true, true, false, Spawn, Spawn},    {11.25f, true, true, false, Spawn, Spawn},
        {11.3125f, true, true, true, Attack, Attack},  {12.75f, true, true, true, Attack, Attack},
        {12.8125f, true, true, false, Spawn, Spawn},   {13.75f, true, true, false, Spawn, Spawn},
        {13.8125f, true, true, false, Dying, Dying},   {15.25f, true, true, false, Dying, Dying},
        {15.3125f, false, false, false, Dying, Dying},
    };
    Tentacle tentacle(500.f, 600.f, 101.f);
    int frame = 0;
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        for (const Row& row : rows)
        {
            // The times are multiples of Dt, so the cast loses nothing: 5.3125 s is update 85 of
            // the first cycle and update 245 + 85 = 330 overall.
            const int target = cycle * CycleFrames + static_cast<int>(row.t / Dt);
            // The same tentacle runs on through the rows and both cycles, so the rows must stay in
            // rising order of time.
            while (frame < target)
            {
                tentacle.update();
                ++frame;
            }
            const bool first = cycle == 0;
            const kinra::Vector2<float> centre = tentacle.bodies[Tentacle::MainBody]->getPosition();
            EXPECT_EQ(tentacle.bodies[Tentacle::MainBody]->isActive(), first ? row.bodyFirstCycle : row.bodyLater)
                << cycle << " " << row.t;
            EXPECT_EQ(tentacle.bodies[Tentacle::StrikeZone]->isActive(), row.zone) << cycle << " " << row.t;
            EXPECT_EQ(tentacle.graphic->getAnimationName(), first ? row.firstAnimation : row.laterAnimation)
                << cycle << " " << row.t;
            // Before 3 s the picture is left over from the constructor or from the last cycle's
            // sinking, so whether it still plays is not checked.
            if (row.t >= 3.f)
            {
                EXPECT_TRUE(playing(tentacle)) << cycle << " " << row.t;
            }
            // The cycle ends at 0, not at the 0.0125 s by which 15.3125 passes 15.3. That keeps
            // the second cycle on the same update counts as the first.
            EXPECT_EQ(tentacle.cycleTime, row.t < 15.3f ? row.t : 0.f) << cycle << " " << row.t;
            // After an update x and y hold the main body's centre, (550, 730) here, and no longer
            // the point given to the constructor.
            EXPECT_EQ(kinra::Vector2<float>(tentacle.x, tentacle.y), centre) << cycle << " " << row.t;
            EXPECT_EQ(tentacle.z, 101.f);
        }
    }
    EXPECT_EQ(tentacle.health, 1);
}

// Each picture is a new sprite from its first frame: rising at 3.0 s, then the lash while the strike zone is on and the
// raised tentacle between, then sinking at 13.8 s.
TEST_F(TentacleTest, EachPictureIsMadeAtItsPhaseFromItsFirstFrame)
{
    Tentacle tentacle(500.f, 600.f, 101.f);
    std::vector<std::string> made;
    for (int frame = 0; frame < 2 * CycleFrames; ++frame)
    {
        const ombel::Sprite* before = tentacle.graphic;
        tentacle.update();
        // A new address marks a new sprite. Names would not do: at 3 s of the first cycle a Spawn
        // picture replaces the constructor's Spawn picture. The old pointer is compared but not
        // read.
        if (tentacle.graphic != before)
        {
            made.push_back(tentacle.graphic->getAnimationName());
            EXPECT_EQ(tentacle.graphic->getAnimationControl()->getCurrentFrame(), 0) << frame;
        }
    }
    // The constructor's own sprite is not in the list, since only changes made by update() are
    // recorded. Each cycle gives six, so both give twelve.
    const std::vector<std::string> cycle = {Spawn, Attack, Spawn, Attack, Spawn, Dying};
    std::vector<std::string> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(made, twice);
}

TEST_F(TentacleTest, ItHurtsTheHeroOnlyThroughItsBodiesWhileTheyAreOn)
{
    struct Case
    {
        /// The body put on the hero; the other is moved far away.
        std::size_t body;
        /// Separate spans of that body being on during which the hero loses health, over two cycles.
        int hurtingSpans;
    };
    // The main body hurts through the first cycle and from 3.0 s of the second; the strike zone in its four windows.
    const Case cases[] = {{Tentacle::MainBody, 2}, {Tentacle::StrikeZone, 4}};
    const kinra::Vector2<float> heroCentre = hero->body->getPosition();
    // The hero is held in place, since falling or being knocked back would take him off the body
    // under test. The centre is captured by value because the fixture keeps this function beyond
    // the local variable's scope.
    beforeUpdate = [this, heroCentre]()
    {
        hero->body->setPosition(heroCentre, true);
        hero->body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    };
    for (const Case& c : cases)
    {
        // Enough health to last both cycles, as he may be hurt several times in one span.
        hero->health = 60;
        hero->invulnerabilityTimer = 2.f;
        auto* tentacle = new Tentacle(0.f, 0.f, 101.f);
        GameManager::getInstance()->objects.push_back(tentacle);
        kinra::PhysicObject* hurting = tentacle->bodies[c.body];
        hurting->setPosition(heroCentre, true);
        // The two indexes are 0 and 1, so 1 - c.body picks the other body. Moving it away leaves
        // one possible cause for a loss; this relies on update() leaving the bodies where they are
        // put.
        tentacle->bodies[1 - c.body]->setPosition(kinra::Vector2<float>(3000.f, -3000.f), true);
        int span = 0;
        bool wasOn = false;
        std::vector<int> spans;
        int earlyFirstCycle = 0;
        for (int frame = 0; frame < 2 * CycleFrames; ++frame)
        {
            // Read before the tick, because the tentacle's update inside the tick may switch the
            // body.
            const bool on = hurting->isActive();
            if (on && !wasOn)
                ++span;
            wasOn = on;
            const int health = hero->health;
            tick(Dt);
            if (hero->health < health)
            {
                EXPECT_TRUE(on) << c.body << " " << frame;
                // Repeated losses within one span count once, so the result is the number of spans
                // that hurt and not the number of hits.
                if (spans.empty() || spans.back() != span)
                    spans.push_back(span);
                // Frame 48 is 3 s. Losses before it come from the main body, on from the start of
                // the first cycle; the strike zone first turns on at 5.3125 s.
                if (frame < 48)
                    ++earlyFirstCycle;
            }
        }
        EXPECT_EQ(static_cast<int>(spans.size()), c.hurtingSpans) << c.body;
        EXPECT_EQ(earlyFirstCycle > 0, c.body == Tentacle::MainBody) << c.body;
        // The list is emptied before the delete, so it never holds a dead pointer and the next
        // case starts with its own tentacle alone.
        GameManager::getInstance()->objects.clear();
        delete tentacle;
    }
}

TEST_F(TentacleTest, PausingFreezesTheCycle)
{
    struct Case
    {
        /// Frames run before the pause.
        int before;
    };
    // The pauses fall at 1.875 s before the rise, at 5.625 and 6.25 s with the strike zone on, at
    // 14.375 s while sinking, and at 0.625 s of the second cycle with both bodies off.
    const Case cases[] = {{30}, {90}, {100}, {230}, {CycleFrames + 10}};
    for (const Case& c : cases)
    {
        Tentacle tentacle(500.f, 600.f, 101.f);
        GameManager::getInstance()->paused = 0;
        for (int frame = 0; frame < c.before; ++frame)
            tentacle.update();
        const float t = tentacle.cycleTime;
        const bool body = tentacle.bodies[Tentacle::MainBody]->isActive();
        const bool zone = tentacle.bodies[Tentacle::StrikeZone]->isActive();
        const std::string animation = tentacle.graphic->getAnimationName();
        GameManager::getInstance()->paused = 1;
        // The pause lasts two whole cycles, so a timer that still ran would pass through all its
        // phases.
        for (int frame = 0; frame < 2 * CycleFrames; ++frame)
            tentacle.update();
        EXPECT_EQ(tentacle.cycleTime, t) << c.before;
        EXPECT_EQ(tentacle.bodies[Tentacle::MainBody]->isActive(), body) << c.before;
        EXPECT_EQ(tentacle.bodies[Tentacle::StrikeZone]->isActive(), zone) << c.before;
        EXPECT_EQ(tentacle.graphic->getAnimationName(), animation) << c.before;
        GameManager::getInstance()->paused = 0;
        tentacle.update();
        // One update after the pause adds one frame time and nothing for the paused frames. None
        // of the cases stops right before the end of a cycle, where the time would go back to 0.
        EXPECT_EQ(tentacle.cycleTime, t + Dt) << c.before;
    }
}

TEST_F(TentacleTest, ThreeMadeAtOnceStayInStep)
{
    std::vector<std::unique_ptr<Tentacle>> tentacles;
    // They stand at different places, so agreement also shows that the position has no part in the
    // timing.
    tentacles.push_back(std::make_unique<Tentacle>(300.f, 600.f, 101.f));
    tentacles.push_back(std::make_unique<Tentacle>(1500.f, 400.f, 101.f));
    tentacles.push_back(std::make_unique<Tentacle>(2700.f, 700.f, 101.f));
    // The 20 extra frames run into the third cycle and so take in a second restart.
    for (int frame = 0; frame < 2 * CycleFrames + 20; ++frame)
    {
        for (auto& tentacle : tentacles)
            tentacle->update();
        const Tentacle& first = *tentacles.front();
        for (std::size_t i = 1; i < tentacles.size(); ++i)
        {
            const Tentacle& other = *tentacles[i];
            // Asserted, so the first frame out of step ends the test instead of failing again on
            // each later one.
            ASSERT_EQ(other.cycleTime, first.cycleTime) << frame << " " << i;
            ASSERT_EQ(other.bodies[Tentacle::MainBody]->isActive(), first.bodies[Tentacle::MainBody]->isActive())
                << frame << " " << i;
            ASSERT_EQ(other.bodies[Tentacle::StrikeZone]->isActive(),
                      first.bodies[Tentacle::StrikeZone]->isActive())
                << frame << " " << i;
            ASSERT_EQ(other.graphic->getAnimationName(), first.graphic->getAnimationName()) << frame << " " << i;
        }
    }
}

} // namespace

namespace
{

/// A tentacle showing the generated pictures' sizes.
class TentaclePictureTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        // The bodies are compared with the drawn shape here, so the made-up 100 x 260 pictures of
        // the other fixture would prove nothing.
        for (const char* name : AnimationNames)
            testsupport::registerGenerated(*testsupport::generatedRow(name));
        place(Spot::Floor);
        GameManager::getInstance()->frameTime = Dt;
    }
};

} // namespace

// What hurts the hero is what he sees: over two cycles, each of its bodies while on lies under every frame of the
// picture shown, as generated, within 3 px on every side: the main body under the tentacle, the strike zone under its
// lash.
TEST_F(TentaclePictureTest, EachBodyOnLiesUnderThePictureShown)
{
    Tentacle tentacle(500.f, 600.f, 101.f);
    for (int frame = 0; frame < 2 * CycleFrames; ++frame)
    {
        tentacle.update();
        const std::string shown = tentacle.graphic->getAnimationName();
        // Looked up again after each update, because the picture changes with the phase. While the
        // lash is shown both bodies are on, so that one picture has to cover both.
        const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(*testsupport::generatedRow(shown));
        for (const kinra::PhysicObject* body : tentacle.bodies)
        {
            // A body that is off cannot hurt, so it may lie outside the picture, as the strike
            // zone does between lashes.
            if (!body->isActive())
                continue;
            const testsupport::WorldBox box = testsupport::bodyBoxOf(*body);
            // The body keeps its size while the animation plays, so it is held against all the
            // frames and not just the current one; the frame with the least ink decides.
            for (std::size_t i = 0; i < inks.size(); ++i)
                ASSERT_LE(testsupport::beyondBox(box, testsupport::worldBoxOf(*tentacle.graphic, inks[i])), 3.f)
                    << (body == tentacle.bodies[Tentacle::MainBody] ? "body" : "strike zone") << " under " << shown
                    << " frame " << i << " at " << tentacle.cycleTime << " s";
        }
    }
}
