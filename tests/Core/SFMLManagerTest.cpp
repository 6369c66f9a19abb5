/*
 * Tests SFMLManager's settings and arithmetic without opening a window. The fixture replaces the
 * two outside sources the manager reads, the display and the time, with a fake display and a
 * hand-driven clock, so modes, focus, pointer and frame lengths are chosen by the test. From there
 * the tests go through defaults, styles, video mode choice, letterboxing, frame timing, colour
 * fades and the camera registry. The manager is a singleton, so TearDown destroys it and the next
 * test starts from the defaults.
 */
#include "Core/SFMLManager.h"
#include "Core/Camera.h"
#include "Core/DisplayInfo.h"
#include "gui/GuiLayer.h"
#include "support/FrameClock.h"

#include <SFML/Window/WindowStyle.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace
{

using ombel::Camera;
using ombel::Color;
using ombel::SFMLManager;

/// A display with a chosen list of fullscreen modes, desktop mode and focus.
class FakeDisplay : public ombel::DisplayInfo
{
public:
    std::vector<sf::VideoMode> getFullscreenModes() const override { return modes; }
    sf::VideoMode getDesktopMode() const override { return desktop; }
    bool hasFocus(const sf::Window* /*window*/) const override { return focus; }
    sf::Vector2i getPointerPosition(const sf::Window* /*window*/) const override { return pointer; }
    // Stores the position where getPointerPosition reads it, so a test can both place the pointer
    // and see where the manager put it.
    void setPointerPosition(const sf::Window* /*window*/, const sf::Vector2i& position) override { pointer = position; }

    std::vector<sf::VideoMode> modes;
    // The depth of 24 differs from the 16 and 32 used in the requests, so a result with depth 24
    // can only be the desktop mode.
    sf::VideoMode desktop{2560, 1440, 24};
    bool focus = false;
    sf::Vector2i pointer;
};

// Holds a fresh manager wired to the fake display and the test clock. The manager owns the
// display, while the clock stays a member here and is lent by address.
class SFMLManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        manager = SFMLManager::getInstance();
        auto fake = std::make_unique<FakeDisplay>();
        // The plain pointer is taken before ownership moves to the manager. It must not be used
        // once the display has been replaced or the manager destroyed.
        display = fake.get();
        // Offered out of order: the manager ranks them itself.
        display->modes = {sf::VideoMode(1280, 720, 32), sf::VideoMode(1920, 1080, 16), sf::VideoMode(1024, 768, 16),
                          sf::VideoMode(1920, 1080, 32), sf::VideoMode(800, 600, 32)};
        manager->setDisplayInfo(std::move(fake));
        manager->setTimeSource(&clock);
    }

    void TearDown() override
    {
        // Runs before the members are destroyed, so the manager never outlives the clock, nor the
        // cameras of the derived fixture.
        SFMLManager::destroyInstance();
        ombel::GuiLayer::destroyInstance();
    }

    struct Viewport
    {
        float offsetX, offsetY, scaleX, scaleY;
    };

    // Gathers getViewport's four output parameters into one value. Without a video mode or
    // definition set by the test, it reflects the manager's defaults.
    Viewport viewport() const
    {
        Viewport v{};
        manager->getViewport(v.offsetX, v.offsetY, v.scaleX, v.scaleY);
        return v;
    }

    /// One frame of the given length.
    void frame(double seconds)
    {
        // The clock has to move first, since updateFrameTime measures the time up to the clock's
        // present value.
        clock.advanceSeconds(seconds);
        manager->updateFrameTime();
    }

    // A million ticks per second, starting at tick 5000000. The start is not zero, so times that
    // were not counted from the manager's own base would show up as five seconds too large.
    testsupport::FrameClock clock{1000000, 5000000};
    SFMLManager* manager = nullptr;
    FakeDisplay* display = nullptr;
};

// Compares component by component, so a failure tells which one is off.
void expectColor(const Color& actual, int r, int g, int b, int a)
{
    EXPECT_EQ(actual.r, r);
    EXPECT_EQ(actual.g, g);
    EXPECT_EQ(actual.b, b);
    EXPECT_EQ(actual.a, a);
}

// Singleton and settings

TEST_F(SFMLManagerTest, StartsWithTheEngineDefaults)
{
    EXPECT_EQ(manager->getTitle(), "Ombel");
    // 7 is Titlebar, Resize and Close (1 + 2 + 4) without the fullscreen bit 8.
    EXPECT_EQ(manager->getStyle(), 7u);
    EXPECT_FALSE(manager->isFullscreen());
    EXPECT_EQ(manager->getVideoMode(), sf::VideoMode(1920, 1080, 32));
    EXPECT_EQ(manager->getFramerateLimit(), 60u);
    const sf::ContextSettings& settings = manager->getContextSettings();
    EXPECT_EQ(settings.depthBits, 0u);
    EXPECT_EQ(settings.stencilBits, 0u);
    EXPECT_EQ(settings.antialiasingLevel, 0u);
    EXPECT_EQ(settings.majorVersion, 2u);
    EXPECT_EQ(settings.minorVersion, 0u);
    // Volumes run from 0 to 100, so the default of 1 is close to silence rather than full volume.
    EXPECT_FLOAT_EQ(manager->getSoundVolume(), 1.f);
    EXPECT_FLOAT_EQ(manager->getMusicVolume(), 1.f);
    expectColor(manager->getFadeColor(), 255, 255, 255, 255);
    EXPECT_FALSE(manager->isFading());
    EXPECT_EQ(manager->getWindow(), nullptr);
    EXPECT_EQ(manager->getRenderTexture(), nullptr);
    EXPECT_FLOAT_EQ(manager->getFrameTime(), 0.f);
}

TEST_F(SFMLManagerTest, ShowsThePictureAtScaleOneBeforeAnyVideoModeIsSet)
{
    // A configuration without a screen element sets no video mode: the picture must still be visible.
    const Viewport v = viewport();
    EXPECT_FLOAT_EQ(v.offsetX, 0.f);
    EXPECT_FLOAT_EQ(v.offsetY, 0.f);
    EXPECT_FLOAT_EQ(v.scaleX, 1.f);
    EXPECT_FLOAT_EQ(v.scaleY, 1.f);
}

TEST_F(SFMLManagerTest, IsMadeOnceAndMadeAfreshAfterDestruction)
{
    EXPECT_EQ(SFMLManager::getInstance(), manager);
    manager->setTitle("Keoli");
    manager->setSoundVolume(40.f);

    // From here until the next getInstance, manager points to a destroyed object; it has to be
    // assigned again before use, and TearDown then destroys the new instance.
    SFMLManager::destroyInstance();
    SFMLManager::destroyInstance(); // nothing left to destroy
    manager = SFMLManager::getInstance();
    EXPECT_EQ(manager->getTitle(), "Ombel");
    EXPECT_FLOAT_EQ(manager->getSoundVolume(), 1.f);
}

TEST_F(SFMLManagerTest, StoresTitleFramerateAndVolumesBeforeTheWindowExists)
{
    manager->setTitle("Keoli");
    manager->setFramerateLimit(40);
    manager->setSoundVolume(0.25f);
    manager->setMusicVolume(100.f); // the loudest volume
    EXPECT_EQ(manager->getTitle(), "Keoli");
    EXPECT_EQ(manager->getFramerateLimit(), 40u);
    EXPECT_FLOAT_EQ(manager->getSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(manager->getMusicVolume(), 100.f);
}

// A volume outside 0 to 100, or not finite, is not taken: the manager keeps the one it has.
TEST_F(SFMLManagerTest, KeepsItsVolumesWhenGivenNoVolume)
{
    manager->setSoundVolume(40.f);
    manager->setMusicVolume(60.f);
    // The values just below 0 and just above 100 test the edges. NaN needs its own case, because
    // comparisons such as "less than 0" and "greater than 100" are both false for it.
    for (const float bad : {-1.f, -0.001f, 100.5f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
    {
        manager->setSoundVolume(bad);
        manager->setMusicVolume(bad);
        // Compared exactly, as a refused value must leave the stored one untouched.
        EXPECT_EQ(manager->getSoundVolume(), 40.f) << bad;
        EXPECT_EQ(manager->getMusicVolume(), 60.f) << bad;
    }
    // 0 is the lower edge and still a valid volume.
    manager->setSoundVolume(0.f);
    EXPECT_EQ(manager->getSoundVolume(), 0.f);
}

TEST_F(SFMLManagerTest, CopiesTheFiveContextValues)
{
    // The arguments are depth bits, stencil bits, antialiasing level, then the major and minor
    // OpenGL version.
    manager->setContextSettings(sf::ContextSettings(24, 8, 4, 3, 3));
    const sf::ContextSettings& settings = manager->getContextSettings();
    EXPECT_EQ(settings.depthBits, 24u);
    EXPECT_EQ(settings.stencilBits, 8u);
    EXPECT_EQ(settings.antialiasingLevel, 4u);
    EXPECT_EQ(settings.majorVersion, 3u);
    EXPECT_EQ(settings.minorVersion, 3u);
}

TEST_F(SFMLManagerTest, StyleBitsAreSfmlsAndOnlyBitEightMeansFullscreen)
{
    // Equal values mean a style can be handed to SFML without translating its bits.
    EXPECT_EQ(SFMLManager::Titlebar, sf::Style::Titlebar);
    EXPECT_EQ(SFMLManager::Resize, sf::Style::Resize);
    EXPECT_EQ(SFMLManager::Close, sf::Style::Close);
    EXPECT_EQ(SFMLManager::Fullscreen, sf::Style::Fullscreen);

    // Bit 8 decides alone: 15 and 2 | 8 are fullscreen, while 7 and 1 | 4 are not, whatever the
    // lower bits say.
    const struct
    {
        unsigned int style;
        bool fullscreen;
    } cases[] = {{0, false}, {7, false}, {8, true}, {15, true}, {1 | 4, false}, {2 | 8, true}};
    for (const auto& c : cases)
    {
        manager->setStyle(c.style);
        EXPECT_EQ(manager->getStyle(), c.style);
        EXPECT_EQ(manager->isFullscreen(), c.fullscreen) << "style " << c.style;
    }
}

// The style goes from 5 to 13 and back to 5. The resize bit, which was off, must not be switched
// on along the way.
TEST_F(SFMLManagerTest, VideoModeChangesOnlyTheFullscreenBitOfTheStyle)
{
    manager->setStyle(SFMLManager::Titlebar | SFMLManager::Close);
    EXPECT_TRUE(manager->setVideoMode(1280, 720, true, 32));
    EXPECT_EQ(manager->getStyle(), 1u | 4u | 8u);
    EXPECT_TRUE(manager->setVideoMode(1280, 720, false, 32));
    EXPECT_EQ(manager->getStyle(), 1u | 4u);
}

TEST_F(SFMLManagerTest, FocusComesFromTheDisplay)
{
    display->focus = true;
    EXPECT_TRUE(manager->hasFocus());
    display->focus = false;
    EXPECT_FALSE(manager->hasFocus());

    // This gives up the fake, so display is not touched after this line.
    manager->setDisplayInfo(nullptr); // back to SFML's display: no window, no focus
    EXPECT_FALSE(manager->hasFocus());
}

TEST_F(SFMLManagerTest, PointerIsOverTheWindowWithinItsSize)
{
    ASSERT_TRUE(manager->setVideoMode(800, 600, false, 32));
    struct Case
    {
        sf::Vector2i pointer;
        bool inside;
    };
    // The window covers 0 to 799 and 0 to 599: the size itself is already outside. The negative
    // positions make sure they are not compared as unsigned numbers, where -1 would be huge.
    const Case cases[] = {
        {{0, 0}, true},      {{799, 599}, true}, {{400, 300}, true}, {{800, 300}, false},
        {{400, 600}, false}, {{-1, 300}, false}, {{400, -1}, false}, {{-5000, 9000}, false},
    };
    for (const Case& c : cases)
    {
        display->pointer = c.pointer;
        EXPECT_EQ(manager->getPointerPosition(), c.pointer);
        EXPECT_EQ(manager->isPointerInWindow(), c.inside) << c.pointer.x << ", " << c.pointer.y;
    }

    manager->setPointerPosition(sf::Vector2i(12, 34));
    EXPECT_EQ(display->pointer, sf::Vector2i(12, 34));

    manager->setDisplayInfo(nullptr); // SFML's display without a window: never over it
    EXPECT_FALSE(manager->isPointerInWindow());
}

// Video modes

TEST_F(SFMLManagerTest, ChoosesAnOfferedFullscreenModeOrAWindowedSizeWithinTheDesktop)
{
    // In fullscreen, a size is accepted at the requested depth or at the depth of the best mode,
    // here 32. That is why 1280x720x16 becomes 1280x720x32, while 1024x768x24 is refused: this
    // size is offered at 16 only. A windowed size one pixel beyond the desktop, such as 2561x1000,
    // takes the whole desktop mode with its depth of 24 and still returns true.
    const struct
    {
        bool fullscreen;
        unsigned int width, height, bpp;
        bool result;
        sf::VideoMode expected;
    } cases[] = {
        // Fullscreen: the requested mode when offered.
        {true, 1920, 1080, 32, true, {1920, 1080, 32}},
        {true, 1024, 768, 16, true, {1024, 768, 16}},
        // Offered only at the best depth: that depth is taken.
        {true, 1280, 720, 16, true, {1280, 720, 32}},
        // Offered at both depths: the walk meets the best depth first.
        {true, 1920, 1080, 16, true, {1920, 1080, 32}},
        // Not offered: the best mode, and the caller is told.
        {true, 1366, 768, 32, false, {1920, 1080, 32}},
        {true, 1024, 768, 24, false, {1920, 1080, 32}},
        {true, 0, 0, 32, false, {1920, 1080, 32}},
        // Windowed: any size within the desktop, else the desktop mode.
        {false, 1280, 720, 32, true, {1280, 720, 32}},
        {false, 1366, 769, 16, true, {1366, 769, 16}},
        {false, 2560, 1440, 32, true, {2560, 1440, 32}},
        {false, 2561, 1000, 32, true, {2560, 1440, 24}},
        {false, 1000, 1441, 32, true, {2560, 1440, 24}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.fullscreen ? "fullscreen " : "windowed ") << c.width << "x" << c.height
                                        << "x" << c.bpp);
        // The style starts with the opposite of the requested fullscreen bit, and 640x480 is then
        // applied as a common starting point. No case expects that size, so a call that changed
        // nothing cannot pass.
        manager->setStyle(c.fullscreen ? 7u : 15u);
        manager->setVideoMode(640, 480, false, 32);
        EXPECT_EQ(manager->setVideoMode(c.width, c.height, c.fullscreen, c.bpp), c.result);
        EXPECT_EQ(manager->getVideoMode(), c.expected);
        EXPECT_EQ(manager->isFullscreen(), c.fullscreen);
        EXPECT_EQ(manager->getWindowWidth(), static_cast<int>(c.expected.width));
        EXPECT_EQ(manager->getWindowHeight(), static_cast<int>(c.expected.height));
        EXPECT_EQ(manager->getWindowSize().x, static_cast<int>(c.expected.width));
        EXPECT_EQ(manager->getWindowSize().y, static_cast<int>(c.expected.height));
    }
}

// The letterbox must follow the mode actually applied: 1920/1280 = 1.5. Worked out from the
// refused 1366x768 it would be about 1.07.
TEST_F(SFMLManagerTest, RefusedFullscreenModeFallsBackAndLetterboxesForTheFallback)
{
    manager->setDefinition(1280, 720, 32);
    EXPECT_FALSE(manager->setVideoMode(1366, 768, true, 32));
    EXPECT_EQ(manager->getVideoMode(), sf::VideoMode(1920, 1080, 32));
    EXPECT_TRUE(manager->isFullscreen());
    EXPECT_FLOAT_EQ(viewport().scaleX, 1.5f);
    EXPECT_FLOAT_EQ(viewport().offsetX, 0.f);
}

// With no mode to fall back on, the request fails as a whole: the size and the fullscreen bit both
// keep their windowed values.
TEST_F(SFMLManagerTest, WithoutFullscreenModesAFullscreenRequestChangesNothing)
{
    display->modes.clear();
    manager->setVideoMode(1280, 720, false, 32);

    EXPECT_FALSE(manager->setVideoMode(1920, 1080, true, 32));
    EXPECT_EQ(manager->getVideoMode(), sf::VideoMode(1280, 720, 32));
    EXPECT_FALSE(manager->isFullscreen());
}

// Windowed sizes are checked against the desktop, so the empty list of fullscreen modes does not
// matter.
TEST_F(SFMLManagerTest, WithoutFullscreenModesAWindowedSizeIsStillApplied)
{
    display->modes.clear();
    EXPECT_TRUE(manager->setVideoMode(1024, 600, false, 32));
    EXPECT_EQ(manager->getVideoMode(), sf::VideoMode(1024, 600, 32));
}

// Lets a caller tell a real resize from the echo of a mode it set itself. Width and height are
// compared separately, so the swapped 720x1280 counts as new.
TEST_F(SFMLManagerTest, OnlyAResizeToAnotherSizeThanTheVideoModeIsNew)
{
    manager->setVideoMode(1280, 720, false, 32);
    // A new window reports its own size as a resize.
    EXPECT_FALSE(manager->isNewWindowSize(1280, 720));
    EXPECT_TRUE(manager->isNewWindowSize(1281, 720));
    EXPECT_TRUE(manager->isNewWindowSize(1280, 719));
    EXPECT_TRUE(manager->isNewWindowSize(720, 1280));
}

// Definition and letterbox

TEST_F(SFMLManagerTest, DefinitionFollowsTheVideoModeUntilOneIsSet)
{
    // No definition has been set, so the video mode serves as one, including its depth.
    EXPECT_EQ(manager->getDefinition(), manager->getVideoMode());
    manager->setVideoMode(1280, 720, false, 16);
    EXPECT_EQ(manager->getDefinition(), sf::VideoMode(1280, 720, 16));
    EXPECT_EQ(manager->getDefinitionSize().x, 1280);
    EXPECT_EQ(manager->getDefinitionSize().y, 720);

    // An explicit definition is kept from now on; the later video mode no longer changes it.
    manager->setDefinition(640, 360, 32);
    manager->setVideoMode(800, 600, false, 32);
    EXPECT_EQ(manager->getDefinition(), sf::VideoMode(640, 360, 32));
    EXPECT_EQ(manager->getDefinitionSize().x, 640);
    EXPECT_EQ(manager->getDefinitionSize().y, 360);
}

TEST_F(SFMLManagerTest, LetterboxFitsTheDefinitionUniformlyAndCentresIt)
{
    const struct
    {
        unsigned int videoWidth, videoHeight, definitionWidth, definitionHeight;
        float offsetX, offsetY, scale;
    } cases[] = {
        {1920, 1080, 1280, 720, 0.f, 0.f, 1.5f},            // equal aspect
        {1280, 720, 1920, 1080, 0.f, 0.f, 1280.f / 1920.f}, // equal aspect, shrunk
        {1920, 1200, 1280, 720, 0.f, 60.f, 1.5f},           // taller: bars above and below
        {800, 600, 1280, 720, 0.f, 75.f, 0.625f},           // taller and shrunk
        {2560, 1080, 1920, 1080, 320.f, 0.f, 1.f},          // wider: bars left and right
        {1001, 700, 1280, 720, 0.f, 68.46875f, 0.78203125f},
        {1366, 768, 1280, 720, (1366.f - 1280.f * (768.f / 720.f)) / 2.f, 0.f, 768.f / 720.f},
        {1281, 721, 1281, 721, 0.f, 0.f, 1.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.videoWidth << "x" << c.videoHeight << " showing " << c.definitionWidth
                                        << "x" << c.definitionHeight);
        // Recomputed whichever of the two changes last.
        manager->setDefinition(c.definitionWidth, c.definitionHeight, 32);
        manager->setVideoMode(c.videoWidth, c.videoHeight, false, 32);
        Viewport v = viewport();
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
        EXPECT_FLOAT_EQ(v.scaleX, c.scale);
        EXPECT_FLOAT_EQ(v.scaleY, c.scale);

        // A 1x1 definition spoils the viewport first, so the values below can only be right if
        // setDefinition recalculates it.
        manager->setDefinition(1, 1, 32);
        manager->setDefinition(c.definitionWidth, c.definitionHeight, 32);
        v = viewport();
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
        EXPECT_FLOAT_EQ(v.scaleX, c.scale);
    }
}

TEST_F(SFMLManagerTest, LetterboxUsesTheVideoModeWhenNoDefinitionIsSet)
{
    // Picture and window have the same size, so both ratios are 1 and no bars remain, even for an
    // unusual size like this one.
    manager->setVideoMode(1366, 768, false, 32);
    const Viewport v = viewport();
    EXPECT_FLOAT_EQ(v.offsetX, 0.f);
    EXPECT_FLOAT_EQ(v.offsetY, 0.f);
    EXPECT_FLOAT_EQ(v.scaleX, 1.f);
}

// Frame clock

TEST_F(SFMLManagerTest, ClockCountsFromTheManagersTimeBase)
{
    // The clock already stands at tick 5000000, yet no time has passed for the manager.
    EXPECT_FLOAT_EQ(manager->getElapsedSeconds(), 0.f);
    clock.advanceSeconds(2.5);
    EXPECT_FLOAT_EQ(manager->getElapsedSeconds(), 2.5f);
}

TEST_F(SFMLManagerTest, FirstFrameAfterRestartMeasuresFromTheRestart)
{
    clock.advanceSeconds(3.0); // start-up time, not part of any frame
    // Start, previous and current time all move to the present moment, so the three seconds above
    // do not end up in the first frame.
    manager->restartClock();
    EXPECT_FLOAT_EQ(manager->getStartTime(), 3.f);
    EXPECT_FLOAT_EQ(manager->getPreviousTime(), 3.f);
    EXPECT_FLOAT_EQ(manager->getCurrentTime(), 3.f);

    // A frame shifts the current time into the previous one and reads a new one: 3 and 3.25 here,
    // then 3.25 and 3.75. The start time stays at 3.
    frame(0.25);
    EXPECT_FLOAT_EQ(manager->getFrameTime(), 0.25f);
    EXPECT_FLOAT_EQ(manager->getPreviousTime(), 3.f);
    EXPECT_FLOAT_EQ(manager->getCurrentTime(), 3.25f);

    frame(0.5);
    EXPECT_FLOAT_EQ(manager->getFrameTime(), 0.5f);
    EXPECT_FLOAT_EQ(manager->getPreviousTime(), 3.25f);
    EXPECT_FLOAT_EQ(manager->getStartTime(), 3.f);

    // The clock keeps running across a restart.
    manager->restartClock();
    // 3 + 0.25 + 0.5 seconds: a restart marks a new start but does not set the time back to zero.
    EXPECT_FLOAT_EQ(manager->getCurrentTime(), 3.75f);
}

TEST_F(SFMLManagerTest, EveryFrameOfAFixedStepMeasuresTheSameTime)
{
    // Frame times are measured in whole ticks: far from the clock's origin, where float second counts are coarse,
    // a fixed step still gives the same frame time, and whole milliseconds never drop one.
    struct Case
    {
        int64_t frequency;
        int64_t start;
        int64_t step;
        float seconds;
        int milliseconds;
    };
    // The milliseconds are the seconds times 1000, cut off: 16667 microseconds give 16. A frame
    // time only slightly below 0.025 would give 24 instead of 25. The step of 3000000000 ticks
    // does not fit a signed 32-bit integer, so ticks have to stay 64-bit throughout.
    const Case cases[] = {
        {1000000, 0, 25000, 0.025f, 25},               // 40 frames per second, microsecond ticks
        {1000000000, 123456789, 25000000, 0.025f, 25}, // the steady clock's nanoseconds
        {1000, 7, 25, 0.025f, 25},                     // millisecond ticks
        {1000000, 5000000, 16667, 0.016667f, 16},      // 60 frames per second
        {1000000, 0, 1000000, 1.f, 1000},              // whole seconds
        {1000000000, 0, 3000000000, 3.f, 3000},        // seconds past 32-bit tick counts
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, step " << c.step);
        testsupport::FrameClock frames(c.frequency, c.start);
        frames.frameStep = c.step;
        manager->setTimeSource(&frames);
        // Needed after the change of time source, so that the first frame is measured from this
        // clock's start value.
        manager->restartClock();
        int wrong = 0;
        // 5000 frames of 25 ms reach 125 seconds, where neighbouring float values are about
        // 0.000008 apart. Subtracting float second counts would make the frame time waver there.
        for (int i = 0; i < 5000; ++i)
        {
            frames.step();
            manager->updateFrameTime();
            const float measured = manager->getFrameTime();
            // The exact comparison is intended: every frame must give the very same float.
            // Mismatches are counted, so a failing case is reported once and not thousands of
            // times.
            if (measured != c.seconds || static_cast<int>(measured * 1000.f) != c.milliseconds)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        // frames ends with this pass of the loop, so the manager has to let go of it first.
        manager->setTimeSource(nullptr);
    }
}

// Fade

TEST_F(SFMLManagerTest, FadeAdvancesByAtMostASixtiethOfASecondPerFrame)
{
    manager->setFadeColor(Color(0, 0, 0, 255));
    manager->fadeTo(Color(255, 255, 255, 255), 1.f);
    EXPECT_TRUE(manager->isFading());
    expectColor(manager->getFadeColor(), 0, 0, 0, 255); // unchanged until the next frame

    // 0.010 of a one-second fade is 255 * 0.010 = 2.55, cut to 2.
    frame(0.010); // short frame: its own length
    expectColor(manager->getFadeColor(), 2, 2, 2, 255);
    // The five seconds count as 0.016, so the progress is 0.026 and 255 * 0.026 = 6.63 is cut to
    // 6. The cap keeps a long stall from skipping the fade.
    frame(5.0); // long frame: capped at 0.016
    expectColor(manager->getFadeColor(), 6, 6, 6, 255);
}

TEST_F(SFMLManagerTest, FadeEndsOnItsColourAndIsDeletedTheFrameAfter)
{
    manager->setFadeColor(Color(0, 0, 0, 255));
    manager->fadeTo(Color(255, 255, 255, 255), 2.f);

    int frames = 0;
    int previous = 0;
    // The limit of 1000 frames ends the loop should the fade never reach its colour.
    while (manager->getFadeColor().r != 255 && frames < 1000)
    {
        frame(1.0);
        ++frames;
        ASSERT_GE(manager->getFadeColor().r, previous);
        previous = manager->getFadeColor().r;
    }
    // Each one-second frame counts as 0.016, and 2 / 0.016 = 125. One more frame is allowed
    // because the sum of float steps may land just short of 2.
    EXPECT_GE(frames, 125);
    EXPECT_LE(frames, 126);
    // The frame that reaches the end colour still counts as fading; the next one removes the fade
    // and leaves the colour in place.
    EXPECT_TRUE(manager->isFading());

    frame(1.0);
    EXPECT_FALSE(manager->isFading());
    expectColor(manager->getFadeColor(), 255, 255, 255, 255);
}

TEST_F(SFMLManagerTest, NewFadeStartsFromThePresentFadeColour)
{
    manager->setFadeColor(Color(0, 0, 0, 255));
    manager->fadeTo(Color(255, 255, 255, 255), 0.16f);
    // Five steps of 0.016 make 0.08 of 0.16 seconds, half way: 127.5 is cut to 127, with one unit
    // of leeway for float rounding.
    for (int i = 0; i < 5; ++i)
    {
        frame(0.016);
    }
    const Color halfway = manager->getFadeColor();
    EXPECT_NEAR(halfway.r, 127, 1);

    manager->fadeTo(Color(255, 0, 0, 0), 1.f);
    // Starting a fade neither jumps to the old target nor back to the old start; the colour stays
    // until a frame passes.
    expectColor(manager->getFadeColor(), halfway.r, halfway.g, halfway.b, 255);
    frame(0.5); // 0.016 of 1 s
    const Color next = manager->getFadeColor();
    // Each component is target minus start, times progress, plus start, then cut to a whole
    // number. From 127, red goes to 129.048, so 129. Green and alpha fall, which shows that the
    // formula also works downwards: alpha is 255 - 4.08 = 250.92, so 250.
    EXPECT_EQ(next.r, static_cast<int>((255 - halfway.r) * 0.016f + halfway.r));
    EXPECT_EQ(next.g, static_cast<int>((0 - halfway.g) * 0.016f + halfway.g));
    EXPECT_EQ(next.a, static_cast<int>((0 - 255) * 0.016f + 255));
}

// With no duration there is nothing to divide the progress by. A single frame sets the target
// colour and also ends the fade, whereas a timed fade stays for one frame more.
TEST_F(SFMLManagerTest, FadeWithoutDurationStillReachesItsColour)
{
    manager->setFadeColor(Color(255, 255, 255, 255));
    manager->fadeTo(Color(0, 0, 0, 255), 0.f);
    frame(0.02);
    EXPECT_FALSE(manager->isFading());
    expectColor(manager->getFadeColor(), 0, 0, 0, 255);
}

TEST_F(SFMLManagerTest, FadeColourCanBeSetWithoutAFade)
{
    manager->setFadeColor(Color(10, 20, 30, 40));
    // A frame without a running fade must leave the colour alone.
    frame(0.02);
    expectColor(manager->getFadeColor(), 10, 20, 30, 40);
}

// Cameras

class SFMLManagerCameraTest : public SFMLManagerTest
{
protected:
    static void place(Camera& camera, float x, float y) { camera.setCenter(x, y); }

    // The manager is given the addresses of these cameras. They live in the fixture, so they are
    // still there when TearDown destroys the manager.
    Camera main;
    Camera fallback;
    Camera other;
};

TEST_F(SFMLManagerCameraTest, RegistersCamerasByNameAndKeepsTheFirstOfAName)
{
    manager->addCamera("MainCamera", &main);
    // A second camera under a taken name is ignored rather than replacing the first.
    manager->addCamera("MainCamera", &other);
    EXPECT_EQ(manager->getCamera("MainCamera"), &main);
    EXPECT_EQ(manager->getCamera("Missing"), nullptr);

    // Replacing takes a removal first.
    manager->removeCamera("MainCamera");
    EXPECT_EQ(manager->getCamera("MainCamera"), nullptr);
    manager->addCamera("MainCamera", &other);
    EXPECT_EQ(manager->getCamera("MainCamera"), &other);
}

TEST_F(SFMLManagerCameraTest, UsingANameMakesItsCameraCurrentAndAnUnknownNameChangesNothing)
{
    manager->addCamera("MainCamera", &main);
    manager->addCamera("Other", &other);
    manager->useCamera("MainCamera");
    EXPECT_EQ(manager->getCurrentCamera(), &main);
    // An unknown name keeps the current camera instead of clearing it, so a mistyped name does not
    // change the picture.
    manager->useCamera("Missing");
    EXPECT_EQ(manager->getCurrentCamera(), &main);
    manager->useCamera("Other");
    EXPECT_EQ(manager->getCurrentCamera(), &other);
}

TEST_F(SFMLManagerCameraTest, WithoutACurrentCameraTheDefinitionsViewStandsIn)
{
    manager->setDefinition(1280, 720, 32);
    // Never null: a camera covering the definition is returned, centred at 1280/2, 720/2. It is
    // not found by name, as the last check shows.
    Camera* stand = manager->getCurrentCamera();
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getCenter(), sf::Vector2f(640.f, 360.f));
    EXPECT_EQ(stand->getSize(), sf::Vector2f(1280.f, 720.f));
    EXPECT_EQ(manager->getCamera("DefaultCamera"), nullptr); // not registered
}

// After the removal the next camera is chosen by name order, not by the order of adding:
// MainCamera was added first, but DefaultCamera is taken.
TEST_F(SFMLManagerCameraTest, RemovingTheCurrentCameraFallsToTheFirstNameWhenTwoOrMoreRemain)
{
    place(main, 640.f, 360.f);
    manager->addCamera("MainCamera", &main);
    manager->addCamera("DefaultCamera", &fallback);
    manager->addCamera("Zoom", &other);
    manager->useCamera("Zoom");

    manager->removeCamera("Zoom");
    EXPECT_EQ(manager->getCurrentCamera(), &fallback); // "DefaultCamera" sorts before "MainCamera"
}

// With a single camera left, no fallback is made, although MainCamera is still registered.
// getCurrentCamera then returns the view of the definition, which is the default 1920x1080 because
// no mode was set.
TEST_F(SFMLManagerCameraTest, RemovingTheCurrentCameraLeavesNoneWhenOneOrNoneRemains)
{
    manager->addCamera("MainCamera", &main);
    manager->addCamera("Other", &other);
    manager->useCamera("Other");

    manager->removeCamera("Other");
    Camera* current = manager->getCurrentCamera();
    EXPECT_NE(current, &main);
    EXPECT_NE(current, &other);
    EXPECT_EQ(current->getSize(), sf::Vector2f(1920.f, 1080.f));
    EXPECT_EQ(manager->getCamera("MainCamera"), &main);
}

// Only the removal of the current camera changes which one is current; removing an unknown name
// does nothing.
TEST_F(SFMLManagerCameraTest, RemovingAnotherOrAnUnknownCameraKeepsTheCurrentOne)
{
    manager->addCamera("MainCamera", &main);
    manager->addCamera("Other", &other);
    manager->useCamera("MainCamera");

    manager->removeCamera("Other");
    manager->removeCamera("Missing");
    EXPECT_EQ(manager->getCurrentCamera(), &main);
}

// Becoming current and being registered are separate steps. No window was opened here, so there is
// no render texture and the lookup by name finds nothing, though the camera is in use.
TEST_F(SFMLManagerCameraTest, DefaultCameraBecomesCurrentButIsRegisteredOnlyWithARenderTexture)
{
    manager->setDefaultCamera(&fallback);
    EXPECT_EQ(manager->getCurrentCamera(), &fallback);
    EXPECT_EQ(manager->getCamera("DefaultCamera"), nullptr);
    // Must return quietly without a render texture, since it can be called before the window is
    // opened.
    manager->applyCurrentView(); // no render texture: nothing to apply to
}

} // namespace
