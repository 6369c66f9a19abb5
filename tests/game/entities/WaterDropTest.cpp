/*
 * Takes water drops through their whole life: falling, fading in, splashing on contact and leaving
 * the object list. Some tests run full frames with tick, where the physics step reports the
 * contact before the drop updates; others call onContact and update by hand and so must set the
 * game manager's frameTime first. State 0 is the fall and state 1 the splash, during which timerMs
 * counts down.
 */
#include "game/entities/WaterDrop.h"
#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/entities/EntityConstants.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// 25 ms, on which the expected numbers rest: a splash of 450 ms takes 450 / 25 = 18 updates, and
// the opacity gains 25 a frame, reaching 250 on the tenth and the cap of 255 on the eleventh.
constexpr float Frame = 0.025f;

class WaterDropTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
        testsupport::registerFakeImage("goutte", 12, 20);
        testsupport::registerFakeImage("goutte2", 14, 22);
        testsupport::registerFakeAnimation("impact_eau", 8, 100.f, 40, 30);
    }

    // Serves both constructors, the vector and the x, y, depth form. The raw pointer goes into the
    // game manager's objects, so the tests do not delete the drop themselves.
    template <class... Args>
    WaterDrop* make(Args... args)
    {
        auto* drop = new WaterDrop(args...);
        GameManager::getInstance()->objects.push_back(drop);
        return drop;
    }
    // Compares addresses without reading through the pointer, so it can still be asked about a
    // drop that has been removed.
    static bool listed(const Entity* entity)
    {
        for (const Entity* listedEntity : GameManager::getInstance()->objects)
            if (listedEntity == entity)
                return true;
        return false;
    }
    static int alpha(const WaterDrop* drop) { return drop->graphic->sf::Sprite::getColor().a; }
};

TEST_F(WaterDropTest, BothFormsFallWithGravityOnABodyTwiceThePictureHigh)
{
    WaterDrop* first = make(kinra::Vector2<float>(300.f, 200.f));
    WaterDrop* cave = make(500.f, 100.f, 120.f);
    const struct
    {
        WaterDrop* drop;
        const char* image;
        kinra::Vector2<float> size;
        float z;
        float maxSpeed;
        kinra::Vector2<float> centre;
    } cases[] = {{first, "goutte", {12.f, 40.f}, 0.f, 1000.f, {300.f, 200.f}},
                 {cave, "goutte2", {14.f, 44.f}, 120.f, 500.f, {500.f, 100.f}}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.drop->graphic->getImage().get(), ombel::DataManager::getInstance()->getImage(c.image).get());
        EXPECT_EQ(c.drop->graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
        EXPECT_EQ(testsupport::boundingSize(c.drop->body), c.size);
        EXPECT_EQ(c.drop->z, c.z);
        EXPECT_FLOAT_EQ(c.drop->body->maxSpeed, c.maxSpeed);
        EXPECT_FLOAT_EQ(c.drop->body->getMass(), 0.1f);
        EXPECT_TRUE(c.drop->body->gravityEnabled);
        EXPECT_EQ(c.drop->body->getPhysicGroupId(), PhysicsGroup::WaterDrops);
        EXPECT_EQ(c.drop->body->getPosition(), c.centre);
        EXPECT_EQ(c.drop->body, c.drop->bodies.front());
    }
    // The vector form starts at depth 0 and has BehindPlayerDepth only once it has been updated,
    // hence the second look at z after the ticks.
    tick(Frame);
    tick(Frame);
    EXPECT_GT(first->body->getPosition().y, 200.f);
    EXPECT_EQ(first->z, BehindPlayerDepth);
}

TEST_F(WaterDropTest, ADropFadesInOver255MsThenSplashesOnTheGroundFor18Updates)
{
    // A collider under the drop: the drop only detects it.
    auto ground = std::make_unique<kinra::ColliderObject>(new kinra::BoundingConvex(400.f, 40.f));
    ground->setPhysicGroupId(PhysicsGroup::LevelColliders);
    ground->setPosition(kinra::Vector2<float>(300.f, 600.f), true);
    WaterDrop* drop = make(kinra::Vector2<float>(300.f, 300.f));
    int frame = 0;
    while (drop->state == 0 && frame < 200)
    {
        tick(Frame);
        ++frame;
        if (drop->state == 0)
        {
            EXPECT_EQ(alpha(drop), std::min(25 * frame, 255)) << frame;
        }
    }
    // The frame's physics step reported the contact and its update started the splash.
    ASSERT_EQ(drop->state, 1);
    EXPECT_EQ(drop->lastState, 1);
    EXPECT_EQ(drop->timerMs, 425);
    const kinra::Vector2<float> hit = drop->body->getPosition();
    // Starts at 1 because the update that began the splash already took 25 of its 450 ms, leaving
    // the 425 checked above.
    int splash = 1;
    while (listed(drop) && splash < 100)
    {
        tick(Frame);
        ++splash;
        if (!listed(drop))
            break;
        EXPECT_EQ(drop->graphic->getAnimationName(), "impact_eau");
        EXPECT_EQ(drop->graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 1.f));
        EXPECT_FALSE(drop->body->gravityEnabled);
        EXPECT_EQ(drop->timerMs, 450 - 25 * splash);
    }
    EXPECT_EQ(splash, 18);
    EXPECT_LT(hit.y, 600.f) << "stopped where it met the collider";
    releaseBody(ground.release());
}

TEST_F(WaterDropTest, ADropTouchingAtOnceNeverFadesInAndKeepsItsPlace)
{
    WaterDrop* drop = make(500.f, 100.f, 100.f);
    drop->body->gravityEnabled = false;
    drop->body->setLinearVelocity(kinra::Vector2<float>(0.f, 200.f));
    // Reported twice in a row: the second contact must leave the splash as it is, so one update
    // still brings the timer to 425.
    WaterDrop::onContact(drop->body, drop->body);
    WaterDrop::onContact(drop->body, drop->body);
    EXPECT_EQ(drop->state, 1);
    GameManager::getInstance()->frameTime = Frame;
    drop->update();
    EXPECT_EQ(drop->timerMs, 425);
    EXPECT_EQ(drop->body->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f));
    // With the update above this makes 17, leaving 450 - 17 * 25 = 25 ms, so the drop is still
    // alive; the next update uses up the rest.
    for (int i = 0; i < 16; ++i)
        drop->update();
    EXPECT_TRUE(drop->alive);
    drop->update();
    EXPECT_FALSE(drop->alive) << "the 18th update";
    drop->draw();
    EXPECT_EQ(draws.back().kind, "drop");
}

TEST_F(WaterDropTest, ADropFallingOutOfTheLevelGoesAtOnce)
{
    WaterDrop* drop = make(kinra::Vector2<float>(300.f, 7200.f));
    drop->body->gravityEnabled = false;
    GameManager::getInstance()->frameTime = Frame;
    // At exactly 7200 the drop stays and half a pixel lower it goes, so the limit itself counts as
    // inside the level.
    drop->update();
    EXPECT_TRUE(drop->alive);
    drop->body->setPosition(kinra::Vector2<float>(300.f, 7200.5f), true);
    drop->update();
    EXPECT_FALSE(drop->alive);
}

} // namespace
