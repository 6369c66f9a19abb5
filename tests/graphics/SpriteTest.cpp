/*
 * Checks Sprite on the CPU: size queries, quad layout, playback, transforms and the text block it
 * prints and reads. Playback tests build imageless animations with makeAnimation and either keep
 * them in a unique_ptr or register them by name with DataManager. Time moves in two ways: by
 * calling a control's update with seconds, or by stepping a FrameClock that SFMLManager samples
 * before the sprite updates. Managers are process-wide singletons, so the fixture destroys them
 * after each test, which lets several tests register the same name.
 */
#include "graphics/Sprite.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/AnimationFrame.h"
#include "graphics/IdPool.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "graphics/SpriteSheetFrame.h"
#include "support/FrameClock.h"
#include "support/ResourceTestSupport.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace
{

using ombel::Animation;
using ombel::AnimationControl;
using ombel::DataManager;
using ombel::Sprite;
using Vec = kinra::Vector2<float>;

// Writes the four corners as one string, in vertex order, so a whole quad compares in a single
// expectation and a failure shows all of it. The stream prints whole floats without decimals, so
// 54.0 appears as 54 in the expected strings.
std::string corners(const std::array<sf::Vertex, 4>& quad, bool texture)
{
    std::ostringstream text;
    for (const sf::Vertex& vertex : quad)
    {
        const sf::Vector2f point = texture ? vertex.texCoords : vertex.position;
        text << '(' << point.x << ',' << point.y << ')';
    }
    return text.str();
}

/// An animation of frames without images, each shown pause milliseconds, looping for ever.
Animation* makeAnimation(const std::string& name, int frames, float pause)
{
    // The animation comes back as a raw pointer: the caller must hold it in a smart pointer or
    // hand it to an owner, as addAnimation does.
    auto* animation = new Animation();
    animation->setName(name);
    animation->setLoops(-1);
    for (int i = 0; i < frames; ++i)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(pause);
        // Frames take the indices 0 to frames - 1, so 4 frames of 100 ms make one 400 ms round,
        // and frame i is shown from i * 100 ms on.
        animation->addFrame(i, frame);
    }
    animation->onReadEnd();
    return animation;
}

// Fixture that gives each test a scratch directory and leaves no manager behind for the next one.
class SpriteTest : public testing::Test
{
protected:
    // Several tests register "walk", and addAnimation expects the name to be free, so registered
    // animations must not survive a test.
    void TearDown() override
    {
        testsupport::destroyResourceSingletons();
        tools::ScriptLoader::destroyInstance();
        ombel::MapManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
    }

    /// Registers an animation with the resource manager, which owns it.
    Animation* addAnimation(const std::string& name, int frames = 4, float pause = 100.f)
    {
        // With the defaults this is 4 frames of 100 ms. The returned pointer is for looking at the
        // animation; the test must not delete it.
        Animation* animation = makeAnimation(name, frames, pause);
        EXPECT_TRUE(DataManager::getInstance()->addAnimation(name, animation));
        return animation;
    }

    // As a fixture member it is destroyed after TearDown has run, so its files still exist while
    // the singletons go.
    testsupport::ScratchDirectory scratch;
};

// Sizes without a display

TEST_F(SpriteTest, SizesComeFromHeadersAndRegionsWithoutATexture)
{
    // No texture is made anywhere here: every sf::Texture would need an X server.
    const auto writePng = [this](const std::string& name, unsigned width, unsigned height)
    {
        // sf::Image keeps its pixels in main memory, so writing the PNG needs no graphics context.
        sf::Image pixels;
        pixels.create(width, height, sf::Color::Red);
        EXPECT_TRUE(pixels.saveToFile(scratch.path(name)));
        return scratch.path(name);
    };
    auto* hero = new ombel::Image("hero", "");
    // The handle shares ownership of the image, so the raw pointer hero stays usable down to the
    // last checks. It is declared before the sprites and therefore outlives them.
    const tools::SharedCounted<ombel::Resource> heroHandle(static_cast<ombel::Resource*>(hero));
    // Records 30x20 from the file without loading a texture; the sprite sizes below depend on this
    // step.
    ASSERT_TRUE(hero->readSize(writePng("hero.png", 30, 20)));
    auto* sheet = new ombel::Image("sheet", "");
    const tools::SharedCounted<ombel::Resource> sheetHandle(static_cast<ombel::Resource*>(sheet));
    ASSERT_TRUE(sheet->readSize(writePng("sheet.png", 64, 32)));

    auto* bolt = new ombel::SpriteSheetFrame();
    bolt->setName("bolt");
    bolt->setPosition(kinra::Vector2<int>(10, 4));
    bolt->setSize(kinra::Vector2<int>(12, 9));
    // The untrimmed size differs from the 12x9 region on purpose of the check: a sprite that
    // reported the original size would give 16x16 and fail.
    bolt->setOriginalSize(kinra::Vector2<int>(16, 16));
    bolt->setOffset(kinra::Vector2<int>(2, 3));
    bolt->updateTextureRect();
    auto* region = new ombel::Image(sheet, bolt);
    const tools::SharedCounted<ombel::Resource> regionHandle(static_cast<ombel::Resource*>(region));
    EXPECT_EQ(region->getSize(), sf::Vector2u(12, 9));

    const std::unique_ptr<Animation> walk(makeAnimation("walk", 1, 100.f));
    // The animation has a single frame, so the sprite playing it reports this image's 30x20.
    walk->getFrames().at(0)->setImage(heroHandle);
    auto cell = std::make_unique<ombel::SpriteSheetAnimationFrame>(0);
    cell->setImage(sheetHandle);
    cell->setSheetPosition(kinra::Vector2<int>(32, 0));
    // The cell is 16x16 in a 64x32 sheet. The table below expects 64x32, because the sprite's size
    // comes from the frame's image and not from its cell.
    cell->setSize(kinra::Vector2<int>(16, 16));
    cell->setOriginalSize(kinra::Vector2<int>(16, 16));
    cell->updateTextureRect();
    Animation spin;
    spin.setName("spin");
    // The animation takes the frame over, hence release(): keeping the unique_ptr as well would
    // free the frame twice.
    ASSERT_TRUE(spin.addFrame(0, cell.release()));
    spin.onReadEnd();

    // These four reach their image by different routes: two through a resource handle, two through
    // an animation they do not own. walk and spin are declared earlier and so are destroyed after
    // the sprites.
    Sprite onFile(heroHandle);
    Sprite onRegion(regionHandle);
    Sprite onFrame(walk.get());
    Sprite onSheetCell(&spin);
    struct Case
    {
        const char* what;
        // A reference, so the table makes no copies; a copied sprite would get an animation
        // control of its own.
        const Sprite& sprite;
        int width;
        int height;
    };
    const Case cases[] = {
        {"PNG file", onFile, 30, 20},
        {"atlas region", onRegion, 12, 9},
        {"animation frame", onFrame, 30, 20},
        {"sheet cell: the whole sheet", onSheetCell, 64, 32},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.sprite.getWidth(), c.width) << c.what;
        EXPECT_EQ(c.sprite.getHeight(), c.height) << c.what;
        EXPECT_EQ(c.sprite.getDimensions(), kinra::Vector2<int>(c.width, c.height)) << c.what;
        // Checked after the size calls, to show that asking for a size did not create a texture.
        EXPECT_EQ(c.sprite.getTexture(), nullptr) << c.what;
    }
    // The images themselves are asked too, in case a texture was made there without the sprite
    // showing it.
    EXPECT_EQ(hero->findTexture(), nullptr);
    EXPECT_EQ(sheet->findTexture(), nullptr);

    // An image whose size is unknown still answers 0.
    auto* unread = new ombel::Image("unread", "");
    const Sprite unsized(tools::SharedCounted<ombel::Resource>(static_cast<ombel::Resource*>(unread)));
    EXPECT_EQ(unsized.getWidth(), 0);
    EXPECT_EQ(unsized.getDimensions(), kinra::Vector2<int>(0, 0));
}

// Frame geometry

TEST_F(SpriteTest, LayoutPlacesTheQuadAndItsTextureCoordinates)
{
    struct Case
    {
        const char* what;
        // Holds, in order, the untrimmed size, the rectangle in the texture, the offset of the
        // trimmed part and the rotation in degrees. For a rotated region the rectangle gives the
        // upright size: {100, 20, 30, 50} fills x 100 to 150 and y 20 to 50 of the texture.
        Sprite::FrameGeometry frame;
        bool flipX;
        bool flipY;
        Vec relativeOrigin;
        // A flip mirrors the trimmed part inside the untrimmed size. With size 64, width 40 and
        // offset 10, flipX gives 64 - 40 - 10 = 14; with height 30 and offset 4, flipY gives 64 -
        // 30 - 4 = 30. The other axis keeps its offset.
        kinra::Vector2<int> frameOffset;
        // The relative origin times the untrimmed size: (0.5, 1) of 64x48 is (32, 48). The quad
        // itself does not move for it.
        sf::Vector2f origin;
        // Corners run top left, bottom left, bottom right, top right, with y pointing down. The
        // first one equals the frame offset.
        std::string positions;
        // Flips swap texture corners and leave the corner order of the positions alone. On a
        // rotated region the screen's vertical runs along the texture's x, so flipY exchanges x
        // 100 and 150, while flipX exchanges y 20 and 50.
        std::string texCoords;
    };
    const Case cases[] = {
        {"plain image",
         {{64, 48}, {0, 0, 64, 48}, {0, 0}, 0},
         false,
         false,
         Vec(),
         {0, 0},
         {0, 0},
         "(0,0)(0,48)(64,48)(64,0)",
         "(0,0)(0,48)(64,48)(64,0)"},
        {"trimmed region with flipX",
         {{64, 64}, {200, 10, 40, 30}, {10, 4}, 0},
         true,
         false,
         Vec(),
         {14, 4},
         {0, 0},
         "(14,4)(14,34)(54,34)(54,4)",
         "(240,10)(240,40)(200,40)(200,10)"},
        {"trimmed region with flipY",
         {{64, 64}, {200, 10, 40, 30}, {10, 4}, 0},
         false,
         true,
         Vec(),
         {10, 30},
         {0, 0},
         "(10,30)(10,60)(50,60)(50,30)",
         "(200,40)(200,10)(240,10)(240,40)"},
        {"rotated region",
         {{30, 50}, {100, 20, 30, 50}, {0, 0}, 90},
         false,
         false,
         Vec(),
         {0, 0},
         {0, 0},
         "(0,0)(0,50)(30,50)(30,0)",
         "(100,50)(150,50)(150,20)(100,20)"},
        {"flipY on a rotated region",
         {{30, 50}, {100, 20, 30, 50}, {0, 0}, 90},
         false,
         true,
         Vec(),
         {0, 0},
         {0, 0},
         "(0,0)(0,50)(30,50)(30,0)",
         "(150,50)(100,50)(100,20)(150,20)"},
        {"flipX on a rotated region",
         {{30, 50}, {100, 20, 30, 50}, {0, 0}, 90},
         true,
         false,
         Vec(),
         {0, 0},
         {0, 0},
         "(0,0)(0,50)(30,50)(30,0)",
         "(100,20)(150,20)(150,50)(100,50)"},
        {"relative origin",
         {{64, 48}, {0, 0, 64, 48}, {0, 0}, 0},
         false,
         false,
         Vec(0.5f, 1.f),
         {0, 0},
         {32, 48},
         "(0,0)(0,48)(64,48)(64,0)",
         "(0,0)(0,48)(64,48)(64,0)"},
    };
    for (const Case& c : cases)
    {
        const Sprite::Layout layout = Sprite::layout(c.frame, c.flipX, c.flipY, c.relativeOrigin, sf::Color::Red);
        EXPECT_EQ(layout.frameOffset, c.frameOffset) << c.what;
        EXPECT_EQ(layout.origin, c.origin) << c.what;
        EXPECT_EQ(corners(layout.quad, false), c.positions) << c.what;
        EXPECT_EQ(corners(layout.quad, true), c.texCoords) << c.what;
        // The colour must reach all four vertices, since a quad blends between the colours of its
        // corners.
        for (const sf::Vertex& vertex : layout.quad)
            EXPECT_EQ(vertex.color, sf::Color::Red) << c.what;
    }
}

// Playback

TEST_F(SpriteTest, PlayByNameRestartsByPointerContinuesAndUnknownNamesKeepTheCurrent)
{
    Animation* walk = addAnimation("walk");
    addAnimation("jump");
    Sprite sprite;

    AnimationControl* control = sprite.playAnimation("walk");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(sprite.getAnimationName(), "walk");
    // update takes seconds while pauses are in milliseconds: 250 ms passes frames 0 and 1 and
    // lands in frame 2.
    control->update(0.25f);
    ASSERT_EQ(control->getCurrentFrame(), 2);

    // Playing by pointer finds the control already made for that name instead of adding a second
    // one, so its frame is kept.
    EXPECT_EQ(sprite.playAnimation(walk), control) << "the control registered under the name";
    EXPECT_EQ(control->getCurrentFrame(), 2) << "by pointer continues";
    EXPECT_TRUE(control->isPlaying());

    EXPECT_EQ(sprite.playAnimation("walk"), control);
    EXPECT_EQ(control->getCurrentFrame(), 0) << "by name restarts";

    // 150 ms after the restart is frame 1. A frame other than 0 is needed here, or a wrong restart
    // by the unknown name would go unseen.
    control->update(0.15f);
    EXPECT_EQ(sprite.playAnimation("no such animation"), control);
    EXPECT_EQ(control->getCurrentFrame(), 1) << "an unknown name changes nothing";
    EXPECT_TRUE(control->isPlaying());

    AnimationControl* jump = sprite.playAnimation("jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_NE(jump, control);
    EXPECT_FALSE(control->isPlaying()) << "the control left is paused";
    // The paused control stays with the sprite and can still be found by its name.
    EXPECT_EQ(sprite.getAnimationControlByName("walk"), control);
}

TEST_F(SpriteTest, WithoutAnimationsAnUnknownNameLeavesTheSpriteUnanimated)
{
    Sprite sprite;
    // With no current control to fall back on, the unknown name gives null; in the test above the
    // same kind of call returned the control in use.
    EXPECT_EQ(sprite.playAnimation("ghost"), nullptr);
    EXPECT_EQ(sprite.getAnimationControl(), nullptr);
    EXPECT_EQ(sprite.getAnimationName(), "");
    // The lookup must not leave an empty control behind for a name that no animation has.
    EXPECT_EQ(sprite.findOrAddAnimationControl("ghost"), nullptr);
}

TEST_F(SpriteTest, AnimateAdvancesByTheFrameTimeOnlyThroughTheUpdateGate)
{
    testsupport::FrameClock clock;
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setTimeSource(&clock);
    // The sprite uses this animation without owning it, so it is declared first and destroyed
    // last.
    const std::unique_ptr<Animation> idle(makeAnimation("idle", 3, 100.f));
    Sprite sprite(idle.get());
    AnimationControl* control = sprite.getAnimationControl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isPlaying());
    // The order matters: the clock moves, updateFrameTime measures the step, and then the sprite
    // reads it. Updating the sprite earlier would use the previous step.
    const auto frame = [&](double seconds)
    {
        clock.advanceSeconds(seconds);
        window->updateFrameTime();
        sprite.update();
    };

    // Time that passes while updates are off is dropped, not saved up: after two steps of 150 ms
    // the control is at frame 1, which is 150 ms and not 300 ms of play.
    sprite.setUpdateEnabled(false);
    frame(0.15);
    EXPECT_EQ(control->getCurrentFrame(), 0);
    sprite.setUpdateEnabled(true);
    frame(0.15);
    EXPECT_EQ(control->getCurrentFrame(), 1);
    sprite.setVisible(false);
    // Adds 100 ms to the 150 ms already played; 250 ms is frame 2.
    frame(0.1);
    EXPECT_EQ(control->getCurrentFrame(), 2) << "a hidden sprite still animates";
}

// An animation without one of its frames, played by two sprites for many frame changes: one line on the standard
// error for the animation, and each sprite keeps the image it showed.
TEST_F(SpriteTest, AMissingFrameIsLoggedOncePerAnimation)
{
    testsupport::FrameClock clock;
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setTimeSource(&clock);
    const std::unique_ptr<Animation> gappy(makeAnimation("gappy", 4, 100.f));
    // The frames left keep their indices 0, 2 and 3, so playback still arrives at index 1 and
    // finds nothing there.
    ASSERT_TRUE(gappy->removeFrame(1));
    const std::unique_ptr<Animation> other(makeAnimation("other", 4, 100.f));
    ASSERT_TRUE(other->removeFrame(2));
    Sprite first(gappy.get());
    Sprite second(gappy.get());
    Sprite third(other.get());

    // Both streams are captured separately, so a message sent to the standard output would fail
    // the test as well.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // 40 steps of 100 ms are ten times the 400 ms of a full set of frames, so each gap comes round
    // again and again.
    for (int i = 0; i < 40; ++i)
    {
        clock.advanceSeconds(0.1);
        window->updateFrameTime();
        for (Sprite* sprite : {&first, &second, &third})
            sprite->update();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    // gappy is named first because index 1 is reached before index 2. Its two sprites share one
    // line, so the record of having logged cannot belong to the sprite.
    EXPECT_EQ(errors, "Error while running animation : gappy at frame : 1\n"
                      "Error while running animation : other at frame : 2\n");
    EXPECT_EQ(out, "");
}

TEST_F(SpriteTest, CopyPlaysItsOwnCopyOfTheCurrentControl)
{
    addAnimation("walk");
    Sprite sprite;
    // 150 ms puts the original in frame 1, which lets the copy's position be told from a fresh
    // start at 0.
    sprite.playAnimation("walk")->update(0.15f);
    sprite.setZOrder(4);

    // clone returns a new object that the caller owns. The copy takes over frame and playing state
    // in its own control, but gets a new id and the default z-order.
    const std::unique_ptr<Sprite> copy(sprite.clone());
    ASSERT_NE(copy->getAnimationControl(), nullptr);
    EXPECT_NE(copy->getAnimationControl(), sprite.getAnimationControl());
    EXPECT_EQ(copy->getAnimationControl()->getCurrentFrame(), 1);
    EXPECT_TRUE(copy->getAnimationControl()->isPlaying());
    EXPECT_NE(copy->getId(), sprite.getId());
    EXPECT_EQ(copy->getZOrder(), 0);
}

// Transform

TEST_F(SpriteTest, OffsetInWorldTermsFollowsTheTransform)
{
    Sprite sprite;
    sprite.setPosition(Vec(10.f, 20.f), 1);
    // Mode 0 is the one that works in world terms: moving by (5, 5) turns the offset (15, 25) into
    // (20, 30), while mode 1 reads as zero.
    sprite.setOffset(15.f, 25.f, 0);
    EXPECT_EQ(sprite.getOffset(0), Vec(15.f, 25.f));
    sprite.move(5.f, 5.f);
    EXPECT_EQ(sprite.getOffset(0), Vec(20.f, 30.f));
    EXPECT_EQ(sprite.getOffset(1), Vec());
    sprite.setOffset(99.f, 99.f, 1);
    EXPECT_EQ(sprite.getOffset(0), Vec(20.f, 30.f)) << "other modes set nothing";
}

TEST_F(SpriteTest, SnapScaleToGridCoversWholeCells)
{
    Sprite sprite;
    sprite.setTextureRect(sf::IntRect(0, 0, 30, 30));
    DataManager::getInstance()->setGridCellSize(1.f, 1.f);
    // 30 pixels are already a whole number of cells of size 1, so the scale stays and the call
    // reports no change.
    EXPECT_FALSE(sprite.snapScaleToGrid());
    EXPECT_EQ(sprite.getScale(), sf::Vector2f(1.f, 1.f));

    DataManager::getInstance()->setGridCellSize(4.f, 4.f);
    // 30 pixels hold 7.5 cells of size 4. The size is cut down to 7 cells, 28 pixels, which gives
    // the scale 28 / 30 on both axes.
    EXPECT_TRUE(sprite.snapScaleToGrid());
    EXPECT_FLOAT_EQ(sprite.getScale().x, 28.f / 30.f);
    EXPECT_FLOAT_EQ(sprite.getScale().y, 28.f / 30.f);

    Sprite empty;
    EXPECT_FALSE(empty.snapScaleToGrid()) << "an empty rectangle has no scale to snap to";
    EXPECT_EQ(empty.getScale(), sf::Vector2f(1.f, 1.f));
}

// Text form

std::string printed(const Sprite& sprite)
{
    std::ostringstream text;
    sprite.print(text);
    return text.str();
}

/// Reads a block as the script loader hands it over, after its "{".
std::unique_ptr<Sprite> readBack(const std::string& block)
{
    // Sprite::read expects the stream just inside the block, so the type name and the brace are
    // cut off. The block must contain a brace followed by a line end.
    std::istringstream stream(block.substr(block.find("{\n") + 2));
    auto sprite = std::make_unique<Sprite>();
    sprite->read(stream);
    return sprite;
}

TEST_F(SpriteTest, AnimatedBlockRoundTrips)
{
    addAnimation("walk");
    Sprite sprite;
    // Must come before the next line, which uses the control that this attribute creates. The name
    // is looked up, so the animation is registered first.
    sprite.setAttribute("animationName", "walk");
    sprite.getAnimationControl()->setStartFrame(2);
    sprite.setFlipX(true);
    sprite.setInitialPosition(Vec(12.f, 34.f));
    sprite.setScale(2.f, 3.f);
    sprite.setAttribute("blendMode", "Add");

    const std::string block = printed(sprite);
    // flipY is false and gets no line, while a set flipX does. The sprite's own keys are indented
    // by four tabs, the transform keys not at all.
    EXPECT_EQ(block, "\t\t\tSprite\n\t\t\t{\n"
                     "\t\t\t\tanimationName walk\n"
                     "\t\t\t\tflipX 1\n"
                     "\t\t\t\tanimStartFrame 2\n"
                     "position { x 12 y 34 }\nscale { x 2 y 3 }\norigin { x 0 y 0 }\nrotation 0\nblendMode Add\n"
                     "\t\t\t}\n");
    EXPECT_EQ(block.find("filename"), std::string::npos);

    const std::unique_ptr<Sprite> read = readBack(block);
    EXPECT_EQ(read->getAnimationName(), "walk");
    EXPECT_TRUE(read->isFlipX());
    EXPECT_FALSE(read->isFlipY());
    EXPECT_EQ(read->getAnimationControl()->getStartFrame(), 2);
    // Printing again and comparing also covers position, scale and blend mode, which are not
    // checked one by one.
    EXPECT_EQ(printed(*read), block);
}

TEST_F(SpriteTest, MissingImageFileKeepsItsFilenameLine)
{
    ombel::IdPool::restartAt(700);
    const std::string missing = scratch.path("missing.png");
    const std::string block =
        "\t\t\tSprite\n\t\t\t{\n\t\t\t\tfilename " + missing + "\nposition { x 1 y 2 }\n\t\t\t}\n";
    // The image cannot be loaded, but the name must survive, or saving the sprite again would lose
    // the reference.
    const std::unique_ptr<Sprite> sprite = readBack(block);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getFileName(), missing);

    const std::string written = printed(*sprite);
    const std::string id = "id " + std::to_string(sprite->getId()) + "\n";
    const std::size_t idLine = written.find(id);
    const std::size_t fileLine = written.find("\t\t\t\tfilename " + missing + "\n");
    // Both finds have to succeed first: comparing npos with a position would say nothing about the
    // order.
    ASSERT_NE(idLine, std::string::npos) << written;
    ASSERT_NE(fileLine, std::string::npos) << written;
    EXPECT_LT(idLine, fileLine);
    // A newly made sprite has an id of its own, so the two texts match just when reading replaces
    // it with the written one.
    EXPECT_EQ(printed(*readBack(written)), written) << "the id is read back with the block";
}

TEST_F(SpriteTest, FlipAttributeSetsTheFlagWithoutMovingTheRegion)
{
    Sprite sprite;
    // A nonzero offset makes a move visible. Sprite::layout mirrors the offset for a flip, but
    // setting the attribute must leave the stored one as it is.
    sprite.setFrameOffset(kinra::Vector2<int>(3, 4));
    sprite.setAttribute("flipX", "1");
    sprite.setAttribute("flipY", "0");
    EXPECT_TRUE(sprite.isFlipX());
    EXPECT_FALSE(sprite.isFlipY());
    EXPECT_EQ(sprite.getFrameOffset(), kinra::Vector2<int>(3, 4));
}

TEST_F(SpriteTest, AnimationChildIsPlayedAtOnceAndKeptAlive)
{
    Sprite sprite;
    // The sprite takes ownership here and the animation is not put in DataManager, so no registry
    // keeps it alive.
    sprite.addChild("Animation", std::unique_ptr<tools::Scriptable>(makeAnimation("spin", 3, 50.f)));
    ASSERT_NE(sprite.getAnimation(), nullptr);
    EXPECT_EQ(sprite.getAnimationName(), "spin");
    EXPECT_TRUE(sprite.getAnimationControl()->isPlaying());

    const std::unique_ptr<Sprite> copy(sprite.clone());
    // Drops the original's hold on the animation. The copy has to share ownership, otherwise the
    // name read below would come from freed memory.
    sprite.clearAnimations();
    ASSERT_NE(copy->getAnimation(), nullptr);
    EXPECT_EQ(copy->getAnimation()->getName(), "spin") << "the copy's control still has its animation";
}

TEST_F(SpriteTest, AnimationFromFileWithATakenNamePlaysTheRegisteredOne)
{
    // The loader builds objects from prototypes registered by class name, so it needs this one
    // before it can read an Animation block.
    tools::ScriptLoader::getInstance()->getClassFactory().add("Animation", std::make_unique<Animation>(), true);
    // The frames name image files that the test does not write; loading the animation does not
    // depend on them.
    const std::string file = scratch.write("walk.script", "Animation walk\n{\nloops -1\nFrames 2\n{\na.png 0 0 0 10\n"
                                                          "b.png 0 0 0 10\n}\n}\n");

    Sprite fresh;
    fresh.setAttribute("AnimationFromFile", file);
    ASSERT_NE(fresh.getAnimation(), nullptr);
    // Kept to compare by address below, which tells the registered animation from a second one
    // with the same name.
    Animation* loaded = fresh.getAnimation();
    EXPECT_EQ(loaded->getName(), "walk");
    EXPECT_EQ(DataManager::getInstance()->getAnimation("walk"), loaded) << "registered under its name";

    // Loaded again: the name is taken, the second copy is freed (ASan's leak check) and the kept one plays.
    Sprite again;
    again.setAttribute("AnimationFromFile", file);
    EXPECT_EQ(again.getAnimation(), loaded);
    EXPECT_EQ(DataManager::getInstance()->getAnimation("walk"), loaded);
}

} // namespace
