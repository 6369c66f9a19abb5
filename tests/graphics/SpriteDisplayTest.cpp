/*
 * Checks what a Sprite puts on screen and what it reads and writes as text. A fixture opens a 160
 * by 120 window through the SFMLManager singleton, and the drawing tests draw into its main render
 * texture, copy the result back to memory and look at pixels. Simple cases compare single pixels
 * with expected colours; the sparse and opaque cases draw the same picture again with a plain
 * sf::Sprite and require no pixel to differ. Two tests instead record which sprites the static
 * draw observer hears of, and two cover the text form. The singletons are torn down after the test
 * body, when its local sprites and handles are already gone.
 */
#include "graphics/Sprite.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "graphics/SpriteSheetFrame.h"
#include "gui/GuiLayer.h"
#include "support/ResourceTestSupport.h"
#include "support/display/DisplayTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::Image;
using ombel::Resource;
using ombel::Sprite;
using Vec = kinra::Vector2<float>;
using Handle = tools::SharedCounted<Resource>;

// Colours are compared as text so that a failed check prints readable numbers.
std::string channels(const sf::Color& c)
{
    std::ostringstream text;
    // The channels are 8-bit integers, which a stream would print as characters; the int casts
    // make opaque red come out as "255 0 0 255".
    text << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a);
    return text.str();
}

const std::string Black = "0 0 0 255";
const std::string Red = "255 0 0 255";
const std::string Green = "0 255 0 255";
const std::string Blue = "0 0 255 255";

/// Mesa's software rasteriser keeps a few allocations made while it draws and never frees them; they are left
/// out of leak checking.
class DriverAllocationScope
{
#if defined(__SANITIZE_ADDRESS__)
    // While this member lives, LeakSanitizer ignores allocations made on the current thread.
    // Without the sanitizer the class is empty, which is why its instances are marked
    // maybe_unused.
    __lsan::ScopedDisabler m_disabler;
#endif
};

/// A texture whose left half is left and right half is right.
Image* makeImage(const std::string& name, unsigned width, unsigned height, sf::Color left, sf::Color right)
{
    // The right half starts at width / 2 in whole numbers, so a width of 4 gives columns 0 and 1
    // the left colour and columns 2 and 3 the right one. The result is a raw pointer that callers
    // pass on at once or shortly after, mostly to a Handle.
    sf::Image pixels;
    pixels.create(width, height, left);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = width / 2; x < width; ++x)
            pixels.setPixel(x, y, right);
    auto* image = new Image(name, name + ".png");
    // EXPECT rather than ASSERT, since a fatal assertion can only return from a function that
    // returns void.
    EXPECT_TRUE(image->getTexture().loadFromImage(pixels));
    return image;
}

// Fixture that gives a test a cleared render target and the helpers to draw into it and read it
// back.
class SpriteDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here, or failing an ASSERT below, returns from SetUp and keeps the test body
        // from running, so bodies may rely on target being set. TearDown still runs in both cases.
        if (std::getenv("DISPLAY") == nullptr)
        {
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        manager = ombel::SFMLManager::getInstance();
        // The size is repeated as plain numbers in the background corners and pixel loops of
        // differencesFrom, so the two must change together.
        ASSERT_TRUE(manager->setVideoMode(160, 120, false, 32));
        {
            // The inner block ends the leak exemption right after openWindow, so leaks from the
            // rest of the setup are still reported.
            [[maybe_unused]] const DriverAllocationScope scope;
            manager->openWindow();
        }
        target = manager->getRenderTexture();
        ASSERT_NE(target, nullptr);
        // The default view maps one unit to one pixel with the origin at the top left, which is
        // what lets the tests work out pixel positions from sprite positions and scales.
        target->setView(target->getDefaultView());
        target->clear(sf::Color::Black);
    }

    void TearDown() override
    {
        // Locals of the test body are destroyed before this runs. Afterwards manager and target
        // must not be used; the next test gets its own fixture object and fetches both again in
        // SetUp.
        ombel::DataManager::destroyInstance();
        ombel::MapManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
        ombel::GuiLayer::destroyInstance();
    }

    void draw(const sf::Drawable& drawable)
    {
        // Only the draw itself is exempt from leak checking; sprites and images created by the
        // tests stay under it.
        [[maybe_unused]] const DriverAllocationScope scope;
        target->draw(drawable);
    }

    sf::Image render()
    {
        [[maybe_unused]] const DriverAllocationScope scope;
        // SFML needs display() before the texture is read, or the copy may miss the latest draws.
        // The returned image lives in ordinary memory, so a later clear of the target doesn't
        // alter it.
        target->display();
        return target->getTexture().copyToImage();
    }

    /// How many of the target's pixels differ between sprite and peer (SFML's sprite of the same picture, drawn with
    /// blend and the sprite's transform), each drawn over a background shaded from corner to corner.
    int differencesFrom(const Sprite& sprite, const sf::Sprite& peer, sf::BlendMode blend)
    {
        // Four different corner colours make the background vary across the target, so a wrong
        // blend gives a visible difference instead of being hidden by a flat black ground.
        sf::VertexArray background(sf::Quads, 4);
        background[0] = sf::Vertex(sf::Vector2f(0.f, 0.f), sf::Color(40, 0, 90));
        background[1] = sf::Vertex(sf::Vector2f(0.f, 120.f), sf::Color(0, 90, 40));
        background[2] = sf::Vertex(sf::Vector2f(160.f, 120.f), sf::Color(120, 60, 0));
        background[3] = sf::Vertex(sf::Vector2f(160.f, 0.f), sf::Color(20, 20, 20));
        target->clear(sf::Color::Black);
        draw(background);
        draw(sprite);
        const sf::Image drawn = render();

        sf::RenderStates states(blend);
        // The peer is left untransformed by the callers, so this transform alone places it. Tint
        // isn't part of a transform: a caller that tints the sprite has to tint the peer too.
        states.transform = sprite.getTransform();
        // The second pass repeats the clear and the background, so the two images can differ only
        // through the sprite draws.
        target->clear(sf::Color::Black);
        draw(background);
        {
            [[maybe_unused]] const DriverAllocationScope scope;
            target->draw(peer, states);
        }
        const sf::Image expected = render();

        // The comparison is exact and covers all four channels; a difference of 1 in one channel
        // counts the pixel.
        int differences = 0;
        for (unsigned y = 0; y < 120; ++y)
            for (unsigned x = 0; x < 160; ++x)
                differences += drawn.getPixel(x, y) != expected.getPixel(x, y) ? 1 : 0;
        return differences;
    }

    // Both stay null until SetUp reaches them. The fixture doesn't delete them; the manager goes
    // through destroyInstance.
    ombel::SFMLManager* manager = nullptr;
    sf::RenderTexture* target = nullptr;
};

TEST_F(SpriteDisplayTest, DrawsItsImageIntoTheMainRenderTextureWithFlips)
{
    // At scale 8 the 4 by 2 image covers 32 by 16 pixels. The plain sprite spans x 10 to 41 and y
    // 10 to 25, with red up to x 25 and blue from 26; the flipped one spans x 60 to 91 with the
    // halves swapped.
    const Handle image(makeImage("halves", 4, 2, sf::Color::Red, sf::Color::Blue));
    Sprite plain(image);
    plain.setScale(8.f, 8.f);
    plain.setPosition(Vec(10.f, 10.f), 1);
    Sprite flipped(image);
    flipped.setScale(8.f, 8.f);
    flipped.setPosition(Vec(60.f, 10.f), 1);
    flipped.setFlipX(true);
    EXPECT_EQ(plain.getWidth(), 4);
    EXPECT_EQ(plain.getHeight(), 2);
    Sprite anchored(image);
    // Half of width 4 and the whole of height 2 give the origin (2, 2), in unscaled image pixels.
    anchored.setRelativeOrigin(Vec(0.5f, 1.f));
    EXPECT_EQ(anchored.getOrigin(), sf::Vector2f(2.f, 2.f)) << "a fraction of the frame size";
    draw(plain);
    draw(flipped);
    const sf::Image pixels = render();

    EXPECT_EQ(channels(pixels.getPixel(12, 12)), Red);
    EXPECT_EQ(channels(pixels.getPixel(40, 24)), Blue);
    EXPECT_EQ(channels(pixels.getPixel(62, 12)), Blue) << "flipX mirrors the image";
    EXPECT_EQ(channels(pixels.getPixel(90, 24)), Red) << "flipX mirrors the image";
    EXPECT_EQ(channels(pixels.getPixel(5, 5)), Black);
    EXPECT_EQ(channels(pixels.getPixel(45, 12)), Black) << "32 pixels wide";
    EXPECT_EQ(channels(pixels.getPixel(12, 30)), Black) << "16 pixels high";
}

TEST_F(SpriteDisplayTest, TrimmedRegionDrawsAtItsOffsetInsideTheFrame)
{
    // The region starts at column 4, so it takes just the blue half. Green on screen would mean
    // the wrong part of the page was sampled.
    Image* page = makeImage("page", 8, 4, sf::Color::Green, sf::Color::Blue);
    const Handle pageHandle(page);
    auto* frame = new ombel::SpriteSheetFrame();
    frame->setName("region");
    frame->setPosition(kinra::Vector2<int>(4, 0));
    frame->setSize(kinra::Vector2<int>(4, 4));
    frame->setOriginalSize(kinra::Vector2<int>(8, 8));
    frame->setOffset(kinra::Vector2<int>(2, 2));
    frame->updateTextureRect();
    frame->setImage(pageHandle);
    const Handle region(new Image(page, frame));

    Sprite sprite(region);
    sprite.setScale(4.f, 4.f);
    sprite.setPosition(Vec(20.f, 20.f), 1);
    EXPECT_EQ(sprite.getRegionImage(), region.get());
    EXPECT_EQ(sprite.getFrameOffset(), kinra::Vector2<int>(2, 2));
    draw(sprite);
    const sf::Image pixels = render();

    // Frame 32 x 32 at (20, 20); the 16 x 16 region (blue half of the page) starts 8 pixels in.
    EXPECT_EQ(channels(pixels.getPixel(22, 22)), Black) << "the trimmed margin stays empty";
    EXPECT_EQ(channels(pixels.getPixel(30, 30)), Blue);
    // The region ends at 20 + (2 + 4) * 4 = 44, so pixel 42 is still inside it. Pixel 46 lies past
    // the region but inside the frame, which runs to 51.
    EXPECT_EQ(channels(pixels.getPixel(42, 42)), Blue);
    EXPECT_EQ(channels(pixels.getPixel(46, 46)), Black);
}

TEST_F(SpriteDisplayTest, CopyKeepsShowingTheImageAfterTheOriginalAndItsHandleAreGone)
{
    // The handle is a temporary, so once the sprite is built the test keeps no reference of its
    // own to the image.
    auto original = std::make_unique<Sprite>(Handle(makeImage("kept", 2, 2, sf::Color::Green, sf::Color::Green)));
    original->setScale(10.f, 10.f);
    original->setPosition(Vec(30.f, 30.f), 1);
    // clone() returns a raw pointer that the caller must delete, hence the unique_ptr. The
    // original goes before anything is drawn, so the copy has to keep the image alive itself.
    const std::unique_ptr<Sprite> copy(original->clone());
    original.reset();

    ASSERT_NE(copy->getTexture(), nullptr);
    draw(*copy);
    const sf::Image pixels = render();
    // The 2 by 2 image at scale 10 covers pixels 30 to 49 both ways, so 35 is inside and 52
    // outside.
    EXPECT_EQ(channels(pixels.getPixel(35, 35)), Green);
    EXPECT_EQ(channels(pixels.getPixel(52, 52)), Black);
}

TEST_F(SpriteDisplayTest, HiddenOrUntexturedSpritesDrawNothing)
{
    // Neither sprite is given a position, so if one did draw, it would fill the 80 by 80 pixels at
    // the top left, the area sampled below.
    const Handle image(makeImage("hidden", 2, 2, sf::Color::Red, sf::Color::Red));
    Sprite hidden(image);
    hidden.setScale(40.f, 40.f);
    hidden.setVisible(false);
    Sprite cleared(image);
    cleared.setScale(40.f, 40.f);
    cleared.setImage(Handle());
    EXPECT_EQ(cleared.getTexture(), nullptr);
    EXPECT_EQ(cleared.getScale(), sf::Vector2f(40.f, 40.f)) << "clearing the image keeps the transform";
    draw(hidden);
    draw(cleared);
    const sf::Image pixels = render();
    // A step of 9 samples 81 points, from 0 to 72 both ways. ASSERT stops at the first wrong one
    // instead of reporting them all.
    for (unsigned y = 0; y < 80; y += 9)
        for (unsigned x = 0; x < 80; x += 9)
            ASSERT_EQ(channels(pixels.getPixel(x, y)), Black) << x << ", " << y;
}

// Every way of giving a sprite a position places it, the origin too, and a copy keeps it; the draw observer hears of
// each draw of a sprite never placed that would show, and of no other such.
TEST_F(SpriteDisplayTest, DrawsOfSpritesNeverPlacedReachTheObserver)
{
    const Handle image(makeImage("unplaced", 2, 2, sf::Color::Red, sf::Color::Red));
    std::vector<const Sprite*> heard;
    // The observer is static and shared by all sprites, and this one holds a reference to a local
    // vector. It has to be set back to null before the vector goes out of scope; the checks in
    // this test are all EXPECT, so a failure can't return early and skip that.
    Sprite::setDrawObserver(
        [&heard](const Sprite& sprite)
        {
            if (!sprite.isPlaced())
                heard.push_back(&sprite);
        });
    struct Case
    {
        const char* how;
        std::function<void(Sprite&)> place;
        bool placed;
    };
    // The cases at the origin show that being placed is a recorded fact and not a test for a
    // non-zero position. Scaling and turning change the transform but don't count as placing.
    const Case cases[] = {
        {"nothing", [](Sprite&) {}, false},
        {"scaled and turned",
         [](Sprite& s)
         {
             s.setScale(2.f, 2.f);
             s.setRotation(10.f);
         },
         false},
        {"set at the origin", [](Sprite& s) { s.setPosition(Vec(0.f, 0.f), 1); }, true},
        {"set by SFML", [](Sprite& s) { s.setPosition(3.f, 4.f); }, true},
        {"set by SFML's vector", [](Sprite& s) { s.setPosition(sf::Vector2f(0.f, 0.f)); }, true},
        {"moved", [](Sprite& s) { s.move(1.f, 0.f); }, true},
        {"moved by SFML's vector", [](Sprite& s) { s.move(sf::Vector2f(0.f, 1.f)); }, true},
        {"read", [](Sprite& s) { s.setAttribute("position", "5 6"); }, true},
    };
    for (const Case& c : cases)
    {
        Sprite sprite(image);
        c.place(sprite);
        EXPECT_EQ(sprite.isPlaced(), c.placed) << c.how;
        const Sprite copy(sprite);
        EXPECT_EQ(copy.isPlaced(), c.placed) << c.how;
        // Emptied for each case, so the comparison below sees this one draw only. Sprites are
        // matched by address.
        heard.clear();
        draw(sprite);
        EXPECT_EQ(heard, c.placed ? std::vector<const Sprite*>{} : std::vector<const Sprite*>{&sprite}) << c.how;
    }

    // Nothing shows: hidden, wholly transparent, or without a picture.
    Sprite hidden(image);
    // All three are also unplaced, so the observer's filter would let them through; an empty list
    // means they weren't announced at all.
    hidden.setVisible(false);
    Sprite clear(image);
    clear.setColor(sf::Color(255, 255, 255, 0));
    Sprite empty;
    heard.clear();
    for (const Sprite* sprite : {&hidden, &clear, &empty})
        draw(*sprite);
    EXPECT_TRUE(heard.empty());
    Sprite::setDrawObserver(nullptr);
}

// The draw observer hears of every draw that would show, placed or not, in draw order, and of no other.
TEST_F(SpriteDisplayTest, DrawsThatShowReachTheDrawObserver)
{
    const Handle image(makeImage("observed", 2, 2, sf::Color::Red, sf::Color::Red));
    std::vector<const Sprite*> heard;
    Sprite::setDrawObserver([&heard](const Sprite& sprite) { heard.push_back(&sprite); });
    Sprite placed(image);
    placed.setPosition(Vec(5.f, 5.f), 1);
    Sprite unplaced(image);
    Sprite hidden(image);
    hidden.setVisible(false);
    Sprite clear(image);
    clear.setColor(sf::Color(255, 255, 255, 0));
    Sprite empty;
    // The placed sprite is drawn twice to show that draws are reported one by one, not once per
    // sprite. The three that don't show sit between the others, so the expected list checks order
    // as well as filtering.
    for (const Sprite* sprite : {&placed, &hidden, &clear, &empty, &unplaced, &placed})
        draw(*sprite);
    EXPECT_EQ(heard, (std::vector<const Sprite*>{&placed, &unplaced, &placed}));
    Sprite::setDrawObserver(nullptr);
    // Emptied after the observer is removed, so that anything found below can only come from the
    // last draw.
    heard.clear();
    draw(placed);
    EXPECT_TRUE(heard.empty()) << "an observer set back to none still hears";
}

// Text form with images

std::string printed(const Sprite& sprite)
{
    std::ostringstream text;
    sprite.print(text);
    return text.str();
}

TEST_F(SpriteDisplayTest, FilenameBlockShowsTheFileAndWritesItBackWithTheId)
{
    testsupport::ScratchDirectory scratch;
    sf::Image pixels;
    // Width and height differ, so swapping them would show up in the texture rectangle below.
    pixels.create(3, 5, sf::Color::Red);
    const std::string file = scratch.path("hero.png");
    ASSERT_TRUE(pixels.saveToFile(file));

    // read() is given the body of the block up to its closing brace, without the "Sprite {" header
    // that print() writes.
    std::istringstream block("\t\t\t\tfilename " + file + "\nposition { x 1 y 2 }\n\t\t\t}\n");
    Sprite sprite;
    sprite.read(block);
    ASSERT_NE(sprite.getTexture(), nullptr);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 3, 5));
    EXPECT_EQ(sprite.getFileName(), "") << "the file name comes back from the image";

    const std::string written = printed(sprite);
    // The id is taken from the sprite because the block read above doesn't set one.
    const std::string expected =
        "\t\t\tSprite\n\t\t\t{\nid " + std::to_string(sprite.getId()) + "\n\t\t\t\tfilename " + file + "\n";
    // Only the beginning is compared; whatever print() writes after the filename line is left
    // open. If the text is shorter than expected, substr returns what there is and the check
    // fails.
    EXPECT_EQ(written.substr(0, expected.size()), expected);
}

TEST_F(SpriteDisplayTest, ImageRegisteredUnderAnotherNameWritesItsName)
{
    ombel::DataManager* resources = ombel::DataManager::getInstance();
    // makeImage gives this image the file name "hero.png", yet the sprite must write the
    // registered name and no filename line.
    ASSERT_TRUE(resources->insertImage("hero", makeImage("hero", 2, 2, sf::Color::Red, sf::Color::Red)));
    resources->registerName("hero", "General", false);

    Sprite sprite(resources->getImage("hero"));
    ASSERT_NE(sprite.getTexture(), nullptr);
    const std::string written = printed(sprite);
    EXPECT_NE(written.find("\t\t\t\timageName hero\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("filename"), std::string::npos) << written;
}

// A mostly transparent picture is drawn by its visible parts alone: the frame is the one its whole quad gives, at
// whole and fractional places and scales, blended by alpha or added, over a background it blends with. (Where a
// pixel's centre falls exactly on a texel's edge either texel is right, and the two draws may differ: the places
// here avoid that.)
TEST_F(SpriteDisplayTest, ASparsePictureDrawsThePixelsOfItsWholeQuad)
{
    // 256 x 256: a block, a half-transparent bar, lone dots (one in the last column), the rest clear; the window
    // shows the top-left corner.
    sf::Image pixels;
    pixels.create(256, 256, sf::Color::Transparent);
    // The products stay within a byte: at most 13 * 18 = 234 for red and 11 * 20 = 220 for blue.
    // Neighbouring pixels get different colours, so a part drawn one pixel off is noticed.
    for (unsigned y = 3; y < 12; ++y)
        for (unsigned x = 4; x < 14; ++x)
            pixels.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 18), 200, static_cast<sf::Uint8>(y * 20)));
    for (unsigned x = 0; x < 256; ++x)
        pixels.setPixel(x, 20, sf::Color(250, 120, 10, 128));
    pixels.setPixel(255, 3, sf::Color(10, 250, 250, 40));
    pixels.setPixel(30, 25, sf::Color::White);
    auto* image = new Image("sparse", "sparse.png");
    ASSERT_TRUE(image->loadFromPixels("sparse.png", pixels.getPixelsPtr(), 256, 256));
    // A precondition of the test: it is meant for the drawing by visible parts, and a picture not
    // judged sparse wouldn't exercise it.
    ASSERT_TRUE(image->getVisibleParts().isSparse());
    const Handle handle(image);

    struct Place
    {
        float x, y, scale;
        const char* blend;
    };
    // Texel edges fall at place + k * scale. For -20.25 at scale 2 they end in .25 or .75, and the
    // other places likewise never give .5, where pixel centres lie. The negative places also push
    // part of the picture off the target.
    for (const Place& place : {Place{0.f, 0.f, 1.f, "Alpha"}, Place{13.f, 7.f, 4.f, "Alpha"},
                               Place{-20.25f, 3.125f, 2.f, "Alpha"}, Place{31.125f, -9.75f, 4.f, "Add"}})
    {
        SCOPED_TRACE(std::to_string(place.x) + " " + std::to_string(place.y) + " " + place.blend);
        Sprite sprite(handle);
        sprite.setAttribute("blendMode", place.blend);
        sprite.setScale(place.scale, place.scale);
        sprite.setPosition(Vec(place.x, place.y), 1);

        const sf::Sprite whole(image->getTexture());
        // blend is a plain C string, so one side is made a std::string to compare the text and not
        // the pointers.
        EXPECT_EQ(differencesFrom(sprite, whole, place.blend == std::string("Add") ? sf::BlendAdd : sf::BlendAlpha), 0);
    }
}

// An opaque picture is drawn without blending, which must give the pixels alpha blending gives: tinted or not, at
// whole and fractional places. A half-transparent tint, or one pixel short of opaque, keeps the blending.
TEST_F(SpriteDisplayTest, AnOpaquePictureGivesThePixelsOfAlphaBlending)
{
    // cornerAlpha is the alpha of the pixel at (0, 0) alone; the others are opaque.
    struct Case
    {
        const char* name;
        sf::Uint8 cornerAlpha;
        sf::Color tint;
        float x, y, scale;
    };
    const Case cases[] = {{"opaque", 255, sf::Color::White, 0.f, 0.f, 1.f},
                          {"opaque, tinted, scaled", 255, sf::Color(200, 90, 30), -7.25f, 3.5f, 3.f},
                          {"opaque, half-transparent tint", 255, sf::Color(255, 255, 255, 128), 5.f, 2.f, 2.f},
                          {"one pixel short of opaque", 254, sf::Color::White, 0.f, 0.f, 1.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sf::Image pixels;
        pixels.create(64, 48);
        // The largest values are 63 * 4 = 252 and 47 * 5 = 235, so neither cast wraps. Alpha is
        // left out and defaults to 255.
        for (unsigned y = 0; y < 48; ++y)
            for (unsigned x = 0; x < 64; ++x)
                pixels.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 4), static_cast<sf::Uint8>(y * 5), 90));
        pixels.setPixel(0, 0, sf::Color(255, 0, 0, c.cornerAlpha));
        auto* image = new Image("picture", "picture.png");
        ASSERT_TRUE(image->loadFromPixels("picture.png", pixels.getPixelsPtr(), 64, 48));
        // A single pixel with alpha 254 must be enough to make the picture count as not opaque.
        // The tint plays no part here, as it belongs to the sprite and not to the image.
        EXPECT_EQ(image->getVisibleParts().isOpaque(), c.cornerAlpha == 255);
        const Handle handle(image);
        Sprite sprite(handle);
        sprite.setColor(c.tint);
        sprite.setScale(c.scale, c.scale);
        sprite.setPosition(Vec(c.x, c.y), 1);

        sf::Sprite blended(image->getTexture());
        // The peer gets the tint but no scale or position, since differencesFrom applies the
        // sprite's transform to it; setting them here would apply them twice.
        blended.setColor(c.tint);
        EXPECT_EQ(differencesFrom(sprite, blended, sf::BlendAlpha), 0);
    }
}

} // namespace
