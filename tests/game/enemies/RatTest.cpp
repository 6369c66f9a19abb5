#include "game/enemies/Rat.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicObject.h"
#include "datagen/AssetTable.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

const char* const AnimationNames[] = {"rat_walking", "rat_warcry", "rat_hit", "rat_fail", "rat_running", "rat_dying"};
const char* const Walk = "rat_walking";
const char* const WarCry = "rat_warcry";
const char* const Charge = "rat_hit";
const char* const Dying = "rat_dying";

constexpr int MapLocal = 1;
constexpr float Frame = 0.0625f;
using V = kinra::Vector2<float>;

/// Rats around the hero standing at x 1000 on the scroll world's floor; frames of 0.0625 s.
class RatTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        for (const char* name : AnimationNames)
            testsupport::registerFakeAnimation(name, 8, 100.f, 140, 100);
        place(Spot::Floor);
        GameManager::getInstance()->frameTime = Frame;
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        ScrollWorld::TearDown();
    }

    float heroX() const { return hero->body->getPosition().x; }

    /// A rat whose body's centre is dx right of the hero's, resting on the floor.
    std::unique_ptr<Rat> make(float dx)
    {
        auto rat = std::make_unique<Rat>();
        put(*rat, dx);
        return rat;
    }

    void put(Rat& rat, float dx) const
    {
        rat.bodies[Rat::MainBody]->setPosition(V(heroX() + dx, 975.f), true);
        rat.bodies[Rat::MainBody]->setLinearVelocity(V(0.f, 0.f));
    }

    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }

    static V body(const Rat& rat) { return rat.bodies[Rat::MainBody]->getPosition(); }
    static const kinra::PhysicObject* sensor(const Rat& rat) { return rat.bodies[Rat::HurtSensor]; }
};

TEST_F(RatTest, ItLoadsItsSixAnimationFilesAsTheGeneratorWritesThem)
{
    const std::vector<std::string> files = Rat::assetFiles();
    ASSERT_EQ(files.size(), 6u);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const datagen::AssetRow* row = datagen::AssetTable::standard().find(files[i]);
        ASSERT_NE(row, nullptr) << files[i];
        EXPECT_EQ(row->names.front(), AnimationNames[i]) << files[i];
    }
}

TEST_F(RatTest, ItIsMadeWalkingWithABodyAndAHurtSensorOn)
{
    Rat rat;
    EXPECT_EQ(rat.type, EntityType::Enemy);
    EXPECT_EQ(rat.health, 100);
    EXPECT_EQ(rat.walkSpeed, 1.f);
    EXPECT_EQ(rat.patrolOffset, 0.f);
    EXPECT_EQ(rat.chargeTimer, 0.f);
    EXPECT_FALSE(rat.charging);
    EXPECT_EQ(rat.death.alpha, 255);
    EXPECT_EQ(rat.graphic->getAnimationName(), Walk);
    EXPECT_FALSE(rat.graphic->isFlipX());
    ASSERT_EQ(rat.bodies.size(), 2u);
    const auto* main = dynamic_cast<const kinra::DynamicObject*>(rat.bodies[Rat::MainBody]);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->gravityEnabled);
    EXPECT_EQ(main->getPosition(), V(757.f, -424.f));
    EXPECT_EQ(main->getUserData(), &rat);
    EXPECT_EQ(testsupport::boundingSize(main), V(100.f, 50.f));
    EXPECT_TRUE(sensor(rat)->isActive());
    EXPECT_EQ(sensor(rat)->getPhysicGroupId(), PhysicsGroup::EnemyHurtSensors);
    EXPECT_EQ(sensor(rat)->collisionCallback, &EnemyKit::onEnemyHurtSensorContact);
    EXPECT_EQ(sensor(rat)->getUserData(), nullptr);
    EXPECT_EQ(testsupport::boundingSize(sensor(rat)), V(100.f, 50.f));
}

TEST_F(RatTest, AFarPlayerLeavesItPacingOneAFrameBetweenItsBounds)
{
    struct Row
    {
        /// The update after which the row holds (the first is 1).
        int update;
        float dx;
        float offset;
        bool flipped;
        /// The hurt sensor's place from the body.
        float sensorDx;
    };
    // 80 steps left to -400, 120 right to 200 (the last also steps back left), 119 left to -400.
    const Row rows[] = {
        {1, -1.f, -5.f, false, -1.f},    {79, -79.f, -395.f, false, -1.f}, {80, -80.f, -400.f, true, -1.f},
        {81, -79.f, -395.f, true, 1.f},  {199, 39.f, 195.f, true, 1.f},    {200, 39.f, 195.f, false, -1.f},
        {201, 38.f, 190.f, false, -1.f}, {319, -80.f, -400.f, true, -1.f},
    };
    std::unique_ptr<Rat> rat = make(600.f);
    const V start = body(*rat);
    rat->chargeTimer = 0.5f;
    int update = 0;
    for (const Row& row : rows)
    {
        while (update < row.update)
        {
            rat->bodies[Rat::MainBody]->setLinearVelocity(V(5.f, 5.f));
            rat->update();
            ++update;
        }
        EXPECT_EQ(body(*rat), start + V(row.dx, 0.f)) << row.update;
        EXPECT_EQ(rat->patrolOffset, row.offset) << row.update;
        EXPECT_EQ(rat->graphic->isFlipX(), row.flipped) << row.update;
        EXPECT_EQ(sensor(*rat)->getPosition(), body(*rat) + V(row.sensorDx, 0.f)) << row.update;
        EXPECT_EQ(rat->bodies[Rat::MainBody]->getLinearVelocity(), V(0.f, 0.f)) << row.update;
        EXPECT_EQ(rat->chargeTimer, 0.f);
        EXPECT_EQ(rat->graphic->getAnimationName(), Walk);
    }
}

TEST_F(RatTest, TheChargeStepCriesLeapsAndChargesByItsTimerWithStrictBounds)
{
    struct Case
    {
        float timer;
        float dx;
        const char* animation;
        bool flipped;
        V velocity;
        bool charging;
        V force;
    };
    // The war cry below 1.0 s turns beyond 130; the leap strictly between 1.0 and 1.2 s aims beyond 130; from
    // above 1.2 s the charge pushes beyond 70. Exactly 1.0 or 1.2 s does neither.
    const V none(0.f, 0.f);
    const Case cases[] = {
        {0.f, 200.f, WarCry, false, none, false, none},
        {0.f, -200.f, WarCry, true, none, false, none},
        {0.9375f, -130.f, WarCry, false, none, false, none},
        {1.f, -200.f, Walk, false, none, false, none},
        {1.0625f, 200.f, Walk, false, V(-1000.f, -500.f), false, none},
        {1.1875f, -200.f, Walk, false, V(1000.f, -500.f), false, none},
        {1.0625f, 130.f, Walk, false, none, false, none},
        {1.2f, 200.f, Walk, false, none, false, none},
        {1.25f, 200.f, Charge, false, none, true, V(-2500.f, 0.f)},
        {1.25f, -70.5f, Charge, true, none, true, V(2500.f, 0.f)},
        {1.25f, -70.f, Charge, false, none, true, none},
        {1.25f, 70.f, Charge, false, none, true, none},
        {30.f, 100.f, Charge, false, none, true, V(-2500.f, 0.f)},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Rat> rat = make(c.dx);
        rat->chargeTimer = c.timer;
        rat->patrolOffset = 35.f;
        rat->bodies[Rat::MainBody]->clearForces();
        rat->update();
        const std::string label = std::to_string(c.timer) + " " + std::to_string(c.dx);
        EXPECT_EQ(rat->graphic->getAnimationName(), c.animation) << label;
        EXPECT_EQ(rat->graphic->isFlipX(), c.flipped) << label;
        EXPECT_EQ(rat->bodies[Rat::MainBody]->getLinearVelocity(), c.velocity) << label;
        EXPECT_EQ(rat->charging, c.charging) << label;
        EXPECT_EQ(sensor(*rat)->isActive(), c.charging) << label;
        EXPECT_EQ(rat->bodies[Rat::MainBody]->getForce(), c.force) << label;
        EXPECT_EQ(rat->chargeTimer, c.timer + Frame) << label;
        EXPECT_EQ(rat->patrolOffset, 0.f) << label;
        EXPECT_EQ(sensor(*rat)->getPosition(), body(*rat)) << label;
        if (c.animation == WarCry)
        {
            EXPECT_EQ(rat->walkSpeed, 0.f) << label;
        }
    }
}

TEST_F(RatTest, APlayerWithin300IsCriedAtLeaptAtThenChargedAndLeavingStartsItOver)
{
    std::unique_ptr<Rat> rat = make(200.f);
    // Update k sees chargeTimer (k - 1) / 16 s: the war cry up to 15/16 s, nothing at 1.0 s, the leap at 17/16 to
    // 19/16 s, the charge from 20/16 s.
    for (int update = 1; update <= 22; ++update)
    {
        put(*rat, 200.f);
        rat->update();
        const std::string animation = rat->graphic->getAnimationName();
        EXPECT_EQ(animation, update <= 20 ? WarCry : Charge) << update;
        const bool leap = update >= 18 && update <= 20;
        EXPECT_EQ(rat->bodies[Rat::MainBody]->getLinearVelocity(), leap ? V(-1000.f, -500.f) : V(0.f, 0.f)) << update;
        EXPECT_EQ(rat->charging, update >= 21) << update;
    }
    // Away: the patrol with the timer back to 0, the sensor left on; back: the war cry again, the sensor off.
    put(*rat, 300.f);
    rat->update();
    EXPECT_EQ(rat->graphic->getAnimationName(), Walk);
    EXPECT_EQ(rat->chargeTimer, 0.f);
    EXPECT_TRUE(sensor(*rat)->isActive());
    put(*rat, -299.5f);
    rat->update();
    EXPECT_EQ(rat->graphic->getAnimationName(), WarCry);
    EXPECT_TRUE(rat->graphic->isFlipX());
    EXPECT_FALSE(rat->charging);
    EXPECT_FALSE(sensor(*rat)->isActive());
    EXPECT_EQ(rat->chargeTimer, Frame);
}

TEST_F(RatTest, AHitRatDiesWhereItWasHitWithItsSensorOffAndGoesAfter2Point2Seconds)
{
    auto* rat = new Rat();
    put(*rat, 250.f);
    GameManager::getInstance()->characters.push_back(rat);
    // The hero outlives the rat's bites.
    beforeUpdate = [this]() { hero->health = 3; };
    // Into the charge: the sensor on.
    for (int frame = 0; frame < 24; ++frame)
        tick(Frame);
    ASSERT_TRUE(rat->charging);
    ASSERT_TRUE(sensor(*rat)->isActive());
    rat->health = 99;
    int frame = 0;
    V bodyAt;
    while (listed(rat) && frame < 100)
    {
        ++frame;
        tick(Frame);
        if (!listed(rat))
            break;
        if (frame == 1)
            bodyAt = body(*rat);
        EXPECT_EQ(rat->graphic->getAnimationName(), Dying) << frame;
        EXPECT_EQ(rat->graphic->getScale(), sf::Vector2f(0.9f, 0.9f)) << frame;
        EXPECT_EQ(rat->graphic->getRelativeOrigin(), V(0.3f, 0.3f)) << frame;
        const ombel::AnimationControl* control = rat->graphic->getAnimationControl();
        EXPECT_TRUE(control != nullptr && control->isPlaying()) << frame;
        EXPECT_FALSE(rat->bodies[Rat::MainBody]->isActive()) << frame;
        EXPECT_FALSE(sensor(*rat)->isActive()) << "a dying rat hurts no more " << frame;
        EXPECT_EQ(sensor(*rat)->getPosition(), bodyAt) << "on its body where it stopped " << frame;
        EXPECT_EQ(body(*rat), bodyAt) << frame;
        rat->draw();
        // Frame k of 0.0625 s ends at k / 16 s: the fade starts with frame 26, 2.2 s is passed in frame 36.
        EXPECT_EQ(draws.back().colour.a, 255 - 12 * std::clamp(frame - 25, 0, 21)) << frame;
        EXPECT_EQ(rat->graphic->getPosition(MapLocal), body(*rat) - V(70.f, 50.f)) << frame;
    }
    EXPECT_EQ(frame, 36);
}

// What hurts the hero is what he sees: updated, then moved on by a step as the physics moves it before the next
// draw (leaping, then charging), its hurt sensor lies on its body where it is drawn, not a step behind it.
TEST_F(RatTest, ItsHurtSensorIsDrawnOnItsBodyWhereThePhysicsStepLeftIt)
{
    std::unique_ptr<Rat> rat = make(200.f);
    for (int update = 1; update <= 22; ++update)
    {
        put(*rat, 200.f);
        rat->update();
        // A leap's step: (-1000, -500) for 1/64 s.
        const V stepped = body(*rat) + V(-15.625f, -7.8125f);
        rat->bodies[Rat::MainBody]->setPosition(stepped, true);
        rat->draw();
        EXPECT_EQ(sensor(*rat)->getPosition(), stepped) << update;
        EXPECT_EQ(rat->graphic->getPosition(MapLocal), stepped - V(70.f, 50.f)) << update;
    }
    EXPECT_TRUE(rat->charging);
    EXPECT_TRUE(sensor(*rat)->isActive());
}

} // namespace
