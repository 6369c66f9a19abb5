// Gui_Element's hit test and click, and its screen offset from the GuiHost's view.
#include "game/ui/Gui_Element.h"

#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "support/GameStateSupport.h"
#include "ui/support/ScriptedGuiHost.h"

#include <gtest/gtest.h>

namespace
{

// Feeds mouse input to the game state and checks elements placed relative to the world position
// that the window's top left corner maps to.
class GuiElementTest : public testsupport::GameStateFixture
{
protected:
    /// The element's rectangle starts at the mouse's world position of the window point (0, 0).
    void SetUp() override
    {
        GameStateFixture::SetUp();
        // The mouse has to be moved before its position is read, as origin is the world position
        // that this very input gives it.
        input({testsupport::mouseMoved(0, 0)});
        origin = ombel::InputManager::getInstance()->getMouse(0)->getPosition(false);
    }

    kinra::Vector2<float> origin;
};

TEST_F(GuiElementTest, TheMouseOnTheBorderIsNotOver)
{
    // The mouse is still at (0, 0) of the window, which is the element's own corner, so a hit test
    // that counted the border would answer true here.
    Gui_Element element("e", origin, kinra::Vector2<float>(100.f, 100.f), false);
    EXPECT_FALSE(element.isMouseOver());
    input({testsupport::mouseMoved(50, 50)});
    EXPECT_TRUE(element.isMouseOver());
}

TEST_F(GuiElementTest, AReleaseOverTheElementRunsItsAction)
{
    Gui_Element element("e", origin, kinra::Vector2<float>(2000.f, 2000.f), false);
    int runs = 0;
    element.action = [&runs]()
    {
        ++runs;
        return false;
    };
    input({testsupport::mouseMoved(50, 50), testsupport::mousePressed(sf::Mouse::Left)});
    // The press alone must not run the action. Both updates return false, so only the counter
    // shows that it ran at the release and not before.
    EXPECT_FALSE(element.update());
    input({testsupport::mouseReleased(sf::Mouse::Left)});
    EXPECT_FALSE(element.update()) << "the action's answer is returned";
    EXPECT_EQ(runs, 1);
    // No input is fed between the two updates, so the element meets the same mouse state, now
    // without an action to call.
    element.action = nullptr;
    EXPECT_FALSE(element.update());
}

TEST(GuiElementOffsetTest, AScreenAnchoredElementFollowsTheHostsView)
{
    const Gui_Element anchored("a", kinra::Vector2<float>(10.f, 20.f), kinra::Vector2<float>(5.f, 5.f), true);
    const Gui_Element placed("p", kinra::Vector2<float>(10.f, 20.f), kinra::Vector2<float>(5.f, 5.f), false);
    {
        // The inner scope deletes the host before NoGuiHost is made, which keeps the two
        // installations properly nested.
        testsupport::ScriptedGuiHost host;
        host.centre = kinra::Vector2<float>(1000.f, 500.5f);
        // The offset is the view centre less (640, 360): 1000 - 640 = 360 and 500.5 - 360 = 140.5.
        // The element's own position (10, 20) does not enter into it.
        EXPECT_EQ(anchored.screenOffset(), kinra::Vector2<float>(360.f, 140.5f));
        EXPECT_EQ(placed.screenOffset(), kinra::Vector2<float>(0.f, 0.f));
    }
    const testsupport::NoGuiHost none;
    EXPECT_EQ(anchored.screenOffset(), kinra::Vector2<float>(0.f, 0.f)) << "without a host: the view at (640, 360)";
}

} // namespace
