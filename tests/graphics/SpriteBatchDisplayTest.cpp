// The batch's frames against the same sprites drawn one by one (each sprite's own draw into the target), in the
// game's 1280 x 720 render texture over a shaded background: equal but for the software rasterizer's rounding, which
// RasterizerRounding bounds; a quad of another colour, order or place exceeds it.
#include "graphics/SpriteBatch.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "Physics/TrigTable.h"
#include "effects/ParticleSystem.h"
#include "effects/PointEmitter.h"
#include "effects/RotationAffector.h"
#include "graphics/Sprite.h"
#include "gui/GuiLayer.h"
#include "support/display/DisplayTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using ombel::Sprite;
using Handle = tools::SharedCounted<ombel::Resource>;

// The window, the random places and the loops over the pixels share this size. compare relies on
// both images having it, since sf::Image::getPixel does not check its coordinates.
constexpr unsigned Width = 1280;
constexpr unsigned Height = 720;

/// How two frames differ: pixels not equal, and the largest difference of one channel among them.
struct Difference
{
    int pixels = 0;
    int largestChannel = 0;
};

Difference compare(const sf::Image& a, const sf::Image& b)
{
    Difference difference;
    for (unsigned y = 0; y < Height; ++y)
        for (unsigned x = 0; x < Width; ++x)
        {
            const sf::Color p = a.getPixel(x, y);
            const sf::Color q = b.getPixel(x, y);
            // A pixel counts once, however many of its channels differ; the largest channel
            // difference is kept apart from that count.
            if (p == q)
                continue;
            ++difference.pixels;
            for (const int channel :
                 {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)})
                difference.largestChannel = std::max(difference.largestChannel, channel);
        }
    return difference;
}

/// Measured with llvmpipe (Mesa 22.3, Debian 12) over the scenes and seeds below: at most 38 pixels of 921 600 differ
/// (a pixel on a quad's edge covered by one draw only, or a texel edge met on either side), by up to 96 in a channel.
constexpr Difference RasterizerRounding{40, 100};

// Both limits must hold. 38 pixels off by 96 pass, while 41 pixels off by 1 fail on the count and
// a single pixel off by 101 fails on the channel.
bool within(const Difference& difference, const Difference& bound)
{
    return difference.pixels <= bound.pixels && difference.largestChannel <= bound.largestChannel;
}

/// A picture of width x height from texel(x, y), loaded as the engine loads a decoded file (its visible parts
/// found); owned by the caller.
ombel::Image* makeImage(const std::string& name, unsigned width, unsigned height,
                        const std::function<sf::Color(unsigned, unsigned)>& texel)
{
    sf::Image pixels;
    pixels.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            pixels.setPixel(x, y, texel(x, y));
    auto* image = new ombel::Image(name, name + ".png");
    // An EXPECT, because the fatal ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(image->loadFromPixels(name + ".png", pixels.getPixelsPtr(), width, height));
    return image;
}

Handle picture(const std::string& name, unsigned width, unsigned height,
               const std::function<sf::Color(unsigned, unsigned)>& texel)
{
    return Handle(static_cast<ombel::Resource*>(makeImage(name, width, height, texel)));
}

sf::Color shadedTexel(unsigned x, unsigned y)
{
    // Made for a 24 x 16 picture, where the values stay within a byte: red reaches 40 + 9 * 23 =
    // 247, alpha 120 + 8 * 15 = 240, and green falls to 80. One more column would give red 256,
    // which the cast would wrap to 0.
    return sf::Color(static_cast<sf::Uint8>(40 + 9 * x), static_cast<sf::Uint8>(200 - 8 * y),
                     static_cast<sf::Uint8>(90 + 4 * (x + y)), static_cast<sf::Uint8>(120 + 8 * y));
}

sf::Uint8 byte(unsigned value)
{
    // Cuts large values to 255. The argument is unsigned, so a difference below zero would wrap
    // and come out as 255; callers have to keep it positive, as 230 - 7 * y does with 69 in the
    // last row, y = 23.
    return static_cast<sf::Uint8>(std::min(value, 255u));
}

/// One thing drawn: a sprite, or (with a shader) its quad drawn with that shader.
struct Item
{
    // The item owns its sprite but not its shader, which has to live until the last frame of the
    // scene is drawn.
    std::unique_ptr<Sprite> sprite;
    const sf::Shader* shader = nullptr;
};

using Scene = std::vector<Item>;

// A test has one of the scene builders fill scene, then has frame draw that same scene twice, once
// through the batch and once sprite by sprite, and compares the two images. The builders take
// their numbers from the fixture's generator, so its state decides what a scene looks like. They
// are public because the table of scenes below takes their addresses.
class SpriteBatchDisplayTest : public testing::Test
{
public:
    // The scenes, 1 500 sprites each (300 stacks of 4 for the depth order) over the whole frame.

    void oneTexture(const sf::Shader*)
    {
        for (int i = 0; i < 1500; ++i)
            add(randomSprite(shaded));
    }

    void alternatingTextures(const sf::Shader*)
    {
        // Each sprite has another texture than the one before it, the opposite of the scene with
        // one texture.
        for (int i = 0; i < 1500; ++i)
            add(randomSprite(pictures[static_cast<std::size_t>(i % 3)]));
    }

    void blendChanges(const sf::Shader*)
    {
        const ombel::BlendMode modes[] = {ombel::BlendMode::Alpha, ombel::BlendMode::Add, ombel::BlendMode::Multiply,
                                          ombel::BlendMode::None};
        for (int i = 0; i < 1500; ++i)
        {
            // Pictures change after seven sprites and blend modes after five, so the two changes
            // fall apart (mode at 5, picture at 7, mode at 10) and meet only at multiples of 35.
            auto sprite = randomSprite(pictures[static_cast<std::size_t>(i / 7 % 2)]);
            // Runs of five of one mode, set as a map file sets it.
            sprite->setAttribute("blendMode", std::to_string(static_cast<int>(modes[i / 5 % 4])));
            add(std::move(sprite));
        }
    }

    /// Every 50th sprite drawn with the shader.
    void shaderInBetween(const sf::Shader* shader)
    {
        // The shader falls on sprites 25, 75 and so on up to 1475, 30 in total, with ordinary
        // sprites of the same texture before and after each. This shows that the sprites around
        // such a draw keep their order.
        for (int i = 0; i < 1500; ++i)
            add(randomSprite(shaded), i % 50 == 25 ? shader : nullptr);
    }

    /// Stacks of four sprites, the translucent and the opaque picture in turn, 3 pixels apart, starting with either:
    /// each stack shows its last one on top. The sparse picture lies under every third stack.
    void depthAcrossTextures(const sf::Shader*)
    {
        for (int stack = 0; stack < 300; ++stack)
        {
            std::unique_ptr<Sprite> first = randomSprite(stack % 2 == 0 ? shaded : opaque, true);
            // Read now, because first is moved into the scene before the loop places the other
            // layers by it.
            const kinra::Vector2<float> place = first->getPosition(1);
            if (stack % 3 == 0)
            {
                auto under = randomSprite(sparse, true);
                // Added before the stack, so it lies beneath. With its origin in the middle, the
                // shift of 60 puts the stack over texel (140, 140) of the sparse picture, which is
                // in a visible patch: 140 / 40 is 3 on both axes, 6 divides by 3, and the
                // remainder 20 is below 24.
                under->setPosition(place - kinra::Vector2<float>(60.f, 60.f), 1);
                add(std::move(under));
            }
            add(std::move(first));
            for (int layer = 1; layer < 4; ++layer)
            {
                // The parity makes neighbouring layers differ in texture. Stack 0 goes shaded,
                // opaque, shaded, opaque and stack 1 the other way round, so grouping the sprites
                // by texture alone would change what lies on top.
                auto sprite = randomSprite((stack + layer) % 2 == 0 ? shaded : opaque, true);
                sprite->setPosition(kinra::Vector2<float>(place.x + 3.f * static_cast<float>(layer), place.y), 1);
                sprite->setScale(2.f, 2.f);
                add(std::move(sprite));
            }
        }
    }

protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        [[maybe_unused]] const testsupport::DriverAllocationScope scope;
        manager = ombel::SFMLManager::getInstance();
        // The size is set before the window is opened; the render texture and the batch are asked
        // for after that, and the test stops here if either is missing.
        ASSERT_TRUE(manager->setVideoMode(Width, Height, false, 32));
        manager->openWindow();
        ASSERT_NE(manager->getRenderTexture(), nullptr);
        ASSERT_NE(manager->getSpriteBatch(), nullptr);
        // With the default view one unit is one pixel, so places in the tests can be read as pixel
        // coordinates.
        manager->getRenderTexture()->setView(manager->getRenderTexture()->getDefaultView());
        // Smooth pictures (a texel apart at most 16 in a channel), one translucent, one opaque, one sparse.
        shaded = picture("shaded", 24, 16, shadedTexel);
        opaque = picture("opaque", 16, 24,
                         [](unsigned x, unsigned y) { return sf::Color(byte(230 - 7 * y), byte(60 + 10 * x), 150); });
        sparse = picture("sparse", 160, 160,
                         [](unsigned x, unsigned y)
                         {
                             // The picture is split into cells of 40 pixels. A cell shows a 24 x
                             // 24 patch when its column and row add up to a multiple of 3, which
                             // gives six separate patches among fully transparent texels.
                             const bool shown = (x / 40 + y / 40) % 3 == 0 && x % 40 < 24 && y % 40 < 24;
                             return shown ? sf::Color(byte(100 + x), byte(60 + y), 200, 255) : sf::Color(0, 0, 0, 0);
                         });
        // The order matters to the scenes: the blend scene indexes the first two entries, the
        // alternating one all three.
        pictures = {shaded, opaque, sparse};
    }

    void TearDown() override
    {
        // Sprites go first, then the handles of their pictures, then the managers, so that no
        // sprite is left without the picture it shows.
        scene.clear();
        pictures.clear();
        shaded = opaque = sparse = Handle();
        ombel::DataManager::destroyInstance();
        ombel::MapManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
        ombel::GuiLayer::destroyInstance();
    }

    sf::RenderTexture& target() { return *manager->getRenderTexture(); }

    /// A sprite of image at a place drawn from the generator, turned, scaled and tinted unless plain.
    std::unique_ptr<Sprite> randomSprite(const Handle& image, bool plain = false)
    {
        auto sprite = std::make_unique<Sprite>(image);
        sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        // The range reaches 20 pixels beyond the frame on each side, so some sprites are cut by
        // its edge or lie partly outside.
        std::uniform_real_distribution<float> x(-20.f, Width + 20.f);
        std::uniform_real_distribution<float> y(-20.f, Height + 20.f);
        sprite->setPosition(kinra::Vector2<float>(x(random), y(random)), 1);
        // A plain sprite keeps its upright position, scale and colour, and takes fewer numbers
        // from the generator than the others.
        if (plain)
            return sprite;
        std::uniform_real_distribution<float> angle(0.f, 360.f);
        std::uniform_real_distribution<float> scale(0.5f, 3.f);
        std::uniform_int_distribution<int> channel(60, 255);
        sprite->setRotation(angle(random));
        const float s = scale(random);
        // 1.75 is the middle of the range 0.5 to 3, so the height factor lies around the width
        // factor, from about 0.29 to 1.71 times s, and most sprites are stretched a little.
        sprite->setScale(s, s * scale(random) / 1.75f);
        // The qualified name calls SFML's own setColor on the base. Alpha is drawn from 60 to 255
        // as well, so the tint makes most sprites translucent and their drawing order visible.
        sprite->sf::Sprite::setColor(
            sf::Color(byte(channel(random)), byte(channel(random)), byte(channel(random)), byte(channel(random))));
        return sprite;
    }

    void add(std::unique_ptr<Sprite> sprite, const sf::Shader* shader = nullptr)
    {
        scene.push_back(Item{std::move(sprite), shader});
    }

    /// The background, then the scene: through the batch, or each sprite drawn alone into the target.
    sf::Image frame(bool batched)
    {
        [[maybe_unused]] const testsupport::DriverAllocationScope scope;
        // The corners have different colours, so that blending has something other than flat black
        // to work on and a quad in the wrong place meets another background.
        sf::Vertex background[] = {
            sf::Vertex(sf::Vector2f(0.f, 0.f), sf::Color(40, 0, 90)),
            sf::Vertex(sf::Vector2f(0.f, Height), sf::Color(0, 90, 40)),
            sf::Vertex(sf::Vector2f(Width, Height), sf::Color(120, 60, 0)),
            sf::Vertex(sf::Vector2f(Width, 0.f), sf::Color(20, 20, 20)),
        };
        target().clear(sf::Color::Black);
        target().draw(background, 4, sf::Quads);
        ombel::SpriteBatch& batch = *manager->getSpriteBatch();
        for (const Item& item : scene)
        {
            if (item.shader == nullptr)
            {
                if (batched)
                    batch.draw(*item.sprite);
                else
                    target().draw(*item.sprite);
                continue;
            }
            const Sprite& sprite = *item.sprite;
            // The quad is in the sprite's local coordinates; the transform in the states places
            // it. Both branches below get the same vertices and states, so a difference can come
            // only from the way they are drawn.
            const auto quad =
                Sprite::buildQuad(sprite.getTextureRect(), sprite.getFrameOffset(), 0, false, false, sprite.getColor());
            // The blend mode is fixed to alpha here and not taken from the sprite.
            const sf::RenderStates states(sf::BlendAlpha, sprite.getTransform(), sprite.getTexture(), item.shader);
            if (batched)
                batch.draw(quad.data(), quad.size(), states);
            else
                target().draw(quad.data(), quad.size(), sf::Quads, states);
        }
        // The copy is taken after display(), which completes the texture's contents.
        target().display();
        return target().getTexture().copyToImage();
    }

    Difference batchedAgainstSingle()
    {
        // Both frames use the same scene, and frame clears the target first, so nothing of the
        // batched picture is left under the single one.
        const sf::Image batched = frame(true);
        const sf::Image single = frame(false);
        return compare(batched, single);
    }

    ombel::SFMLManager* manager = nullptr;
    // The table test seeds this anew for each row. The test with the mutations does not, so it
    // starts from 55 and goes on from there, with another scene for each mutation.
    std::mt19937 random{55};
    Handle shaded;
    Handle opaque;
    Handle sparse;
    std::vector<Handle> pictures;
    Scene scene;
};

// Inverts the colour and keeps the alpha, so a quad drawn without its shader, or a neighbour drawn
// with it by mistake, stands out clearly.
const char* const InvertFragment = R"(
uniform sampler2D texture;
void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    gl_FragColor = vec4(1.0 - pixel.rgb, pixel.a);
}
)";

/// Each scene is drawn from each of these seeds.
const unsigned Seeds[] = {55, 56, 57, 58};

/// A scene of the table: a builder filling the fixture's scene.
struct SceneCase
{
    const char* name;
    // Each builder takes the shader so that one pointer type fits the whole table; shaderInBetween
    // is the one that uses it.
    void (SpriteBatchDisplayTest::*build)(const sf::Shader* shader);
};

const SceneCase Scenes[] = {
    {"sprites of one texture", &SpriteBatchDisplayTest::oneTexture},
    {"alternating textures", &SpriteBatchDisplayTest::alternatingTextures},
    {"blend changes", &SpriteBatchDisplayTest::blendChanges},
    {"a shader in between", &SpriteBatchDisplayTest::shaderInBetween},
    {"depth order across textures", &SpriteBatchDisplayTest::depthAcrossTextures},
};

TEST_F(SpriteBatchDisplayTest, BatchedFramesShowTheSingleSpritesPixelsWithinTheRasterizersRounding)
{
    sf::Shader shader;
    // The shader is loaded only if shaders are available at all, since the second half of the
    // condition is not evaluated otherwise.
    const bool shaders = sf::Shader::isAvailable() && shader.loadFromMemory(InvertFragment, sf::Shader::Fragment);
    // Binds the sampler to the texture of the current draw, so the one shader works with whatever
    // texture the states name.
    if (shaders)
        shader.setUniform("texture", sf::Shader::CurrentTexture);
    for (const SceneCase& row : Scenes)
    {
        // Without shaders just this row is left out, and the others still run. The check after the
        // loop then fails the test, so the gap does not go unnoticed.
        if (!shaders && row.build == &SpriteBatchDisplayTest::shaderInBetween)
            continue;
        for (const unsigned seed : Seeds)
        {
            SCOPED_TRACE(std::string(row.name) + ", seed " + std::to_string(seed));
            // Seeding and clearing before each build make a row independent of the rows before it,
            // so a failing pair of name and seed can be run alone with the same scene.
            random.seed(seed);
            scene.clear();
            (this->*row.build)(&shader);
            const Difference difference = batchedAgainstSingle();
            // Printed for passing rows too, which gives the figures needed to judge how close the
            // bound is.
            std::printf("%s %u: %d pixels, largest channel %d\n", row.name, seed, difference.pixels,
                        difference.largestChannel);
            EXPECT_TRUE(within(difference, RasterizerRounding))
                << difference.pixels << " pixels differ, by up to " << difference.largestChannel;
        }
    }
    EXPECT_TRUE(shaders) << "the shader row needs shaders";
}

/// A mutation of the scene's last sprites, applied between the batched and the single frame.
struct Mutation
{
    const char* name;
    std::function<void(Scene&)> apply;
};

TEST_F(SpriteBatchDisplayTest, AQuadOfAnotherColourOrderOrPlaceExceedsTheBound)
{
    // Shows that the bound is tight enough to notice one wrong quad. The changed sprite is the
    // shaded picture at scale 2, 48 x 32 or 1536 pixels, and it shares 32 x 32 of them with the
    // opaque one beneath, so even a small change of colour or order touches far more than the 40
    // pixels allowed.
    const Mutation mutations[] = {
        {"one quad's colour",
         [](Scene& items)
         {
             Sprite& last = *items.back().sprite;
             const sf::Color c = last.getColor();
             last.sf::Sprite::setColor(sf::Color(byte(c.r / 2u), c.g, c.b, c.a));
         }},
        {"two quads' order", [](Scene& items) { std::swap(items[items.size() - 1], items[items.size() - 2]); }},
        {"one quad's place",
         [](Scene& items)
         {
             Sprite& last = *items.back().sprite;
             last.setPosition(last.getPosition(1) + kinra::Vector2<float>(2.f, 0.f), 1);
         }},
    };
    for (const Mutation& mutation : mutations)
    {
        SCOPED_TRACE(mutation.name);
        scene.clear();
        depthAcrossTextures(nullptr);
        // Last, the opaque picture under the translucent one, overlapping in the middle of the frame.
        for (const Handle& image : {opaque, shaded})
        {
            // Added after the stacks, so nothing covers the two sprites that the mutations change.
            // The random place is replaced at once by the middle of the frame.
            auto sprite = randomSprite(image, true);
            sprite->setPosition(kinra::Vector2<float>(Width / 2.f, Height / 2.f), 1);
            sprite->setScale(2.f, 2.f);
            add(std::move(sprite));
        }
        const sf::Image batched = frame(true);
        // The batched frame is already taken, so the change shows in the single frame alone and
        // the two must now differ by more than the bound.
        mutation.apply(scene);
        const sf::Image single = frame(false);
        const Difference difference = compare(batched, single);
        std::printf("%s: %d pixels, largest channel %d\n", mutation.name, difference.pixels, difference.largestChannel);
        EXPECT_FALSE(within(difference, RasterizerRounding));
    }
}

TEST_F(SpriteBatchDisplayTest, AParticlePictureFrameShowsTheSingleSpritesPixelsWithinTheRasterizersRounding)
{
    [[maybe_unused]] const testsupport::DriverAllocationScope scope;
    // The emitter's draws come from rand(), which the trigonometry table seeds when first made.
    kinra::TrigTable::getInstance();
    std::srand(17);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    ASSERT_TRUE(data->insertImage("spark", makeImage("spark", 24, 16, shadedTexel)));
    data->registerName("spark", "General", false);
    ombel::ParticleSystem system;
    auto* emitter = new ombel::PointEmitter();
    emitter->setDuration(0);
    emitter->setEmissionRate(800);
    emitter->setTimeToLive(2);
    emitter->setDirection({1, 0, 0});
    emitter->setPosition({300, 360, 0});
    emitter->setAngle(70);
    emitter->setSpeed(150, 400);
    emitter->setColourRange(ombel::Color(90, 120, 200, 140), ombel::Color(255, 255, 255, 255));
    emitter->setScaleRange({0.5f, 0.5f, 1}, {2.5f, 2.5f, 1});
    emitter->addImageName("spark");
    system.addEmitter(emitter);
    system.addAffector(new ombel::RotationAffector());
    // Well above what the run needs: 60 updates of 1/40 s are 1.5 s, and at 800 particles a second
    // that is about 1200. They live for 2 s, so none expires before the comparison.
    system.setAllowedParticles(3000);
    system.setActive(true);
    system.start();

    // Drawn by the system into the main render texture through its batch.
    for (int i = 0; i < 60; ++i)
    {
        // Cleared before each update, so that in the end the texture holds the particles of the
        // last update and no trails of the earlier ones.
        target().clear(sf::Color::Black);
        system.update(1.f / 40.f);
    }
    target().display();
    const sf::Image batched = target().getTexture().copyToImage();
    ASSERT_GT(system.getParticleCount(), 1000u);
    target().clear(sf::Color::Black);
    // Goes from the last particle to the first, the order in which the system draws them. The
    // particles overlap and blend, so the other direction would give other pixels. Testing i
    // before lowering it ends the loop at 0 without wrapping the unsigned index.
    for (std::size_t i = system.getParticleCount(); i-- > 0;)
    {
        // Those emitted by the last update are drawn by the next one.
        const ombel::Particle* particle = system.getParticle(i);
        ASSERT_NE(particle->getSprite(), nullptr);
        if (!particle->justEmitted)
            target().draw(*particle->getSprite());
    }
    target().display();
    const sf::Image single = target().getTexture().copyToImage();
    const Difference difference = compare(batched, single);
    std::printf("particles: %d pixels, largest channel %d\n", difference.pixels, difference.largestChannel);
    EXPECT_TRUE(within(difference, RasterizerRounding))
        << difference.pixels << " pixels differ, by up to " << difference.largestChannel;
    // Guards against two empty frames, which would compare as equal. It samples every second pixel
    // in both directions, 230 400 in all, and asks for more than 5000 that are not black.
    int lit = 0;
    for (unsigned y = 0; y < Height; y += 2)
        for (unsigned x = 0; x < Width; x += 2)
            lit += batched.getPixel(x, y) != sf::Color::Black ? 1 : 0;
    EXPECT_GT(lit, 5000);
    system.stop();
}

TEST_F(SpriteBatchDisplayTest, WhatIsDrawnIntoTheRenderTextureDirectlyLandsAboveTheQueuedSprites)
{
    [[maybe_unused]] const testsupport::DriverAllocationScope scope;
    target().clear(sf::Color::Black);
    Sprite sprite(opaque);
    // The sprite covers 16 x 24 pixels from (100, 100) and the red square 8 x 8 from (102, 102).
    // Pixel 105 lies in both and must be red, as the square was drawn later; pixel 101 lies in the
    // sprite alone and shows that it was drawn at all.
    sprite.setPosition(kinra::Vector2<float>(100.f, 100.f), 1);
    manager->getSpriteBatch()->draw(sprite);
    sf::RectangleShape cover(sf::Vector2f(8.f, 8.f));
    cover.setPosition(102.f, 102.f);
    cover.setFillColor(sf::Color::Red);
    manager->getRenderTexture()->draw(cover);
    manager->getRenderTexture()->display();
    const sf::Image image = target().getTexture().copyToImage();
    EXPECT_EQ(image.getPixel(105, 105), sf::Color::Red);
    EXPECT_NE(image.getPixel(101, 101), sf::Color::Black);
    EXPECT_NE(image.getPixel(101, 101), sf::Color::Red);
}

TEST_F(SpriteBatchDisplayTest, ParticlesGivenTheMainRenderTextureAsTargetLandAboveTheQueuedSprites)
{
    [[maybe_unused]] const testsupport::DriverAllocationScope scope;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    ASSERT_TRUE(data->insertImage("red", makeImage("red", 8, 8, [](unsigned, unsigned) { return sf::Color::Red; })));
    data->registerName("red", "General", false);
    ombel::ParticleSystem system;
    auto* emitter = new ombel::PointEmitter();
    emitter->setDuration(0);
    // 100 particles a second over the first 0.1 s make about ten. With no speed and a life of 10 s
    // they are all still at (640, 360) at the second update.
    emitter->setEmissionRate(100);
    emitter->setTimeToLive(10);
    emitter->setDirection({1, 0, 0});
    emitter->setSpeed(0, 0);
    emitter->setPosition({640, 360, 0});
    emitter->setColourRange(ombel::Color(255, 255, 255, 255), ombel::Color(255, 255, 255, 255));
    emitter->setScaleRange({1, 1, 1}, {1, 1, 1});
    emitter->addImageName("red");
    system.addEmitter(emitter);
    system.setRenderTarget(manager->getRenderTexture());
    system.setActive(true);
    system.start();
    // Emits the particles. They are drawn by the update after the one that made them, so a second
    // update follows once the sprite is queued.
    system.update(0.1f);

    target().clear(sf::Color::Black);
    Sprite cover(opaque);
    cover.setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    cover.setPosition(kinra::Vector2<float>(640.f, 360.f), 1);
    // The sprite now covers 160 x 240 pixels around the particles, from (560, 240) to (720, 480).
    // Pixel (600, 300) is inside it but outside the 8 x 8 red particles, so it tells whether the
    // sprite itself arrived.
    cover.setScale(10.f, 10.f);
    manager->getSpriteBatch()->draw(cover);
    system.update(0.1f);
    target().display();
    const sf::Image image = target().getTexture().copyToImage();
    EXPECT_EQ(image.getPixel(640, 360), sf::Color::Red) << "the particles over the sprite queued before them";
    EXPECT_NE(image.getPixel(600, 300), sf::Color::Black) << "the sprite";
    system.stop();
}

} // namespace
