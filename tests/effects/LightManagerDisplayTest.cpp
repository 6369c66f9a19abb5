/*
 * Draws a light map over a white off-screen scene and reads pixels back to check brightness,
 * shadow and saturation, which needs an X server that answers. SetUp() makes the scene and a black
 * 170 x 170 map, the tests add lights, and render() builds the map, draws it and copies the scene
 * out. Expected values follow a linear falloff: the intensity times one minus distance over
 * radius.
 */
#include "effects/LightManager.h"

#include "Core/SFMLManager.h"
#include "effects/PointLight.h"
#include "support/LightTestSupport.h"
#include "support/FrameClock.h"
#include "support/display/DisplayTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using lighttest::Obstacles;
using lighttest::Vec;
using ombel::Color;
using ombel::LightManager;

/// A white 200 x 200 scene under a black ambient light map placed at (20, 10) in the world.
class LightManagerDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
        {
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        ombel::SFMLManager::getInstance()->setTimeSource(&clock);
        lights = LightManager::getInstance();
        [[maybe_unused]] const testsupport::DriverAllocationScope scope;
        ASSERT_TRUE(scene.create(200, 200));
        scene.clear(sf::Color::White);
        ASSERT_TRUE(lights->makeLightmap(170, 170));
        lights->setLightmapPosition(Vec(20.f, 10.f));
        lights->fadeAmbientTo(Color(0, 0, 0, 255), 0.f);
        // The fade of zero length takes effect in update(), so without this call the map would not
        // yet be opaque black.
        lights->update();
    }

    void TearDown() override
    {
        // The time source points at the clock member, so both singletons have to go before the
        // fixture does.
        LightManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
    }

    /// The scene pixel at world (x, y) after the light map is drawn over it.
    sf::Image render()
    {
        [[maybe_unused]] const testsupport::DriverAllocationScope scope;
        lights->renderLightmap();
        lights->draw(scene);
        scene.display();
        return scene.getTexture().copyToImage();
    }

    testsupport::FrameClock clock;
    LightManager* lights = nullptr;
    sf::RenderTexture scene;
};

TEST_F(LightManagerDisplayTest, BoxCastsAShadowAndNothingShinesBeyondTheRadius)
{
    Obstacles obstacles;
    ASSERT_TRUE(lights->addObstacle(obstacles.box(150.f, 110.f, 20.f, 20.f)));
    lights->makePointLight(Vec(120.f, 110.f), 255.f, 60.f, 64, Color(255, 255, 255, 255));
    const sf::Image image = render();
    // The light map drawn at (20, 10) puts world (x, y) on scene pixel (x, y).
    const sf::Color nearCentre = image.getPixel(121, 110);
    // One unit from the light: 255 * (1 - 1/60) is about 251.
    EXPECT_GT(nearCentre.r, 230);
    const sf::Color beside = image.getPixel(120, 80); // 30 above the light: half the intensity
    EXPECT_NEAR(beside.r, 127, 12);
    EXPECT_EQ(beside.r, beside.g);
    // This pixel is 50 from the light and so within the radius of 60; the box alone can make it
    // black.
    EXPECT_EQ(image.getPixel(170, 110), sf::Color(0, 0, 0, 255)) << "behind the box";
    // 70 below the light, past the radius of 60.
    EXPECT_EQ(image.getPixel(120, 180), sf::Color(0, 0, 0, 255)) << "beyond the radius";
    EXPECT_EQ(image.getPixel(30, 20), sf::Color(0, 0, 0, 255)) << "ambient";
    EXPECT_EQ(image.getPixel(10, 5), sf::Color::White) << "left of the light map";
}

TEST_F(LightManagerDisplayTest, OverlappingLightsAddAndSaturate)
{
    lights->makePointLight(Vec(100.f, 100.f), 200.f, 80.f, 32, Color(255, 255, 255, 255));
    const sf::Image single = render();
    const int alone = single.getPixel(100, 60).r; // 40 from the light: about 100
    EXPECT_NEAR(alone, 100, 10);

    lights->makePointLight(Vec(100.f, 100.f), 200.f, 80.f, 32, Color(255, 255, 255, 255));
    // The scene still holds the first render; without the clear the new map would be drawn over
    // darkened pixels.
    scene.clear(sf::Color::White);
    const sf::Image both = render();
    EXPECT_NEAR(both.getPixel(100, 60).r, 2 * alone, 4);
    // One unit from both lights the sum is about 395, which has to clamp at 255 and not wrap.
    EXPECT_EQ(both.getPixel(101, 100).r, 255) << "400 saturates";
}

} // namespace
