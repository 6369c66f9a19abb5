// MenuChoice, the main and pause menu, on written pictures: new or continue, Return acting on the selection before
// the buttons, the hover sound one frame after the selection changes, and the pause menu's roads.
#include "game/states/MenuChoice.h"

#include "Core/SFMLManager.h"
#include "game/common/ProgramState.h"
#include "game/states/MenuOption.h"
#include "game/states/StateManager.h"
#include "game/ui/Button.h"
#include "support/MenuSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::keyPressed;

/// Inside each button of the main menu, and a point on no button.
struct Point
{
    float x;
    float y;
};
// The buttons stand in one column, so the points share x = 600 and go down by 100 from one button
// to the next.
constexpr Point OnFirst{600.f, 300.f};
constexpr Point OnOption{600.f, 400.f};
constexpr Point OnCredit{600.f, 500.f};
constexpr Point OnQuit{600.f, 600.f};
constexpr Point Nowhere{100.f, 100.f};

class MenuChoiceDisplayTest : public testsupport::MenuFixture
{
protected:
    /// A main menu, with a level put aside when levelAside.
    std::unique_ptr<MenuChoice> make(bool levelAside)
    {
        if (levelAside)
            StateManager::getInstance()->savedState = new MotherState();
        auto menu = std::make_unique<MenuChoice>();
        mapPointer();
        return menu;
    }

    // Runs one step with a mouse move as its sole event, so each call stands for one frame.
    void hover(MenuChoice& menu, Point point) { step(menu, {moveTo(point.x, point.y)}); }
};

TEST_F(MenuChoiceDisplayTest, OffersNewOrWithALevelAsideContinue)
{
    KEOLI_REQUIRE_DISPLAY();
    // False comes first on purpose: the level put aside by the second pass would otherwise turn
    // the first button into "continue" for both.
    for (bool levelAside : {false, true})
    {
        std::unique_ptr<MenuChoice> menu = make(levelAside);
        std::vector<std::string> names;
        for (const Gui_Element* element : menu->elements)
            names.push_back(element->name);
        const std::vector<std::string> expected = {levelAside ? "continue" : "new", "option", "credit", "quit"};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(menu->elements.front()->position, kinra::Vector2<float>(462.f, 250.f));
        click(*menu, OnFirst.x, OnFirst.y);
        // Just the request is checked, and it is not applied, so neither the resume nor the new
        // game takes place here.
        EXPECT_EQ(takeSwitch(), levelAside ? STATE_RESUME : STATE_INTRO);
    }
}

TEST_F(MenuChoiceDisplayTest, EachButtonAsksForItsScreen)
{
    KEOLI_REQUIRE_DISPLAY();
    // One menu serves all four clicks. The last, on no button, gives 0, which also shows that
    // takeSwitch left nothing over from the click before.
    std::unique_ptr<MenuChoice> menu = make(false);
    const std::pair<Point, int> cases[] = {
        {OnOption, STATE_MENU_OPTION}, {OnCredit, STATE_CREDITS}, {OnQuit, STATE_QUIT}, {Nowhere, 0}};
    for (const auto& c : cases)
    {
        click(*menu, c.first.x, c.first.y);
        EXPECT_EQ(takeSwitch(), c.second) << c.first.x << " " << c.first.y;
    }
}

TEST_F(MenuChoiceDisplayTest, ReturnActsOnTheButtonLastUnderTheMouse)
{
    KEOLI_REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        bool levelAside;
        std::vector<Point> moves;
        int expected;
    };
    // The selection begins on the first button and stays on the last one hovered when the mouse
    // moves off it, so "option, then away" still opens the options.
    const Case cases[] = {
        {"nothing hovered", false, {}, STATE_INTRO},
        {"nothing hovered, level aside", true, {}, STATE_RESUME},
        {"option", false, {OnOption}, STATE_MENU_OPTION},
        {"option, then away", false, {OnOption, Nowhere}, STATE_MENU_OPTION},
        {"credit", false, {OnCredit}, STATE_CREDITS},
        {"quit", false, {OnQuit}, STATE_QUIT},
        {"quit, then back to the first", true, {OnQuit, OnFirst}, STATE_RESUME},
    };
    for (const Case& c : cases)
    {
        // gtest runs SetUp once for a test, so it is called again by hand to give each case a
        // fresh start, without the level an earlier case put aside.
        SetUp();
        std::unique_ptr<MenuChoice> menu = make(c.levelAside);
        for (const Point& point : c.moves)
            hover(*menu, point);
        // Moving the mouse selects but asks for nothing; this also makes sure that the request
        // read next comes from Return.
        EXPECT_EQ(takeSwitch(), 0) << c.name;
        step(*menu, {keyPressed(sf::Keyboard::Return)});
        EXPECT_EQ(takeSwitch(), c.expected) << c.name;
        // A step with no event while the key is still down: Return acts when it is pressed, not
        // for as long as it is held.
        step(*menu);
        EXPECT_EQ(takeSwitch(), 0) << c.name << ": Return held does nothing";
    }
}

TEST_F(MenuChoiceDisplayTest, ReturnIsHeardBeforeAClickOfTheSameFrame)
{
    KEOLI_REQUIRE_DISPLAY();
    std::unique_ptr<MenuChoice> menu = make(false);
    std::vector<bool> accepted;
    // Replaces the button's action with one that asks for a different screen and keeps the answer
    // of changeState, so that the click and Return can be told apart.
    menu->optionButton->action = [&accepted]()
    {
        accepted.push_back(StateManager::getInstance()->changeState(STATE_CREDITS));
        return true;
    };
    // The press alone does not click. The release comes in the next step, together with Return,
    // and that is where both compete.
    step(*menu, {moveTo(OnOption.x, OnOption.y), testsupport::mousePressed(sf::Mouse::Left)});
    step(*menu, {testsupport::mouseReleased(sf::Mouse::Left), keyPressed(sf::Keyboard::Return)});
    // Return asks first and its request is pending when the click calls changeState, which answers
    // false. The single entry also shows that Return does not go through the button's action.
    EXPECT_EQ(accepted, std::vector<bool>{false}) << "the click comes second and is refused";
    EXPECT_EQ(takeSwitch(), STATE_MENU_OPTION);
}

TEST_F(MenuChoiceDisplayTest, PlaysTheHoverSoundTheFrameAfterTheMouseReachesAnotherButton)
{
    KEOLI_REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        std::vector<Point> moves;
        std::vector<int> plays;
    };
    // Each move is one frame, and the number at the same place in plays is how often the sound
    // started in it. In "option then credit at once", frame 1 selects option, frame 2 plays for it
    // while selecting credit, and frame 3 plays for credit. Leaving for no button keeps the
    // selection, so coming back to option is silent, as is the first button, selected from the
    // start.
    const Case cases[] = {
        {"onto option", {OnOption, OnOption, OnOption}, {0, 1, 0}},
        {"option, away and back", {OnOption, OnOption, Nowhere, Nowhere, OnOption, OnOption}, {0, 1, 0, 0, 0, 0}},
        {"option, then credit", {OnOption, OnOption, OnCredit, OnCredit}, {0, 1, 0, 1}},
        {"option then credit at once", {OnOption, OnCredit, OnCredit}, {0, 1, 1}},
        {"the first button", {OnFirst, OnFirst}, {0, 0}},
        {"back to the first", {OnQuit, OnFirst, OnFirst}, {0, 1, 1}},
        {"nowhere", {Nowhere, Nowhere}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SetUp();
        std::unique_ptr<MenuChoice> menu = make(false);
        // Drops the entries made while the menu was built, its load and first volume, so that the
        // counts start from the first move.
        recorder.take(&menu->menuSound);
        std::vector<int> plays;
        for (const Point& point : c.moves)
        {
            hover(*menu, point);
            plays.push_back(playsOf(&menu->menuSound));
        }
        EXPECT_EQ(plays, c.plays) << c.name;
    }
}

TEST_F(MenuChoiceDisplayTest, TheHoverSoundTakesTheSoundVolume)
{
    KEOLI_REQUIRE_DISPLAY();
    ombel::SFMLManager::getInstance()->setSoundVolume(40.f);
    std::unique_ptr<MenuChoice> menu = make(false);
    // The constructor loads the sound and gives it the volume in force at that moment.
    EXPECT_EQ(recorder.take(&menu->menuSound),
              (std::vector<std::string>{"load se_menu_mouse_on_button.ogg ok", "volume 40.00"}));
    ombel::SFMLManager::getInstance()->setSoundVolume(70.f);
    // The first hover changes the selection, the second plays the sound. The volume is read again
    // just before playing, so a change made after the menu was built is heard.
    hover(*menu, OnQuit);
    hover(*menu, OnQuit);
    EXPECT_EQ(recorder.take(&menu->menuSound), (std::vector<std::string>{"volume 70.00", "play 70.00"}));
}

/// The pause menu's roads through the state manager, from a level put aside to its resume and to a new game;
/// every menu built on the way is deleted whole (the sanitizer build checks for leaks).
TEST_F(MenuChoiceDisplayTest, ThePauseMenuKeepsTheLevelAsideAlongItsRoads)
{
    KEOLI_REQUIRE_DISPLAY();
    StateManager* states = StateManager::getInstance();
    auto* level = new MotherState();
    states->currentState = level;
    states->currentStateFlag = STATE_LEVEL1;
    // Asks for a switch and applies it at once, without a frame between. An ASSERT that fails in
    // here leaves just the lambda, and the test goes on.
    auto go = [states](int flag)
    {
        ASSERT_TRUE(states->changeState(flag)) << flag;
        states->applyPendingSwitch();
    };
    auto firstButton = [states]() { return states->currentState->elements.front()->name; };

    go(STATE_PAUSE);
    ASSERT_NE(dynamic_cast<MenuChoice*>(states->currentState), nullptr);
    // The same object is kept, not a new one, so the level can resume where it stood.
    EXPECT_EQ(states->savedState, level);
    EXPECT_EQ(firstButton(), "continue");
    go(STATE_MENU_OPTION);
    ASSERT_NE(dynamic_cast<MenuOption*>(states->currentState), nullptr);
    // The option screen replaces the first menu and a new one is built on the way back. "continue"
    // shows that the level stayed aside meanwhile.
    go(STATE_MENU_CHOICE);
    EXPECT_EQ(firstButton(), "continue");
    mapPointer();
    // The mouse is put on no button first, so the new menu keeps its starting selection and Return
    // means "continue".
    frame({moveTo(Nowhere.x, Nowhere.y)});
    frame({keyPressed(sf::Keyboard::Return)});
    EXPECT_EQ(states->currentState, level) << "Return with nothing hovered resumes";
    // Resuming hands the level back as the current state and empties the slot, so the state
    // manager does not hold it twice.
    EXPECT_EQ(states->savedState, nullptr);

    // The resumed level is put aside a second time, to be given up by the new game. From here on
    // the level pointer is no longer used.
    go(STATE_PAUSE);
    go(STATE_INTRO);
    EXPECT_EQ(states->savedState, nullptr) << "a new game drops the level";
    go(STATE_MENU_CHOICE);
    EXPECT_EQ(firstButton(), "new");
    // Quitting leaves no current state, so firstButton must not be called after this.
    go(STATE_QUIT);
    EXPECT_EQ(states->currentState, nullptr);
}

} // namespace
