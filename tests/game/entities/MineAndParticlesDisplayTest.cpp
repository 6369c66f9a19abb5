// Covers the mine, torches, trunks, drops and particle bursts on the generated data, drawn for real: the mine's
// beams, boulder, countdown and collapse; a torch's flame; a trunk drifting; a drop falling and splashing on the
// floor; a burst of particles fading out, and the particles' batch against one sprite draw per particle. Each checks
// its art against the generator's key colour (the small spark picture against its own centre pixel) and saves
// screenshots.
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Mine.h"
#include "game/entities/Particles.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Torch.h"
#include "game/entities/Trunks.h"
#include "game/entities/WaterDrop.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/SeededGameRand.h"
#include "support/display/GeneratedScene.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

using testsupport::InputScript;
using Vec = kinra::Vector2<float>;

/// Pixels of the key colour that make the art count as shown.
constexpr int MinimumArt = 50;
/// The countdown's text: white, 160 px digits.
const datagen::Rgba TextColour{255, 255, 255, 255};
const sf::Vector2f TextArea(420.f, 200.f);
/// The effects' star has points at alpha 220 over the backdrop (and a particle's life fades it further): a wider
/// tolerance, and fewer pixels for these small pictures.
constexpr int SplashTolerance = 60;
constexpr int SmallArt = 20;
/// Pixels the batched particles may differ by from one sprite draw per particle.
constexpr int MaxRoundedPixels = 2;

class MineAndParticlesDisplayTest : public testsupport::GeneratedScene
{
protected:
    void TearDown() override
    {
        // The level's own parts go before the lists.
        beforeUpdate = nullptr;
        mine.reset();
        particles.reset();
        GeneratedScene::TearDown();
    }

    /// The countdown's text area for the current camera.
    sf::FloatRect countdownArea() const
    {
        const sf::FloatRect view = cameraView();
        const Vec corner = Mine::countdownPosition(Vec(view.left + view.width / 2.f, view.top + view.height / 2.f));
        return sf::FloatRect(corner.x, corner.y, TextArea.x, TextArea.y);
    }

    /// The opaque pixels of the generated file (below "Data/") within SplashTolerance of its key colour.
    int keyPixelsInFile(const std::string& file) const
    {
        sf::Image image;
        if (!image.loadFromFile(std::string(DataRoot) + file))
            return 0;
        const datagen::Rgba colour = key(file);
        int count = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x)
            {
                const sf::Color pixel = image.getPixel(x, y);
                if (pixel.a > 200 && std::abs(pixel.r - colour.r) <= SplashTolerance &&
                    std::abs(pixel.g - colour.g) <= SplashTolerance && std::abs(pixel.b - colour.b) <= SplashTolerance)
                    ++count;
            }
        return count;
    }

    std::unique_ptr<Mine> mine;
    std::unique_ptr<Particles> particles;
};

TEST_F(MineAndParticlesDisplayTest, TheMineBreaksCountsDownAndCollapses)
{
    mine = std::make_unique<Mine>();
    // The level updates its mine once a frame, after the entities drew.
    beforeUpdate = [this]() { mine->update(); };
    focus = Vec(16350.f, 1700.f);
    kinra::Sensor blade(new kinra::BoundingConvex(10.f, 10.f));
    blade.physicGroupId = PhysicsGroup::PlayerSword;

    int beamArt = -1;
    int rockArt = -1;
    int countdownText = -1;
    int collapsedText = -1;
    int boulders = 0;
    eachFrame = [&](int frame)
    {
        if (frame == 6)
        {
            beamArt = keyPixels(*mine->beams[2].entity, "Asset/Item/animation_poutre/Poutre.anm");
            rockArt = keyPixels(*mine->rock, "Asset/Fx/roche_mine/roche8.png");
            saveScreenshot("mine-intact");
        }
        if (frame == 10)
            Mine::onBeamHit(mine->beams[2].sensor, &blade);
        if (frame == 30)
        {
            countdownText = pixelsNear(countdownArea(), TextColour, 8);
            saveScreenshot("mine-countdown");
        }
        if (frame == 500)
        {
            collapsedText = pixelsNear(countdownArea(), TextColour, 8);
            for (const Entity* entity : GameManager::getInstance()->objects)
                if (const auto* stone = dynamic_cast<const FallingStone*>(entity))
                    boulders += stone->scale >= 2.f ? 1 : 0;
            saveScreenshot("mine-collapsed");
        }
    };
    // Countdown from frame 10: 480 updates of 25 ms, the collapse in frame 489; the boulder, falling from 1 s
    // before, is down 60 frames after it started.
    const testsupport::SceneRun run = play({}, 530);

    EXPECT_GE(beamArt, MinimumArt) << "a beam";
    EXPECT_GE(rockArt, MinimumArt) << "the boulder";
    EXPECT_GE(countdownText, MinimumArt) << "the countdown's digits";
    EXPECT_LT(collapsedText, countdownText / 10) << "no countdown after the collapse";
    EXPECT_GT(boulders, 0) << "boulders drop after the collapse";
    EXPECT_EQ(mine->state, 2);
    EXPECT_EQ(mine->rockState, 2);
    ASSERT_GT(run.frames.size(), 490u);
    EXPECT_EQ(run.frames[488].health, run.startHealth);
    // The hero stands at x 1000, inside the mine by its exit's x.
    EXPECT_EQ(run.frames[489].health, 0) << "the collapse kills a hero left inside";
}

TEST_F(MineAndParticlesDisplayTest, ATorchBurnsWhereItWasPlaced)
{
    loadAnimationFile("Asset/Item/Animation_Flamme/Flamme.anm");
    Torch* torch = add(std::make_unique<Torch>(), true);
    ASSERT_TRUE(torch->setPosition(1200.f, 850.f, BehindPlayerDepth));
    int art = -1;
    eachFrame = [&](int frame)
    {
        if (frame == 10)
        {
            art = keyPixels(*torch, "Asset/Item/Animation_Flamme/Flamme.anm");
            saveScreenshot("torch");
        }
    };
    const testsupport::SceneRun run = play({}, 12);
    EXPECT_GE(art, MinimumArt);
    EXPECT_EQ(run.leftListFrame(), -1);
    EXPECT_EQ(torch->graphic->getPosition(1), Vec(1180.f, 820.f)) << "never moved";
}

TEST_F(MineAndParticlesDisplayTest, ATrunkDriftsDownstream)
{
    scriptedRand = {1};
    Trunks* trunk = add(std::make_unique<Trunks>(1150.f, 700.f, FrontOfPlayerDepth), true);
    ASSERT_EQ(trunk->kind, 1.f);
    const float startX = trunk->bodies.front()->getPosition().x;
    int art = -1;
    eachFrame = [&](int frame)
    {
        if (frame == 20)
        {
            art = keyPixels(*trunk, "Asset/Bonus/Trunk.png");
            saveScreenshot("trunk");
        }
    };
    play({}, 21);
    EXPECT_GE(art, MinimumArt);
    EXPECT_FLOAT_EQ(trunk->bodies.front()->getPosition().x, startX + 21 * 1.5f);
}

TEST_F(MineAndParticlesDisplayTest, ADropFallsAndSplashesOnTheFloor)
{
    const int dropKey = keyPixelsInFile("Asset/Fx/goutte/la_goutte.png");
    // Clear of the ledge (x 1200 to 1500): it meets the floor.
    WaterDrop* drop = add(std::make_unique<WaterDrop>(Vec(1100.f, 500.f)), true);
    int dropArt = -1;
    int splashArt = -1;
    int splashFrame = -1;
    float splashY = 0.f;
    eachFrame = [&](int frame)
    {
        if (frame == 14)
        {
            // Drawn where the previous frame's update left it, up to 25 px higher.
            dropArt = pixelsNear(sf::FloatRect(drop->x - 20.f, drop->y - 60.f, 40.f, 80.f),
                                 key("Asset/Fx/goutte/la_goutte.png"), SplashTolerance);
            saveScreenshot("drop");
        }
        if (splashFrame < 0 && watchedListed() && drop->state == 1)
            splashFrame = frame - 1;
        if (splashFrame >= 0 && frame == splashFrame + 3)
        {
            // Around the point of impact, on which the splash stands.
            splashArt = pixelsNear(sf::FloatRect(drop->x - 40.f, drop->y - 60.f, 80.f, 90.f),
                                   key("Asset/Fx/goutte/impact_eau/impact_eau.anm"), SplashTolerance);
            splashY = drop->y;
            saveScreenshot("drop-splash");
        }
    };
    const testsupport::SceneRun run = play({}, 60);
    // The drop's star covers a few pixels of its 12 x 20 picture: at least half of them show.
    EXPECT_GT(dropKey, 0);
    EXPECT_GE(2 * dropArt, dropKey);
    ASSERT_GE(splashFrame, 0) << "it met the floor";
    EXPECT_GT(splashY, 900.f);
    EXPECT_GE(splashArt, SmallArt);
    // The splash's 18 updates: the frame of the contact and 17 more.
    EXPECT_EQ(run.leftListFrame(), splashFrame + 17);
}

TEST_F(MineAndParticlesDisplayTest, ABurstOfParticlesFliesAndFadesOut)
{
    particles = std::make_unique<Particles>();
    Particles::loadImage("dot_fire", std::string(DataRoot) + "Asset/Fx/img1.png");
    const Vec origin(1300.f, 800.f);
    particles->emit("dot_fire", origin, true, 0.05f, false, 24, 12.f, false, 5, true);
    // The level drives its emitter after the entities drew.
    beforeUpdate = [this]() { particles->updateAndDraw(); };
    // This small picture is a white dot, not the key colour's star: its own centre pixel is probed.
    sf::Image dot;
    ASSERT_TRUE(dot.loadFromFile(std::string(DataRoot) + "Asset/Fx/img1.png"));
    const sf::Color centre = dot.getPixel(dot.getSize().x / 2, dot.getSize().y / 2);
    const datagen::Rgba star{centre.r, centre.g, centre.b, centre.a};
    int art = -1;
    int late = -1;
    std::size_t live = 0;
    eachFrame = [&](int frame)
    {
        if (frame == 4)
        {
            art = pixelsNear(sf::FloatRect(origin.x - 150.f, origin.y - 150.f, 300.f, 300.f), star, SplashTolerance);
            live = particles->particles.size();
            saveScreenshot("particles");
        }
        if (frame == 55)
            late = pixelsNear(sf::FloatRect(origin.x - 200.f, origin.y - 400.f, 600.f, 550.f), star, SplashTolerance);
    };
    play({}, 56);
    EXPECT_GE(art, SmallArt);
    EXPECT_EQ(live, 24u);
    // Decay 5: removed in the 52nd update.
    EXPECT_TRUE(particles->particles.empty());
    EXPECT_EQ(late, 0);
}

TEST_F(MineAndParticlesDisplayTest, TheBatchedParticlesShowThePixelsOfOneSpriteDrawPerParticle)
{
    // The burst's own seeded draws: other callers of rand() before it must not change the scene between runs.
    const testsupport::SeededGameRand random(21);
    Particles burst;
    Particles::loadImage("dot_fire", std::string(DataRoot) + "Asset/Fx/img1.png");
    burst.startColour[1] = 180;
    burst.emit("dot_fire", Vec(640.f, 360.f), true, 0.3f, false, 60, 9.f, false, 7, true);
    for (int update = 0; update < 6; ++update)
        burst.updateParticles();
    // Overlapping, turned, half-faded particles of several tints.
    for (std::size_t i = 0; i < burst.particles.size(); ++i)
        burst.particles[i].blue = static_cast<float>((i * 37) % 256);
    sf::RenderTexture* texture = ombel::SFMLManager::getInstance()->getRenderTexture();
    ASSERT_NE(texture, nullptr);
    texture->setView(sf::View(sf::FloatRect(0.f, 0.f, 1280.f, 720.f)));

    texture->clear(sf::Color(32, 36, 48));
    burst.drawParticles();
    // Fetched again: the batched particles go out first.
    texture = ombel::SFMLManager::getInstance()->getRenderTexture();
    texture->display();
    const sf::Image batched = texture->getTexture().copyToImage();

    texture->clear(sf::Color(32, 36, 48));
    ombel::Sprite& sprite = *burst.particleSprite;
    for (std::size_t i = burst.particles.size(); i-- > 0;)
    {
        const Particle& particle = burst.particles[i];
        sprite.sf::Sprite::setColor(
            sf::Color(static_cast<sf::Uint8>(particle.red), static_cast<sf::Uint8>(particle.green),
                      static_cast<sf::Uint8>(particle.blue), static_cast<sf::Uint8>(particle.life & 0xFF)));
        sprite.setPosition(particle.position, 1);
        sprite.setRotation(particle.rotation);
        texture->draw(sprite);
    }
    texture->display();
    const sf::Image single = texture->getTexture().copyToImage();

    ASSERT_EQ(batched.getSize(), single.getSize());
    int differing = 0;
    int drawn = 0;
    for (unsigned y = 0; y < single.getSize().y; ++y)
        for (unsigned x = 0; x < single.getSize().x; ++x)
        {
            differing += batched.getPixel(x, y) != single.getPixel(x, y) ? 1 : 0;
            drawn += single.getPixel(x, y) != sf::Color(32, 36, 48) ? 1 : 0;
        }
    EXPECT_GT(drawn, 1000);
    // A pixel on a quad's diagonal may fall to either of its triangles as the batch and a lone sprite hand them to
    // the rasterizer: over 300 seeded bursts at most 2 pixels differed (this one, 1); a quad of the wrong colour or
    // order changes about a hundred.
    EXPECT_LE(differing, MaxRoundedPixels);
    static_cast<void>(batched.saveToFile(std::string(KEOLI_GAME_ARTIFACTS) + "/MineAndParticlesDisplayTest/batch.png"));
}

} // namespace
