/*
 * Draws a particle system into an off-screen texture and checks the pixels read back from it.
 * SetUp starts a seeded system with one emitter; run() then steps it frame by frame and returns
 * the last frame as an image. The tests compare that image with the reach and colours the emitter
 * allows, with plain black when no target is set, and with the same sprites drawn singly. update()
 * both moves and draws, so the target must be cleared before it and displayed after it.
 */
#include "effects/ParticleSystem.h"
#include "support/ParticleTestSupport.h"
#include "support/display/DisplayTestSupport.h"
#include "support/display/RequireDisplay.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "effects/PointEmitter.h"

#include <filesystem>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <set>

namespace
{

/// A point emitter at (200, 150) shooting right within ±15° at 40 to 60 px/s for one second, drawn into a
/// 400 x 300 render texture for 60 frames of 1/60 s.
class ParticleSystemDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Stands ahead of target.create, which needs a working graphics context.
        KEOLI_REQUIRE_DISPLAY();
        particletest::seed(31);
        [[maybe_unused]] const testsupport::DriverAllocationScope scope;
        ASSERT_TRUE(target.create(400, 300));
        emitter = particletest::endlessPoint(200, {1, 0, 0}, 1);
        emitter->setPosition({200, 150, 0});
        emitter->setAngle(30);
        emitter->setSpeed(40, 60);
        emitter->setColourRange(ombel::Color(100, 50, 200, 255), ombel::Color(200, 50, 200, 255));
        system.addEmitter(emitter);
        system.setRenderTarget(&target);
        system.setActive(true);
        system.start();
    }

    sf::Image run(int frames)
    {
        [[maybe_unused]] const testsupport::DriverAllocationScope scope;
        for (int frame = 0; frame < frames; ++frame)
        {
            target.clear(sf::Color::Black);
            system.update(1.0f / 60.0f);
            target.display();
        }
        // Each frame began with a clear, so the copy shows the last frame only, without trails.
        return target.getTexture().copyToImage();
    }

    // Declared before system so that it is destroyed after it, as the system is given a pointer to
    // this target.
    sf::RenderTexture target;
    ombel::ParticleSystem system;
    // Belongs to system once added; kept here so that a test can change its settings.
    ombel::PointEmitter* emitter = nullptr;
};

TEST_F(ParticleSystemDisplayTest, ParticlesLightPixelsOnlyWhereTheyCanReachInTheirColourRange)
{
    const sf::Image image = run(60);
    // Sixty frames make one second, so a rate of 200 gives about 200 particles.
    ASSERT_GT(system.getParticleCount(), 100u);
    int lit = 0;
    std::set<int> reds;
    for (unsigned y = 0; y < image.getSize().y; ++y)
    {
        for (unsigned x = 0; x < image.getSize().x; ++x)
        {
            const sf::Color pixel = image.getPixel(x, y);
            if (pixel == sf::Color::Black)
                continue;
            ++lit;
            // Travel of at most 60 px within ±15°, plus the circle of radius up to 1.5 and a pixel of rounding.
            EXPECT_GE(x, 196u);
            // The farthest point is 200 + 60 + 1.5 + 1 = 262.5.
            EXPECT_LE(x, 264u);
            // At 15° a path of 60 px rises or falls by about 15.5 px; with 2.5 px for circle and
            // rounding, y stays between 132 and 168.
            EXPECT_GE(y, 130u);
            EXPECT_LE(y, 170u);
            EXPECT_GE(pixel.r, 100);
            EXPECT_LE(pixel.r, 200);
            // Green and blue are the same at both ends of the colour range, and full alpha keeps
            // overlapping particles from mixing into other shades.
            EXPECT_EQ(pixel.g, 50);
            EXPECT_EQ(pixel.b, 200);
            reds.insert(pixel.r);
            // One stray pixel settles the result; going on could report thousands.
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // A black image would pass every check in the loop, so enough lit pixels are required as well.
    EXPECT_GT(lit, 200);
    EXPECT_GT(reds.size(), 20u);
}

TEST_F(ParticleSystemDisplayTest, WithoutATargetOrAWindowNothingIsDrawn)
{
    system.setRenderTarget(nullptr);
    const sf::Image image = run(30);
    // The system still emits and ages particles without a target; only the drawing is left out.
    EXPECT_GT(system.getParticleCount(), 50u);
    for (unsigned y = 0; y < image.getSize().y; y += 2)
        for (unsigned x = 0; x < image.getSize().x; x += 2)
            ASSERT_EQ(image.getPixel(x, y), sf::Color::Black);
}

/// Image particles drawn together match the same sprites drawn one by one, newest first.
TEST_F(ParticleSystemDisplayTest, ImageParticlesDrawnTogetherGiveTheSamePixelsAsOneByOne)
{
    [[maybe_unused]] const testsupport::DriverAllocationScope scope;
    const std::string path = (std::filesystem::temp_directory_path() / "keoli-particle-test.png").string();
    sf::Image pixels;
    pixels.create(6, 4);
    // Blue is 255 throughout, so no sprite pixel counts as black, and the uneven gradient makes a
    // flipped or shifted sprite show.
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 6; ++x)
            pixels.setPixel(x, y, sf::Color(40 * x, 60 * y, 255, 255));
    ASSERT_TRUE(pixels.saveToFile(path));
    auto* image = new ombel::Image("dot", path);
    ASSERT_TRUE(image->loadFromFile(path));
    ombel::DataManager* data = ombel::DataManager::getInstance();
    ASSERT_TRUE(data->insertImage("dot", image));
    data->registerName("dot", "General", false);
    emitter->addImageName("dot");
    // Enlarged sprites overlap more, so a wrong drawing order changes pixels.
    emitter->setScaleRange({1, 1, 1}, {3, 3, 3});

    const sf::Image together = run(40);
    ASSERT_GT(system.getParticleCount(), 100u);
    target.clear(sf::Color::Black);
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping round.
    for (std::size_t i = system.getParticleCount(); i-- > 0;)
    {
        // Those emitted by the last update are drawn by the next one.
        const ombel::Particle* particle = system.getParticle(i);
        ASSERT_NE(particle->getSprite(), nullptr);
        if (!particle->justEmitted)
            target.draw(*particle->getSprite());
    }
    target.display();
    const sf::Image oneByOne = target.getTexture().copyToImage();
    int lit = 0;
    int differing = 0;
    for (unsigned y = 0; y < together.getSize().y; ++y)
    {
        for (unsigned x = 0; x < together.getSize().x; ++x)
        {
            lit += together.getPixel(x, y) != sf::Color::Black;
            differing += together.getPixel(x, y) != oneByOne.getPixel(x, y);
        }
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(differing, 0);
    // The particles go first, because their sprites point to the texture of an image that the data
    // manager holds.
    system.stop();
    ombel::DataManager::destroyInstance();
    std::filesystem::remove(path);
}

} // namespace
