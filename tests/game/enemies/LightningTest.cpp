// Lightning: the thunder's falling column, its contacts and the electric pool it leaves on the floor.
#include "game/enemies/Lightning.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/enemies/Pool.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/Camera.h"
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

constexpr float Dt = 0.025f;

/// The hero on the floor (top y 1000) at x 1000; the column meets the hero and the colliders as the boss level
/// pairs them. "lightning" lasts 20 frames: 1 s.
class LightningTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        testsupport::registerFakeAnimation("lightning", 20, 50.f, 60, 1440);
        testsupport::registerFakeAnimation("pool_electricity", 8, 100.f, 200, 60);
        place(Spot::Floor);
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        ScrollWorld::TearDown();
    }

    Lightning* strikeAt(float x)
    {
        Lightning* lightning = Lightning::strike(kinra::Vector2<float>(x, 0.f));
        kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::BossLightning);
        group->addInteractingGroup(PhysicsGroup::PlayerBody, false);
        group->addInteractingGroup(PhysicsGroup::LevelColliders, true);
        return lightning;
    }

    static std::vector<Pool*> pools()
    {
        std::vector<Pool*> found;
        for (Entity* entity : GameManager::getInstance()->characters)
            if (auto* pool = dynamic_cast<Pool*>(entity))
                found.push_back(pool);
        return found;
    }

    static bool listed(const Entity* entity)
    {
        const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
        return std::find(characters.begin(), characters.end(), entity) != characters.end();
    }
};

TEST_F(LightningTest, TheColumnFallsFromFarAboveTheView)
{
    Lightning* lightning = strikeAt(500.f);
    auto* body = static_cast<kinra::DynamicObject*>(lightning->bodies.front());
    EXPECT_EQ(lightning->type, 4);
    EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::BossLightning);
    EXPECT_EQ(body->getUserData(), lightning);
    EXPECT_EQ(testsupport::boundingSize(body).x, 15.f);
    EXPECT_EQ(testsupport::boundingSize(body).y, 1440.f);
    EXPECT_EQ(body->getPosition().x, 500.f);
    EXPECT_EQ(body->getPosition().y, -2160.f);
    EXPECT_EQ(body->getLinearVelocity().y, 6000.f);
    EXPECT_EQ(lightning->graphic->getAnimationName(), "lightning");
    // Its picture lies over the column as it falls: a bolt drawn where its column has not come yet would not hurt.
    EXPECT_EQ(lightning->graphic->getPosition(1), body->getPosition());
    tick(Dt);
    EXPECT_EQ(lightning->graphic->getPosition(1), body->getPosition());
    EXPECT_GT(body->getPosition().y, -2160.f);
}

TEST_F(LightningTest, OnTheFloorItMakesOneElectricPoolAfterTheStep)
{
    Lightning* lightning = strikeAt(500.f);
    int madeAt = -1;
    bool recordedBeforeUpdate = false;
    int frame = 0;
    beforeUpdate = [&]()
    {
        if (madeAt < 0 && lightning->pendingPool)
        {
            recordedBeforeUpdate = pools().empty();
            madeAt = frame;
        }
    };
    for (; frame < 30 && madeAt < 0; ++frame)
        tick(Dt);
    ASSERT_GE(madeAt, 0) << "the column reached the floor";
    EXPECT_TRUE(recordedBeforeUpdate) << "recorded in the step, not made there";
    std::vector<Pool*> made = pools();
    ASSERT_EQ(made.size(), 1u) << "made at the update after the contact";
    EXPECT_FALSE(lightning->pendingPool);
    EXPECT_FALSE(lightning->bodies.front()->isActive());
    const Pool* pool = made.front();
    EXPECT_FALSE(pool->fire);
    EXPECT_EQ(pool->direction, 0);
    EXPECT_EQ(pool->length, 200);
    EXPECT_EQ(pool->bodies.front()->getPhysicGroupId(), PhysicsGroup::BossPools);
    EXPECT_EQ(pool->bodies.front()->getPosition().x, 500.f);
    EXPECT_NEAR(pool->bodies.front()->getPosition().y, 1000.f - 12.5f, 2.f) << "its bottom on the column's bottom";
    EXPECT_EQ(pool->graphic->getAnimationName(), "pool_electricity");
    const int health = hero->health;
    for (int i = 0; i < 10; ++i)
        tick(Dt);
    EXPECT_EQ(pools().size(), 1u) << "the switched-off column touches nothing more";
    EXPECT_EQ(hero->health, health);
}

TEST_F(LightningTest, OnTheHeroItHurtsAndMakesNoPool)
{
    Lightning* lightning = strikeAt(1000.f);
    const int health = hero->health;
    for (int frame = 0; frame < 60 && listed(lightning); ++frame)
        tick(Dt);
    EXPECT_FALSE(listed(lightning));
    EXPECT_EQ(hero->health, health - 1);
    EXPECT_TRUE(pools().empty());
}

// What hurts the hero is what he sees: on every frame of its fall, its picture, as generated, lies over its column
// within 3 px on every side, no wider and no narrower; once it has struck (its column switched off) it is declared
// gone, its picture playing out.
TEST_F(LightningTest, ItsPictureLiesOverItsColumnAsItFalls)
{
    // The picture as generated, in place of the fixture's.
    const datagen::AssetRow& row = *testsupport::generatedRow("lightning");
    ombel::DataManager::getInstance()->unloadAnimation("lightning");
    testsupport::registerGenerated(row);
    const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(row);
    Lightning* lightning = strikeAt(-5000.f);
    BodyPictures pairs;
    lightning->declareBodyPictures(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_FALSE(pairs[0].gone());
    // The frames before its animation has run (it is deleted then).
    int judged = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        tick(Dt);
        ASSERT_TRUE(listed(lightning)) << "frame " << frame;
        const testsupport::WorldBox column = testsupport::bodyBoxOf(*lightning->bodies.front());
        for (std::size_t i = 0; i < inks.size(); ++i)
        {
            const testsupport::WorldBox drawn = testsupport::worldBoxOf(*lightning->graphic, inks[i]);
            EXPECT_LE(testsupport::beyondBox(column, drawn), 3.f) << "frame " << frame << ", picture " << i;
            EXPECT_LE(testsupport::beyondBox(drawn, column), 3.f) << "frame " << frame << ", picture " << i;
        }
        ++judged;
    }
    EXPECT_GT(judged, 0);
    // Its first contact switches its column off.
    lightning->bodies.front()->setActive(false);
    pairs.clear();
    lightning->declareBodyPictures(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_TRUE(pairs[0].gone()) << "struck, its column off";
}

TEST_F(LightningTest, ItEndsWhenItsAnimationHasRun)
{
    // 20 frames x 50 ms: gone at the update at which 1 s has passed (ticks of 62.5 ms: the 16th).
    Lightning* lightning = strikeAt(-5000.f);
    for (int frame = 0; frame < 15; ++frame)
        tick(0.0625f);
    EXPECT_TRUE(listed(lightning));
    tick(0.0625f);
    EXPECT_FALSE(listed(lightning));
}

TEST_F(LightningTest, ItIsDrawnOnEveryFrameItsBodyReachesTheView)
{
    // The column's centre lies a whole view height above the camera's centre while its bottom already reaches the
    // view: drawn by its body, not by its point.
    Lightning* lightning = strikeAt(500.f);
    const Camera* camera = Camera::getInstance();
    int seen = 0;
    int drawnSeen = 0;
    for (int frame = 0; frame < 40 && listed(lightning); ++frame)
    {
        const float top = camera->getCenter().y - camera->getSize().y / 2.f;
        const float bottom = lightning->bodies.front()->getPosition().y + 720.f;
        const bool reaches = lightning->bodies.front()->isActive() && bottom > top;
        const std::size_t before = draws.size();
        tick(Dt);
        // Its picture stands over x 500, the hero's at 1000.
        const bool drawn =
            std::any_of(draws.begin() + static_cast<long>(before), draws.end(),
                        [](const DrawRecord& record) { return std::fabs(record.position.x - 500.f) < 100.f; });
        seen += reaches ? 1 : 0;
        drawnSeen += reaches && drawn ? 1 : 0;
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(drawnSeen, seen);
}

TEST_F(LightningTest, ContactsOfOtherGroupsChangeNothing)
{
    Lightning* lightning = strikeAt(-5000.f);
    kinra::DynamicObject arrow(new kinra::BoundingConvex(10.f, 10.f));
    arrow.physicGroupId = PhysicsGroup::PlayerArrows;
    Lightning::onLightningContact(lightning->bodies.front(), &arrow);
    EXPECT_TRUE(lightning->bodies.front()->isActive());
    EXPECT_FALSE(lightning->pendingPool);
}

} // namespace
