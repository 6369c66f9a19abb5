#include "game/levels/level1/Drawbridge.h"

#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level1.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"
#include "levels/support/FirstLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

class DrawbridgeTest : public testsupport::FirstLevelFixture
{
};

TEST_F(DrawbridgeTest, DrawbridgeFallsFor1800MsAndThenStays)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    EXPECT_NEAR(level->bridge->collider->getPosition().x, 7740.f, 0.01f);
    EXPECT_NEAR(level->bridge->collider->getPosition().y, 1740.f, 0.01f);

    level->bridge->timeMs = 0;
    for (int i = 0; i < 72; ++i)
    {
        frame();
        // The body turns by whole degrees (toward 0), and its picture with it.
        const float turned = std::trunc(level->bridge->collider->getAngle());
        EXPECT_NEAR(std::fmod(level->bridge->sprite->getRotation() - turned, 360.f), 0.f, 0.01f)
            << "at " << level->bridge->timeMs << " ms";
        // The picture's foot is the body's: the middle of its turned shape's bottom edge.
        std::vector<kinra::Vector2<float>> corners;
        kinra::BoundingShape* shape = nullptr;
        level->bridge->collider->getBoundingShapeTo(shape);
        kinra::BoundingConvex::asConvex(shape)->getWorldPoints(corners);
        ASSERT_EQ(corners.size(), 4u);
        // The foot: the middle of the short edge nearer the hinge.
        const kinra::Vector2<float> hinge(7740.f, 1980.f);
        kinra::Vector2<float> foot;
        float nearest = -1.f;
        for (std::size_t i = 0; i < corners.size(); ++i)
        {
            const kinra::Vector2<float>& a = corners[i];
            const kinra::Vector2<float>& b = corners[(i + 1) % corners.size()];
            const kinra::Vector2<float> middle = (a + b) * 0.5f;
            const float distance = (middle - hinge).getLength();
            if ((b - a).getLength() < 100.f && (nearest < 0.f || distance < nearest))
            {
                foot = middle;
                nearest = distance;
            }
        }
        // The picture, as tall as the plank, turns about its centre: its foot lies half the plank's height below it.
        const kinra::Vector2<float> middle = level->bridge->sprite->getPosition(1);
        const float radians = turned * 3.14159265f / 180.f;
        const float half = levelnumbers::level1::drawbridge::Plank.height / 2.f;
        const kinra::Vector2<float> drawn(middle.x - half * std::sin(radians), middle.y + half * std::cos(radians));
        EXPECT_NEAR(drawn.x, foot.x, 0.5f) << "at " << level->bridge->timeMs << " ms";
        EXPECT_NEAR(drawn.y, foot.y, 0.5f) << "at " << level->bridge->timeMs << " ms";
    }
    EXPECT_EQ(level->bridge->timeMs, 1800);
    const kinra::Vector2<float> down = level->bridge->collider->getPosition();
    EXPECT_NEAR(down.x, 7503.f, 1.f);
    EXPECT_NEAR(down.y, 1942.f, 1.f);
    EXPECT_NEAR(level->bridge->collider->getAngle(), -81.f, 0.01f);
    EXPECT_NEAR(level->bridge->sprite->getRotation(), 360.f - 81.f, 0.01f);

    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(level->bridge->timeMs, 1800);
    EXPECT_FLOAT_EQ(level->bridge->collider->getPosition().x, down.x);
    EXPECT_FLOAT_EQ(level->bridge->collider->getPosition().y, down.y);
}

// The plank's entity stays on its body, standing, falling and down: the game manager draws an entity only near the
// view by its place, so a plank placed by its foot was not drawn while its top end alone was in the view.
TEST_F(DrawbridgeTest, ThePlanksPlaceStaysOnItsBody)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    float worst = 0.f;
    const auto measure = [&]
    {
        const kinra::Vector2<float> centre = level->bridge->collider->getPosition();
        worst = std::max(worst, std::hypot(level->bridge->plank->x - centre.x, level->bridge->plank->y - centre.y));
    };
    measure();
    level->bridge->timeMs = 0;
    for (int i = 0; i < 80; ++i)
    {
        frame();
        measure();
    }
    EXPECT_LE(worst, 0.5f) << "px between the plank's place and its body's centre";
}

TEST_F(DrawbridgeTest, DrawbridgeHaltsWhilePaused)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    level->bridge->timeMs = 0;
    frame();
    ASSERT_EQ(level->bridge->timeMs, 25);
    const kinra::Vector2<float> at = level->bridge->collider->getPosition();
    GameManager::getInstance()->paused = 1;
    for (int i = 0; i < 10; ++i)
        frame(0.f);
    GameManager::getInstance()->paused = 0;
    EXPECT_EQ(level->bridge->timeMs, 25);
    EXPECT_FLOAT_EQ(level->bridge->collider->getPosition().x, at.x);
}

TEST_F(DrawbridgeTest, OnlyAnArrowOrTheSwordOnTheIceBlockStartsTheBridgeOnce)
{
    const kinra::Vector2<float> trigger(7690.f, 2000.f);
    struct Row
    {
        const char* what;
        int group; // 0: the hero walks into it
        bool starts;
    };
    const Row rows[] = {
        {"hero", 0, false}, {"arrow", PhysicsGroup::PlayerArrows, true}, {"sword", PhysicsGroup::PlayerSword, true}};
    for (const Row& row : rows)
    {
        Level1* level = buildLevel();
        removeEnemies();
        ASSERT_FALSE(level->bridge->iceBlockSprite->getAnimationControl()->isPlaying());
        if (row.group == 0)
            holdHeroAt(trigger.x, trigger.y);
        else
        {
            holdHeroAt(7850.f, 1800.f);
            probe(row.group, trigger);
        }
        frame();
        frame();
        EXPECT_EQ(level->bridge->timeMs >= 0, row.starts) << row.what;
        EXPECT_EQ(level->bridge->iceBlockSprite->getAnimationControl()->isPlaying(), row.starts) << row.what;
        if (row.starts)
        {
            // Later hits change nothing: the time runs on from the first.
            const int before = level->bridge->timeMs;
            Drawbridge::onIceBlockHit(level->bridge->iceTrigger, probes.back());
            EXPECT_EQ(level->bridge->timeMs, before) << row.what;
        }
        for (kinra::PhysicObject* body : probes)
            releaseBody(body);
        probes.clear();
    }
}

} // namespace
