/*
 * Checks the river trunks, logs and planks, by moving their bodies and reading back the result.
 * The tests either step whole frames with tick, where a trunk drifts, floats up or stops sinking,
 * or call the contact handler directly to press a log down and carry the player. The two paths
 * meet in the touched flag, which a contact on a log sets and the next update clears. Larger y is
 * lower on screen, so rising means y decreases.
 */
#include "game/entities/Trunks.h"
#include "Core/DataManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

namespace
{

constexpr float Frame = 0.025f;

// Gravity is strong here, so a body left with gravity enabled falls quickly; the player's is
// switched off so that only contacts move him.
class TrunksTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
        testsupport::registerFakeImage("Trunk", 320, 40);
        testsupport::registerFakeImage("Wood", 200, 30);
        player = currentPlayer();
        playerBody = static_cast<kinra::DynamicObject*>(player->bodies.front());
        // Far from the river, held in place.
        playerBody->gravityEnabled = false;
        playerBody->setPosition(kinra::Vector2<float>(0.f, 0.f), true);
    }

    /// A log (kind 1) or plank (kind 0) at (x, y, 99), in the objects list.
    Trunks* make(int kind, float x = 11460.f, float y = 2680.f)
    {
        // Replaces the whole queue, so leftovers from an earlier draw cannot decide the kind. The
        // constructor takes the draw modulo 2, so 3 also gives a log.
        scriptedRand = {kind};
        auto* trunk = new Trunks(x, y, FrontOfPlayerDepth);
        // The list receives the raw pointer; tests only borrow the trunk and must not delete it.
        GameManager::getInstance()->objects.push_back(trunk);
        return trunk;
    }
    static kinra::DynamicObject* body(const Trunks* trunk)
    {
        return static_cast<kinra::DynamicObject*>(trunk->bodies.front());
    }
    static kinra::Vector2<float> centre(const Trunks* trunk) { return trunk->bodies.front()->getPosition(); }
    /// Puts the trunk's body at (x, y) at rest, without gravity.
    static void put(Trunks* trunk, float x, float y)
    {
        // Position alone is not enough: leftover speed or gravity would add to the small steps
        // that the tests measure.
        body(trunk)->setPosition(kinra::Vector2<float>(x, y), true);
        body(trunk)->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        body(trunk)->gravityEnabled = false;
    }

    Player* player = nullptr;
    kinra::DynamicObject* playerBody = nullptr;
};

TEST_F(TrunksTest, EachKindHasItsPictureAndBodyPlacedHalfAPictureRightAndBelow)
{
    // Centres are the placing point plus half the picture: 11460 + 160 and 2680 + 20 for the log,
    // 11460 + 100 and 2680 + 15 for the plank. The body is 10 high whatever the picture's height.
    const struct
    {
        int kind;
        const char* image;
        kinra::Vector2<float> size;
        kinra::Vector2<float> centre;
    } cases[] = {{1, "Trunk", {320.f, 10.f}, {11620.f, 2700.f}},
                 {0, "Wood", {200.f, 10.f}, {11560.f, 2695.f}},
                 {3, "Trunk", {320.f, 10.f}, {11620.f, 2700.f}}};
    for (const auto& c : cases)
    {
        Trunks* trunk = make(c.kind);
        EXPECT_EQ(trunk->kind, static_cast<float>(c.kind % 2));
        EXPECT_EQ(trunk->type, EntityType::Plain);
        EXPECT_EQ(trunk->graphic->getImage().get(), ombel::DataManager::getInstance()->getImage(c.image).get());
        EXPECT_EQ(testsupport::boundingSize(trunk->bodies.front()), c.size);
        EXPECT_EQ(centre(trunk), c.centre);
        EXPECT_EQ(trunk->bodies.front()->getPhysicGroupId(), PhysicsGroup::Trunks);
        EXPECT_FALSE(body(trunk)->gravityEnabled);
        EXPECT_TRUE(body(trunk)->isActive());
        // Contacts are reported between bodies, so this link is what leads from a body back to its
        // trunk.
        EXPECT_EQ(Entity::fromUserData(trunk->bodies.front()->getUserData()), trunk);
    }
}

TEST_F(TrunksTest, ANewTrunkRisesToItsFloatingLineWhileItDriftsAndComesBackAtTheHead)
{
    Trunks* trunk = make(1);
    // The body starts 20 below 2680: one up a frame until 2681.
    for (int frame = 0; frame < 19; ++frame)
        tick(Frame);
    // Nineteen frames lift it from 2700 to 2681 and move it 28.5 to the right.
    EXPECT_EQ(centre(trunk), kinra::Vector2<float>(11620.f + 19 * 1.5f, 2681.f));
    tick(Frame);
    EXPECT_EQ(centre(trunk).y, 2681.f) << "no further";
    EXPECT_EQ(kinra::Vector2<float>(trunk->x, trunk->y), centre(trunk));
    EXPECT_EQ(trunk->z, FrontOfPlayerDepth);

    // Just below the river's end it moves on past it, then jumps back on the next frame.
    put(trunk, 15209.f, 2680.f);
    tick(Frame);
    EXPECT_EQ(centre(trunk).x, 15210.5f);
    tick(Frame);
    EXPECT_EQ(centre(trunk), kinra::Vector2<float>(11460.f, 2680.f));
    tick(Frame);
    EXPECT_EQ(centre(trunk), kinra::Vector2<float>(11461.5f, 2680.f)) << "at 2680, no vertical move";
}

TEST_F(TrunksTest, EachContactPushesALogDownAndCarriesThePlayerAPlankOnlyCarries)
{
    Trunks* log = make(1);
    Trunks* plank = make(0);
    // Both start at 2700, well above the 2750 line, so a few pushes cannot set the log sinking.
    put(log, 12000.f, 2700.f);
    put(plank, 13000.f, 2700.f);
    const kinra::Vector2<float> start = playerBody->getPosition();
    // Three contacts in a frame (the body and two sensors).
    for (int i = 0; i < 3; ++i)
        Trunks::onContact(log->bodies.front(), playerBody);
    EXPECT_TRUE(log->touched);
    // Each contact pushes by 0.2, so three give 0.6; the tolerance absorbs float rounding at this
    // size.
    EXPECT_NEAR(centre(log).y, 2700.6f, 1e-3f);
    EXPECT_FALSE(body(log)->gravityEnabled);
    // A log carries the player 1 per contact, a plank 0.8, hence 3 here and 3.8 after the plank's
    // contact.
    EXPECT_FLOAT_EQ(playerBody->getPosition().x, start.x + 3.f);
    Trunks::onContact(plank->bodies.front(), playerBody);
    EXPECT_FALSE(plank->touched);
    EXPECT_EQ(centre(plank).y, 2700.f);
    EXPECT_FLOAT_EQ(playerBody->getPosition().x, start.x + 3.8f);
    // The plank never sinks: a hundred contacts leave it without gravity.
    for (int i = 0; i < 100; ++i)
        Trunks::onContact(plank->bodies.front(), playerBody);
    EXPECT_FALSE(body(plank)->gravityEnabled);
}

TEST_F(TrunksTest, ALoadedLogSinksBelow2750StopsPast2900AndFloatsBackUp)
{
    Trunks* log = make(1);
    // Chosen so that two pushes straddle the line: 2749.9 leaves gravity off, 2750.1 turns it on.
    put(log, 12000.f, 2749.7f);
    Trunks::onContact(log->bodies.front(), playerBody);
    EXPECT_FALSE(body(log)->gravityEnabled) << "2749.9 after the push";
    Trunks::onContact(log->bodies.front(), playerBody);
    EXPECT_TRUE(body(log)->gravityEnabled) << centre(log).y;
    // Left alone it falls under gravity until an update finds it past 2900.
    int frames = 0;
    // The frame limit keeps the test from hanging if gravity is never switched off again.
    while (body(log)->gravityEnabled && frames < 100)
    {
        tick(Frame);
        ++frames;
    }
    ASSERT_LT(frames, 100);
    // The stopping depth depends on the speed reached between two updates, so it is read back and
    // only required to be past 2900.
    const float stopped = centre(log).y;
    EXPECT_GT(stopped, 2900.f);
    EXPECT_EQ(body(log)->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f));
    tick(Frame);
    tick(Frame);
    EXPECT_FLOAT_EQ(centre(log).y, stopped - 2.f) << "one up a frame";
    // While contacts come every frame it is neither lifted nor stopped.
    beforeUpdate = [&]() { Trunks::onContact(log->bodies.front(), playerBody); };
    const float held = centre(log).y;
    tick(Frame);
    EXPECT_NEAR(centre(log).y, held + 0.2f, 1e-3f);
    EXPECT_FALSE(log->touched) << "cleared by the update";
}

} // namespace
