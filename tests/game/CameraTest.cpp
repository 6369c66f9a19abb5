// The game Camera: registration as "MainCamera", centring, the snap onto the player, the shake, and the follow and
// key moves without a level section.
#include "game/states/Camera.h"
#include "Core/SFMLManager.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using CameraTest = testsupport::GameStateFixture;

TEST_F(CameraTest, IsTheWindowManagersMainCameraWithTheGameView)
{
    Camera* camera = Camera::getInstance();
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(640.f, 360.f));
    EXPECT_EQ(camera->getSize(), sf::Vector2f(1280.f, 720.f));
    camera->setCenter(kinra::Vector2<float>(100.f, 50.f));
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCamera("MainCamera"), camera);
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCurrentCamera(), camera);
}

TEST_F(CameraTest, ACentreThatIsNotFiniteIsRefused)
{
    Camera* camera = Camera::getInstance();
    // Each call pairs one bad coordinate with a finite 10, so a camera that took over just the
    // finite half would show it in the centre.
    camera->setCenter(kinra::Vector2<float>(std::nanf(""), 10.f));
    camera->setCenter(kinra::Vector2<float>(10.f, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(640.f, 360.f));
}

TEST_F(CameraTest, ARemadeWindowManagerGetsTheCameraBackWhenApplied)
{
    Camera* camera = Camera::getInstance();
    ombel::SFMLManager::destroyInstance();
    camera->apply();
    // The first apply after the manager was destroyed leaves the camera unregistered. This lookup
    // asks getInstance for a window manager, so one exists by the second apply, which makes the
    // camera its current one.
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCamera("MainCamera"), nullptr);
    camera->apply();
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCurrentCamera(), camera);
}

TEST_F(CameraTest, SnapCentresOnThePlayerAndFollowingWithoutSectionStays)
{
    Camera* camera = Camera::getInstance();
    currentPlayer()->x = 900.f;
    currentPlayer()->y = 100.f;
    // The player stands away from the centre on both axes, so a follow that moved the view at all
    // would show.
    camera->followPlayer();
    camera->moveByKeys();
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(640.f, 360.f));
    camera->snapToPlayer();
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(900.f, 100.f));
}

TEST_F(CameraTest, ShakeStepsAlternateLeftAndRightByAtMostEight)
{
    Camera* camera = Camera::getInstance();
    camera->shake();
    EXPECT_EQ(camera->getCenter().x, 640.f) << "not shaking";
    camera->shaking = 1;
    for (int step = 0; step < 20; ++step)
    {
        const float before = camera->getCenter().x;
        // Read before the call, because shake flips the phase: a phase other than 0 means that
        // this step goes right. A step may also be 0 long, so both directions accept no movement.
        const bool right = camera->shakePhase != 0;
        camera->shake();
        const float moved = camera->getCenter().x - before;
        EXPECT_LE(std::fabs(moved), 8.f);
        EXPECT_TRUE(right ? moved >= 0.f : moved <= 0.f);
        EXPECT_EQ(camera->shakePhase != 0, !right);
    }
}

} // namespace
