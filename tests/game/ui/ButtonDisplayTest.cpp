// Button on generated pictures (needs X for the textures): the frame shown, the click sound once a press and the
// action on a release over it, through one table of pointer and left-button steps; elements sharing a release; a
// button whose picture is missing.
#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/states/MotherState.h"
#include "game/ui/Button.h"
#include "graphics/Sprite.h"
#include "support/AudioRecorder.h"
#include "support/GameStateSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

enum class Where
{
    Inside,
    /// On the left edge, halfway down.
    Border,
    Away,
};

enum class Left
{
    Idle, ///< no event: the state ages (a press becomes held, a release idle)
    Press,
    Release,
};

// One frame of input: both parts go into a single input call, and one update of the button
// follows.
struct Step
{
    Where where;
    Left left;
};

// One case: the steps fed to a fresh button of frameCount frames, then what must hold after the
// last of them. clicks and actionCalls are totals over the steps; textureTop and lastResult come
// from the end state only.
struct Row
{
    const char* name;
    int frameCount;
    std::vector<Step> steps;
    // Top of the shown texture rectangle: frame index times 20, so 40 means frame 2.
    int textureTop;
    int clicks;
    int actionCalls;
    // What the last update returned; a row without steps keeps the false the test starts from.
    bool lastResult;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name;
}

constexpr Step In{Where::Inside, Left::Idle};
constexpr Step InPress{Where::Inside, Left::Press};
constexpr Step InRelease{Where::Inside, Left::Release};
constexpr Step Out{Where::Away, Left::Idle};
constexpr Step OutPress{Where::Away, Left::Press};
constexpr Step OutRelease{Where::Away, Left::Release};

/// Frames of 20 px: frame 1 starts at 20, frame 2 at 40.
const Row Rows[] = {
    {"ShowsTheMouseOverFrameBeforeItsFirstUpdate", 3, {}, 20, 0, 0, false},
    {"HoveringIdleShowsFrameOne", 3, {Out, In}, 20, 0, 0, false},
    {"AwayShowsFrameZero", 3, {In, Out}, 0, 0, 0, false},
    {"APressKeepsTheFrame", 3, {Out, InPress}, 0, 0, 0, false},
    {"HoldingShowsFrameTwoWithOneClick", 3, {In, InPress, In, In, In}, 40, 1, 0, false},
    {"AReleaseOverItFires", 3, {In, InPress, In, InRelease}, 40, 1, 1, true},
    {"APressBegunElsewhereAndReleasedOverItFires", 3, {OutPress, Out, In, InRelease}, 40, 1, 1, true},
    {"AReleaseOnTheBorderDoesNotFire",
     3,
     {{Where::Border, Left::Press}, {Where::Border, Left::Release}},
     0,
     0,
     0,
     false},
    {"AReleaseAwayDoesNotFire", 3, {In, InPress, In, Out, OutRelease}, 0, 1, 0, false},
    {"APressAloneDoesNotClick", 3, {In, InPress}, 20, 0, 0, false},
    {"TheClickPlaysAgainAfterAnIdleMomentOverIt", 3, {In, InPress, In, InRelease, In, InPress, In}, 40, 2, 1, false},
    {"TheClickDoesNotPlayAgainWithoutAnIdleMomentOverIt",
     3,
     {In, InPress, In, Out, OutRelease, OutPress, In},
     40,
     1,
     0,
     false},
    {"AOneFrameButtonKeepsItsFirstRectangleWhileHovered", 1, {In, InPress, In, In, InRelease}, 20, 0, 1, true},
    {"AOneFrameButtonShowsItsPictureOnceAwayAndNeverChanges", 1, {Out, In, InPress, In, InRelease}, 0, 0, 1, true},
    {"TwoFramesHoverButNeverPress", 2, {Out, In, InPress, In, In}, 20, 0, 0, false},
};

/// Pictures of three, two and one 20 px frames and the click sound written, the music volume 80 and the sound volume
/// 50, the pointer mapped to world positions.
class ButtonDisplayTest : public testsupport::GameStateFixture
{
protected:
    // The recorder and the files must be in place before a test makes a button, since construction
    // already loads the sound and the picture. The two volumes differ so that a test can tell
    // which one a sound was given.
    void SetUp() override
    {
        GameStateFixture::SetUp();
        recorder.install();
        tree.writeSound("Audio/SE/menu/se_menu_mouse_click.ogg", 0.2f);
        tree.writeImage("Asset/Interface/three.png", 60, 60, sf::Color::Red);
        tree.writeImage("Asset/Interface/two.png", 60, 40, sf::Color::Blue);
        tree.writeImage("Asset/Interface/one.png", 60, 20, sf::Color::Green);
        ombel::SFMLManager::getInstance()->setMusicVolume(80.f);
        ombel::SFMLManager::getInstance()->setSoundVolume(50.f);
        mapPointer();
    }

    /// The button's corner at the window point (Corner, Corner) and the inset, for the current view.
    void mapPointer()
    {
        const kinra::Vector2<float> origin = worldOf(0, 0);
        // The 100-pixel span gives the view's scale, used to turn 5 world units into window
        // pixels: a span of 200 units gives lround(2.5) = 3, a span of 50 gives 10. The minimum of
        // 1 keeps the point off the border when the view is strongly zoomed out.
        const kinra::Vector2<float> far = worldOf(100, 100);
        // A few pixels inside the 60 x 20 button, whatever the scale of the view.
        inset = std::max(1, static_cast<int>(std::lround(5.f * 100.f / (far.x - origin.x))));
        corner = worldOf(Corner, Corner);
    }

    // Converts by injecting a pointer move and reading the mouse back, so the pointer really ends
    // up at (x, y).
    kinra::Vector2<float> worldOf(int x, int y)
    {
        input({testsupport::mouseMoved(x, y)});
        return ombel::InputManager::getInstance()->getMouse(0)->getPosition(false);
    }

    // frameCount picks the picture and must be 1 to 3, as it indexes Names directly. The picture
    // is 20 px high per frame, so each of these buttons measures 60 x 20.
    std::unique_ptr<Button> makeButton(int frameCount)
    {
        static const char* const Names[] = {"one", "two", "three"};
        const std::string name = Names[frameCount - 1];
        return std::make_unique<Button>(name, "../../../Data/Asset/Interface/" + name + ".png", corner, frameCount);
    }

    // Only feeds the input; the caller runs update afterwards. The move comes first so that the
    // press or release happens at the new position, and an Idle step still sends its move.
    void step(const Step& step)
    {
        std::vector<sf::Event> events;
        if (step.where == Where::Inside)
            events.push_back(testsupport::mouseMoved(Corner + inset, Corner + inset));
        else if (step.where == Where::Border)
            events.push_back(testsupport::mouseMoved(Corner, Corner + inset));
        else
            events.push_back(testsupport::mouseMoved(Corner + 800, Corner + 400));
        if (step.left == Left::Press)
            events.push_back(testsupport::mousePressed(sf::Mouse::Left));
        else if (step.left == Left::Release)
            events.push_back(testsupport::mouseReleased(sf::Mouse::Left));
        input(events);
    }

    // Takes the recorded lines of this button's sound, which empties them, and counts those
    // starting with "play"; load and volume lines do not count.
    int clicksOf(const Button& button)
    {
        const std::vector<std::string> trace = recorder.take(&button.clickSound);
        return static_cast<int>(std::count_if(trace.begin(), trace.end(),
                                              [](const std::string& line) { return line.rfind("play", 0) == 0; }));
    }

    static constexpr int Corner = 200;
    testsupport::DataTree tree;
    testsupport::AudioRecorder recorder;
    int inset = 5;
    kinra::Vector2<float> corner;
};

class ButtonStepsDisplayTest : public ButtonDisplayTest, public ::testing::WithParamInterface<Row>
{
};

// Each row gets a new button. Tracing AReleaseOverItFires: In shows frame 1, InPress changes
// nothing, the next In finds the button held, showing frame 2 and playing the click, and InRelease
// calls the action with frame 2 still up, giving 40, 1, 1, true.
TEST_P(ButtonStepsDisplayTest, StepsGiveFrameClicksAndAction)
{
    KEOLI_REQUIRE_DISPLAY();
    const Row& row = GetParam();
    std::unique_ptr<Button> button = makeButton(row.frameCount);
    int calls = 0;
    button->action = [&calls]()
    {
        ++calls;
        return true;
    };
    // Discards what construction recorded, so the trace holds the steps alone.
    recorder.take(&button->clickSound);
    bool result = false;
    for (const Step& s : row.steps)
    {
        step(s);
        result = button->update();
    }
    EXPECT_EQ(button->graphic->getTextureRect().top, row.textureTop);
    EXPECT_EQ(clicksOf(*button), row.clicks);
    EXPECT_EQ(calls, row.actionCalls);
    EXPECT_EQ(result, row.lastResult);
}

// Row names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ButtonStepsDisplayTest, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(ButtonDisplayTest, TakesItsSizeFromTheFramesAndTheClickVolumeFromTheMusicVolume)
{
    KEOLI_REQUIRE_DISPLAY();
    std::unique_ptr<Button> button = makeButton(3);
    EXPECT_FLOAT_EQ(button->size.x, 60.f);
    EXPECT_FLOAT_EQ(button->size.y, 20.f);
    EXPECT_TRUE(button->screenAnchored);
    EXPECT_EQ(button->graphic->getTextureRect(), sf::IntRect(0, 20, 60, 20));
    // 64 is 0.8 of the music volume 80; the play below first sets 50, the sound volume.
    EXPECT_EQ(recorder.take(&button->clickSound),
              (std::vector<std::string>{"load se_menu_mouse_click.ogg ok", "volume 64.00"}));
    // The third step is needed: the click comes once the press has aged to held.
    for (const Step& s : {In, InPress, In})
    {
        step(s);
        button->update();
    }
    EXPECT_EQ(recorder.take(&button->clickSound), (std::vector<std::string>{"volume 50.00", "play 50.00"}));
    EXPECT_EQ(button->clickSound.sound.getStatus(), sf::SoundSource::Playing);
}

TEST_F(ButtonDisplayTest, AFrameCountBelowOneCountsAsOneFrame)
{
    KEOLI_REQUIRE_DISPLAY();
    Button button("one", "../../../Data/Asset/Interface/one.png", corner, 0);
    EXPECT_FLOAT_EQ(button.size.y, 20.f);
    // A new button starts on the rectangle at 20; an update with the pointer away brings it to 0.
    step(Out);
    button.update();
    EXPECT_EQ(button.graphic->getTextureRect(), sf::IntRect(0, 0, 60, 20));
}

TEST_F(ButtonDisplayTest, AnActionReturningFalseLetsTheNextElementSeeTheRelease)
{
    KEOLI_REQUIRE_DISPLAY();
    MotherState state;
    mapPointer(); // a screen sets the view
    std::vector<std::string> fired;
    bool firstConsumes = false;
    std::unique_ptr<Button> first = makeButton(3);
    first->action = [&]()
    {
        fired.push_back("first");
        return firstConsumes;
    };
    std::unique_ptr<Button> second = makeButton(3);
    second->action = [&]()
    {
        fired.push_back("second");
        return true;
    };
    // The unique_ptrs give up their buttons here, and the order of adding is the order in which
    // they see the release.
    state.addElement(first.release());
    state.addElement(second.release());
    // Both buttons share one corner, so each release lies over both. First round: first returns
    // false and second fires too. Second round: first returns true and second is not called, hence
    // first, second, first.
    for (bool consumes : {false, true})
    {
        firstConsumes = consumes;
        for (const Step& s : {InPress, InRelease})
        {
            step(s);
            state.update();
        }
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "first"}));
}

// Without its picture a button says which file is missing, and is drawn as a frame of a menu button's size that
// still fires on a release over it.
TEST_F(ButtonDisplayTest, AButtonWithoutItsPictureIsAFrameThatStillFires)
{
    KEOLI_REQUIRE_DISPLAY();
    // Capture starts before the constructor, which writes the message.
    testing::internal::CaptureStderr();
    Button button("new", "../../../Data/Asset/Menu/new.png", corner, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to load picture ../../../Data/Asset/Menu/new.png: missing\n");
    EXPECT_TRUE(button.isPlaceholder());
    EXPECT_FLOAT_EQ(button.size.x, Button::PlaceholderWidth);
    EXPECT_FLOAT_EQ(button.size.y, Button::PlaceholderHeight);

    int calls = 0;
    button.action = [&calls]()
    {
        ++calls;
        return true;
    };
    // No idle step between press and release: firing does not need the button to have been seen
    // held.
    for (const Step& s : {In, InPress, InRelease})
    {
        step(s);
        button.update();
    }
    EXPECT_EQ(calls, 1);

    const testsupport::DrawnFrame drawn([&] { button.draw(); });
    ASSERT_TRUE(drawn.isValid());
    const sf::Color border = drawn.at(corner.x + 1.f, corner.y + Button::PlaceholderHeight / 2.f);
    EXPECT_GT(border.r, 100) << "the frame's border is drawn";
    const sf::Color beside = drawn.at(corner.x + Button::PlaceholderWidth + 4.f, corner.y + 4.f);
    EXPECT_EQ(beside, sf::Color::Black) << "nothing beyond it";
}

} // namespace
