// MenuIntro on written pictures: the timeline of colours, logo scale and place, the switch to the main menu after
// 5725 ms or on a skip input, the volumes it resets and the empty first frame.
#include "game/states/MenuIntro.h"

#include "Core/SFMLManager.h"
#include "game/common/ProgramState.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/MenuSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::joystickPressed;
using testsupport::keyPressed;
using testsupport::mousePressed;
using testsupport::mouseReleased;

class MenuIntroDisplayTest : public testsupport::MenuFixture
{
protected:
    /// A fresh title screen updated once, from t - 25 ms to t.
    std::unique_ptr<MenuIntro> at(int t)
    {
        auto screen = std::make_unique<MenuIntro>();
        // One update adds 25 ms, so a count set 25 short of t lands exactly on t: at(500) starts
        // at 475. The screen has seen no earlier frame, so what the tests read must follow from
        // the time alone, not from values built up frame by frame.
        screen->elapsedMs = t - 25;
        screen->update();
        return screen;
    }
};

TEST_F(MenuIntroDisplayTest, FollowsItsTimeline)
{
    KEOLI_REQUIRE_DISPLAY();
    struct Case
    {
        int t;
        int backdropAlpha;
        int logoAlpha;
        float logoScale;
        float logoY;
        std::array<int, 4> pictureAlphas;
        int switchTo;
    };
    // Half of the one-second fade of the backdrop gives 127, since 255 / 2 = 127.5 loses its
    // fraction. The logo overshoots to 1.1 before it settles at 1. The count 2237 is no multiple
    // of 25, so a run from zero would step over it and only a count set by hand reaches it. The
    // last two rows bracket the end: 5725 itself does not switch, the next frame at 5750 does, and
    // the fourth picture stops at 254.
    const Case cases[] = {
        {500, 127, 0, 1.f, 360.f, {0, 0, 0, 0}, 0},
        {1000, 255, 0, 1.f, 360.f, {0, 0, 0, 0}, 0},
        {1100, 255, 255, 0.0558f, 360.f, {0, 0, 0, 0}, 0},
        {2237, 255, 255, 1.1f, 360.f, {0, 0, 0, 0}, 0},
        {2300, 255, 255, 1.f, 360.f, {0, 0, 0, 0}, 0},
        {4275, 255, 255, 1.f, 140.f, {106, 10, 0, 0}, 0},
        {4500, 255, 255, 1.f, 140.f, {180, 97, 0, 0}, 0},
        {5725, 255, 255, 1.f, 140.f, {255, 255, 255, 254}, 0},
        {5750, 255, 255, 1.f, 140.f, {255, 255, 255, 254}, STATE_MENU_CHOICE},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own screen, because the count is set by hand and a screen kept from
        // the row before would bring its colours along.
        std::unique_ptr<MenuIntro> screen = at(c.t);
        EXPECT_EQ(screen->elapsedMs, c.t);
        EXPECT_EQ(screen->fondSprite->getColor().a, c.backdropAlpha) << c.t;
        EXPECT_EQ(screen->logoSprite->getColor().a, c.logoAlpha) << c.t;
        EXPECT_NEAR(screen->logoSprite->getScale().x, c.logoScale, 0.001f) << c.t;
        EXPECT_NEAR(screen->logoSprite->getPosition(1).y, c.logoY, 0.01f) << c.t;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(screen->buttonSprites[i]->getColor().a, c.pictureAlphas[i]) << c.t << " picture " << i;
        for (const auto& sword : screen->swordSprites)
            EXPECT_EQ(sword->getColor().a, 0) << c.t;
        EXPECT_EQ(takeSwitch(), c.switchTo) << c.t;
    }
}

TEST_F(MenuIntroDisplayTest, CountsGameTimeOnly)
{
    KEOLI_REQUIRE_DISPLAY();
    MenuIntro screen;
    screen.update();
    EXPECT_EQ(screen.elapsedMs, 25);
    // The pause is set between two updates, so the count must stay at the 25 ms of the first:
    // paused frames do not move the timeline on.
    GameManager::getInstance()->paused = 1;
    screen.update();
    EXPECT_EQ(screen.elapsedMs, 25);
}

TEST_F(MenuIntroDisplayTest, ShowsTheTopThirdOfEachButtonPictureAtItsPlace)
{
    KEOLI_REQUIRE_DISPLAY();
    MenuIntro screen;
    // The places are 106 px apart and each shown part is 100 px high, which leaves a gap of 6 px:
    // 250 + 100 = 350, and the next begins at 356.
    const float ys[] = {250.f, 356.f, 462.f, 568.f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(screen.buttonSprites[i]->getTextureRect(), sf::IntRect(0, 0, 356, 100)) << i;
        // The left edge 462 centres a 356 px picture on the 1280 px wide game screen: (1280 - 356)
        // / 2 = 462.
        EXPECT_EQ(screen.buttonSprites[i]->getPosition(1), kinra::Vector2<float>(462.f, ys[i])) << i;
    }
    EXPECT_EQ(screen.logoSprite->getPosition(1), kinra::Vector2<float>(640.f, 360.f));
}

TEST_F(MenuIntroDisplayTest, SetsBothVolumesToOneHundred)
{
    KEOLI_REQUIRE_DISPLAY();
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    // Both start values differ from 100 and from each other, and the screen is never updated, so
    // the constructor alone must set both volumes.
    window->setSoundVolume(30.f);
    window->setMusicVolume(0.f);
    MenuIntro screen;
    EXPECT_FLOAT_EQ(window->getSoundVolume(), 100.f);
    EXPECT_FLOAT_EQ(window->getMusicVolume(), 100.f);
}

TEST_F(MenuIntroDisplayTest, SkipsOnEscapePressedALeftReleaseOrJoystickButtonZeroPressed)
{
    KEOLI_REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        bool joystick;
        /// Input frames before the one the screen is updated on.
        std::vector<std::vector<sf::Event>> before;
        std::vector<sf::Event> last;
        bool skips;
    };
    // The frames in "before" reach the input but not the screen. A "held" row therefore presses
    // earlier and updates on an empty frame, which shows that the press itself counts and not the
    // key being down. The release rows need the earlier press so that the button has something to
    // release.
    const Case cases[] = {
        {"escape pressed", false, {}, {keyPressed(sf::Keyboard::Escape)}, true},
        {"escape held", false, {{keyPressed(sf::Keyboard::Escape)}}, {}, false},
        {"another key", false, {}, {keyPressed(sf::Keyboard::Space)}, false},
        {"return", false, {}, {keyPressed(sf::Keyboard::Return)}, false},
        {"left released", false, {{mousePressed(sf::Mouse::Left)}}, {mouseReleased(sf::Mouse::Left)}, true},
        {"left pressed", false, {}, {mousePressed(sf::Mouse::Left)}, false},
        {"right released", false, {{mousePressed(sf::Mouse::Right)}}, {mouseReleased(sf::Mouse::Right)}, false},
        {"joystick button 0 pressed", true, {}, {joystickPressed(0, 0)}, true},
        {"joystick button 0 held", true, {{joystickPressed(0, 0)}}, {}, false},
        {"joystick button 1 pressed", true, {}, {joystickPressed(0, 1)}, false},
        {"escape with a joystick", true, {}, {keyPressed(sf::Keyboard::Escape)}, true},
        {"joystick button without a joystick", false, {}, {joystickPressed(0, 0)}, false},
    };
    for (const Case& c : cases)
    {
        // Run again by hand for each row, since the test framework calls it once per test. The
        // last row expects no joystick although the rows before it connect one.
        SetUp();
        if (c.joystick)
            connectJoystick();
        MenuIntro screen;
        for (const std::vector<sf::Event>& events : c.before)
            input(events);
        input(c.last);
        screen.update();
        // The single update takes the count to 25 ms, far from 5725, so a switch seen here can
        // come only from the input.
        EXPECT_EQ(takeSwitch(), c.skips ? STATE_MENU_CHOICE : 0) << c.name;
    }
}

TEST_F(MenuIntroDisplayTest, DrawsNothingBeforeItsFirstUpdate)
{
    KEOLI_REQUIRE_DISPLAY();
    MenuIntro screen;
    const testsupport::DrawnFrame first([&]() { screen.draw(); });
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.at(100.f, 100.f), sf::Color::Black);

    // The update brings the count to 5100. By then the backdrop is opaque and the logo has risen
    // to y = 140, and the switch is still to come. The point (470, 260) lies 8 px right of and 10
    // px below the corner of the first picture.
    screen.elapsedMs = 5075;
    screen.update();
    const testsupport::DrawnFrame later([&]() { screen.draw(); });
    EXPECT_EQ(later.at(100.f, 600.f), testsupport::menuColour("fond.png")) << "backdrop, not \"bgMenu\"";
    EXPECT_EQ(later.at(640.f, 140.f), testsupport::menuColour("logo.png"));
    EXPECT_EQ(later.at(470.f, 260.f), testsupport::menuColour("new.png")) << "the first picture is opaque";
}

} // namespace
