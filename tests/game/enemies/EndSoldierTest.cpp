// Tests of EndSoldier and of the ledge it reads through CaveLedgeSource.
#include "game/enemies/EndSoldier.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "datagen/AssetTable.h"
#include "enemies/support/LedgeState.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

const char* const AnimationNames[] = {"EndSoldierMovement", "EndSoldierAttack", "EndSoldierJump",
                                      "EndSoldierStanding", "EndSoldierEngage", "EndSoldierDesengage"};
const char* const Walk = "EndSoldierMovement";
const char* const Strike = "EndSoldierAttack";
const char* const Jump = "EndSoldierJump";
const char* const Stand = "EndSoldierStanding";

constexpr int MapLocal = 1;
using V = kinra::Vector2<float>;

/// Soldiers around the hero standing at x 1000 on the scroll world's floor, a cave state current whose ledge is
/// centred on (1000, 800) unless a test takes it away.
class EndSoldierTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        for (const char* name : AnimationNames)
            testsupport::registerFakeAnimation(name, 8, 100.f, 200, 200);
        place(Spot::Floor);
        ledge = std::make_unique<kinra::ColliderObject>(new kinra::BoundingConvex(408.f, 40.f));
        ledge->setPosition(LedgeCentre, false);
        makeCurrentState(std::nullopt, std::make_unique<testsupport::LedgeState>(ledge.get()));
        GameManager::getInstance()->frameTime = 0.0625f;
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        makeCurrentState();
        ledge.reset();
        ScrollWorld::TearDown();
    }

    V heroCentre() const { return hero->body->getPosition(); }

    /// A soldier whose body's centre is dx right of the hero's, at height y, at rest.
    std::unique_ptr<EndSoldier> make(float dx, float y = 700.f)
    {
        auto soldier = std::make_unique<EndSoldier>();
        put(*soldier, heroCentre().x + dx, y);
        return soldier;
    }

    static void put(EndSoldier& soldier, float x, float y)
    {
        soldier.bodies[EndSoldier::MainBody]->setPosition(V(x, y), true);
        soldier.bodies[EndSoldier::MainBody]->setLinearVelocity(V(0.f, 0.f));
    }

    static V body(const EndSoldier& soldier) { return soldier.bodies[EndSoldier::MainBody]->getPosition(); }
    static V sensor(const EndSoldier& soldier) { return soldier.bodies[EndSoldier::HurtSensor]->getPosition(); }
    static bool striking(const EndSoldier& soldier) { return soldier.bodies[EndSoldier::HurtSensor]->isActive(); }

    const V LedgeCentre = V(1000.f, 800.f);
    std::unique_ptr<kinra::ColliderObject> ledge;
};

TEST_F(EndSoldierTest, ItLoadsItsSixAnimationFilesAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = EndSoldier::assetFiles();
    ASSERT_EQ(files.size(), 6u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), AnimationNames[i]) << files[i];
    }
}

TEST_F(EndSoldierTest, ItIsMadeStandingWithABodyAndAnIdleHurtSensorOnIt)
{
    EndSoldier soldier;
    EXPECT_EQ(soldier.type, EntityType::Enemy);
    EXPECT_EQ(soldier.health, 2);
    EXPECT_EQ(soldier.walkStep, 3.f);
    EXPECT_FALSE(soldier.facing);
    EXPECT_EQ(soldier.graphic->getAnimationName(), Stand);
    ASSERT_EQ(soldier.bodies.size(), 2u);
    const auto* main = dynamic_cast<const kinra::DynamicObject*>(soldier.bodies[EndSoldier::MainBody]);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->gravityEnabled);
    EXPECT_EQ(main->getPosition(), V(757.f, -424.f));
    EXPECT_EQ(main->getPhysicGroupId(), PhysicsGroup::EnemyBodies);
    EXPECT_EQ(testsupport::boundingSize(main), V(50.f, 120.f));
    const kinra::PhysicObject* hurt = soldier.bodies[EndSoldier::HurtSensor];
    EXPECT_TRUE(hurt->isSensor());
    EXPECT_FALSE(hurt->isActive());
    EXPECT_EQ(hurt->getPhysicGroupId(), PhysicsGroup::EnemyHurtSensors);
    EXPECT_EQ(hurt->collisionCallback, &EnemyKit::onEnemyHurtSensorContact);
    EXPECT_EQ(hurt->getUserData(), &soldier);
    EXPECT_EQ(testsupport::boundingSize(hurt), V(20.f, 20.f));
    EXPECT_EQ(hurt->getPosition(), main->getPosition());
}

TEST_F(EndSoldierTest, ItTurnsOutsideA70BandAndPlacesItsSpriteByItsFacing)
{
    struct Case
    {
        bool flippedBefore;
        float dx;
        bool flippedAfter;
    };
    // Inside the band the facing stays; 70 to the player's right already turns it.
    const Case cases[] = {
        {false, 150.f, false}, {false, 70.f, false}, {false, -69.5f, false}, {false, -70.f, true},
        {true, -150.f, true},  {true, -69.5f, true}, {true, 70.f, true},     {true, 70.5f, false},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<EndSoldier> soldier = make(c.dx);
        soldier->graphic->setFlipX(c.flippedBefore);
        const V centre = body(*soldier);
        soldier->update();
        EXPECT_EQ(soldier->graphic->isFlipX(), c.flippedAfter) << c.flippedBefore << " " << c.dx;
        EXPECT_EQ(soldier->facing, c.flippedAfter) << c.dx;
        EXPECT_EQ(soldier->graphic->getPosition(MapLocal),
                  centre + (c.flippedAfter ? V(-50.f, -100.f) : V(-150.f, -100.f)))
            << c.flippedBefore << " " << c.dx;
    }
}

TEST_F(EndSoldierTest, ItStrikesWithin100AndTheStrikeRootsIt)
{
    struct Case
    {
        float dx;
        bool strikes;
        /// The hurt sensor's place from the body while striking.
        float reach;
    };
    const Case cases[] = {
        {99.f, true, -115.f}, {-99.f, true, 115.f}, {0.f, true, -115.f}, {100.f, false, 0.f}, {-100.f, false, 0.f},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<EndSoldier> soldier = make(c.dx);
        soldier->update();
        EXPECT_EQ(striking(*soldier), c.strikes) << c.dx;
        EXPECT_EQ(soldier->graphic->getAnimationName(), c.strikes ? Strike : Walk) << c.dx;
        EXPECT_EQ(soldier->walkStep, c.strikes ? 0.f : 3.f) << c.dx;
        if (c.strikes)
        {
            EXPECT_EQ(sensor(*soldier), body(*soldier) + V(c.reach, 2.f)) << c.dx;
        }
    }
}

TEST_F(EndSoldierTest, EveryFrameOfItsStrikeInksOverItsStrikeSensorEitherWay)
{
    // The generated strike's ink, placed as the sprite shows it, over the strike sensor within 3 px on every side.
    const datagen::AssetRow* picture = testsupport::generatedRow(Strike);
    ASSERT_NE(picture, nullptr);
    const std::vector<testsupport::Ink> frames = testsupport::inkOfFrames(*picture);
    for (const float dx : {99.f, -99.f})
    {
        std::unique_ptr<EndSoldier> soldier = make(dx);
        soldier->update();
        ASSERT_TRUE(striking(*soldier)) << dx;
        const testsupport::WorldBox zone = testsupport::bodyBoxOf(*soldier->bodies[EndSoldier::HurtSensor]);
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            const testsupport::WorldBox inked = testsupport::worldBoxOf(*soldier->graphic, frames[i]);
            EXPECT_LE(testsupport::beyondBox(zone, inked), 3.f) << "hero at " << dx << ", frame " << i;
        }
    }
}

TEST_F(EndSoldierTest, TurnedAfterItsStrikeItsSensorStaysUnderTheStrikeItShows)
{
    // It strikes the hero 80 to one side, who then stands 300 on its other side (on another gallery, or past it): off
    // the ledge's span and above the ledge it neither walks nor jumps, turns to him and still shows its strike, its
    // sensor on. The generated strike's ink, placed as the sprite shows it, lies over the sensor within 3 px.
    const datagen::AssetRow* picture = testsupport::generatedRow(Strike);
    ASSERT_NE(picture, nullptr);
    const std::vector<testsupport::Ink> frames = testsupport::inkOfFrames(*picture);
    const float x = LedgeCentre.x + 400.f;
    for (const float side : {1.f, -1.f})
    {
        auto soldier = std::make_unique<EndSoldier>();
        put(*soldier, x, 700.f);
        hero->body->setPosition(V(x - 80.f * side, heroCentre().y), true);
        soldier->update();
        ASSERT_TRUE(striking(*soldier)) << side;
        hero->body->setPosition(V(x + 300.f * side, heroCentre().y), true);
        soldier->update();
        ASSERT_EQ(soldier->graphic->getAnimationName(), Strike) << side;
        ASSERT_EQ(soldier->facing, side > 0.f) << side;
        EXPECT_TRUE(striking(*soldier)) << side;
        EXPECT_EQ(sensor(*soldier), body(*soldier) + V(115.f * side, 2.f)) << side;
        const testsupport::WorldBox zone = testsupport::bodyBoxOf(*soldier->bodies[EndSoldier::HurtSensor]);
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            const testsupport::WorldBox inked = testsupport::worldBoxOf(*soldier->graphic, frames[i]);
            EXPECT_LE(testsupport::beyondBox(zone, inked), 3.f) << "turned to " << side << ", frame " << i;
        }
    }
}

TEST_F(EndSoldierTest, OverTheLedgeItWalksAtThePlayerUntilItsFirstStrikeThenOnlyPlaysTheWalkWithItsSensorOn)
{
    struct Case
    {
        float dx;
        bool struckBefore;
        float moved;
        bool sensorOn;
        /// The hurt sensor's place from the body after the step.
        float reach;
    };
    // The walking step carries the sensor 150 ahead facing right but 115 ahead facing left.
    const Case cases[] = {
        {150.f, false, -3.f, false, -115.f},
        {-150.f, false, 3.f, false, 150.f},
        {150.f, true, 0.f, true, -115.f},
        {-150.f, true, 0.f, true, 150.f},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<EndSoldier> soldier = make(c.dx);
        if (c.struckBefore)
        {
            put(*soldier, heroCentre().x + (c.dx > 0.f ? 50.f : -50.f), 700.f);
            soldier->update();
            ASSERT_TRUE(striking(*soldier));
            put(*soldier, heroCentre().x + c.dx, 700.f);
        }
        const V before = body(*soldier);
        soldier->update();
        const V spriteAt = before + (soldier->facing ? V(-50.f, -100.f) : V(-150.f, -100.f));
        EXPECT_EQ(soldier->graphic->getAnimationName(), Walk) << c.dx << " " << c.struckBefore;
        EXPECT_EQ(body(*soldier), before + V(c.moved, 0.f)) << c.dx << " " << c.struckBefore;
        EXPECT_EQ(striking(*soldier), c.sensorOn) << c.dx << " " << c.struckBefore;
        EXPECT_EQ(sensor(*soldier), body(*soldier) + V(c.reach, 2.f)) << c.dx << " " << c.struckBefore;
        EXPECT_EQ(soldier->graphic->getPosition(MapLocal), spriteAt) << "the new sprite keeps the place";
        EXPECT_EQ(soldier->graphic->isFlipX(), c.dx < 0.f);
    }
}

TEST_F(EndSoldierTest, OffTheLedgesSpanAndNotAboveItItJumpsOnceWithItsWholeVelocity)
{
    struct Case
    {
        /// The soldier's centre from the ledge's centre, the player 300 to the soldier's left or right.
        float fromLedge;
        float y;
        float playerSide;
        bool jumps;
        V velocity;
    };
    // The span is strictly within 205 of the ledge's x; above means at least 100 higher than its centre.
    const Case cases[] = {
        {205.f, 750.f, -1.f, true, V(-1500.f, -2000.f)},  {-205.f, 750.f, 1.f, true, V(2200.f, -2000.f)},
        {300.f, 700.5f, -1.f, true, V(-1500.f, -2000.f)}, {300.f, 700.f, -1.f, false, V(0.f, 0.f)},
        {-300.f, 600.f, 1.f, false, V(0.f, 0.f)},
    };
    for (const Case& c : cases)
    {
        auto soldier = std::make_unique<EndSoldier>();
        hero->body->setPosition(V(LedgeCentre.x + c.fromLedge + 300.f * c.playerSide, heroCentre().y), true);
        put(*soldier, LedgeCentre.x + c.fromLedge, c.y);
        // A strike first: the jump switches the sensor off.
        soldier->bodies[EndSoldier::HurtSensor]->setActive(true);
        soldier->bodies[EndSoldier::MainBody]->setLinearVelocity(V(0.f, 0.f));
        const V before = body(*soldier);
        soldier->update();
        EXPECT_EQ(soldier->bodies[EndSoldier::MainBody]->getLinearVelocity(), c.velocity) << c.fromLedge << " " << c.y;
        EXPECT_EQ(soldier->graphic->getAnimationName(), c.jumps ? Jump : Stand) << c.fromLedge << " " << c.y;
        EXPECT_EQ(striking(*soldier), !c.jumps) << c.fromLedge << " " << c.y;
        EXPECT_EQ(body(*soldier), before) << "it does not walk off the span";
        if (!c.jumps)
            continue;
        // Once in the air it does not jump again.
        soldier->bodies[EndSoldier::MainBody]->setLinearVelocity(V(0.f, 0.f));
        soldier->update();
        EXPECT_EQ(soldier->bodies[EndSoldier::MainBody]->getLinearVelocity(), V(0.f, 0.f));
    }
}

TEST_F(EndSoldierTest, WithoutALedgeItOnlyTurnsPlacesItsSpriteAndStrikes)
{
    struct Case
    {
        const char* name;
        /// The state made current: a cave state holding no ledge, or a state of another kind.
        std::function<std::unique_ptr<MotherState>()> state;
    };
    const Case cases[] = {
        {"no ledge held", [] { return std::make_unique<testsupport::LedgeState>(nullptr); }},
        {"another state", [] { return nullptr; }},
    };
    for (const Case& c : cases)
    {
        makeCurrentState(std::nullopt, c.state());
        for (float y : {700.f, 900.f})
        {
            // Over the span it would walk, off it (low) it would jump.
            for (float dx : {150.f, -150.f, 400.f})
            {
                std::unique_ptr<EndSoldier> soldier = make(dx, y);
                const V before = body(*soldier);
                soldier->update();
                EXPECT_EQ(body(*soldier), before) << c.name << " " << dx;
                EXPECT_EQ(soldier->bodies[EndSoldier::MainBody]->getLinearVelocity(), V(0.f, 0.f)) << c.name;
                EXPECT_EQ(soldier->graphic->getAnimationName(), Stand) << c.name << " " << dx;
                EXPECT_EQ(soldier->graphic->isFlipX(), dx < 0.f) << c.name << " " << dx;
            }
            std::unique_ptr<EndSoldier> soldier = make(50.f, y);
            soldier->update();
            EXPECT_TRUE(striking(*soldier)) << c.name;
        }
    }
}

TEST_F(EndSoldierTest, ItsStrikeCostsTheHeroOneHealthAndTwoHitsRemoveIt)
{
    // 99 to the hero's right: the sword's reach, 115 ahead, meets the hero's body.
    auto* soldier = new EndSoldier();
    put(*soldier, heroCentre().x + 99.f, 939.f);
    GameManager::getInstance()->characters.push_back(soldier);
    run({}, 4, 0.0625f);
    EXPECT_EQ(hero->health, 2);
    soldier->health -= 1;
    run({}, 1, 0.0625f);
    ASSERT_EQ(GameManager::getInstance()->characters.size(), 1u) << "one hit leaves it";
    soldier->health -= 1;
    run({}, 1, 0.0625f);
    EXPECT_TRUE(GameManager::getInstance()->characters.empty());
}

} // namespace
