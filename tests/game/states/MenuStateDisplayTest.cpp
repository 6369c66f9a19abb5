// MenuOption, MenuControl, MenuLanguage and MenuSound with their MenuState parts (shared draw, hover following) on
// written pictures, and the menus the state registry builds: which button asks for which screen, the language choice,
// the volume steps with their numbers and selectors, the volume rows' line with the generated pictures' sizes.
#include "Core/SFMLManager.h"
#include "datagen/AssetTable.h"
#include "datagen/PictureProducer.h"
#include "game/common/ProgramState.h"
#include "game/states/IngameState.h"
#include "game/states/MenuChoice.h"
#include "game/states/MenuControl.h"
#include "game/states/MenuIntro.h"
#include "game/states/MenuLanguage.h"
#include "game/states/MenuOption.h"
#include "game/states/MenuSound.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "game/ui/Button.h"
#include "support/GeneratedPictures.h"
#include "support/Ink.h"
#include "support/MenuSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{

using testsupport::keyPressed;

class MenuSettingsDisplayTest : public testsupport::MenuFixture
{
protected:
    template <typename Menu>
    std::unique_ptr<Menu> make()
    {
        auto menu = std::make_unique<Menu>();
        mapPointer();
        return menu;
    }

    /// Clicks at each point in turn; the switch each click asked for.
    std::vector<int> switchesOfClicks(MotherState& menu, const std::vector<std::pair<float, float>>& points)
    {
        // The switch is taken after each click, so every entry belongs to the click at the same
        // index. A 0 means that the click asked for nothing, which also shows that no request from
        // an earlier click was left behind.
        std::vector<int> flags;
        for (const auto& point : points)
        {
            click(menu, point.first, point.second);
            flags.push_back(takeSwitch());
        }
        return flags;
    }
};

TEST_F(MenuSettingsDisplayTest, TheRegistryBuildsEachMenuAndEveryOtherScreen)
{
    KEOLI_REQUIRE_DISPLAY();
    // Two flags share one class here: the title menu and the pause menu are both a MenuChoice, so
    // the class alone does not tell which of them is current.
    const std::pair<int, std::type_index> cases[] = {
        {STATE_MENU_INTRO, typeid(MenuIntro)},       {STATE_MENU_CHOICE, typeid(MenuChoice)},
        {STATE_PAUSE, typeid(MenuChoice)},           {STATE_MENU_OPTION, typeid(MenuOption)},
        {STATE_MENU_CONTROL, typeid(MenuControl)},   {STATE_MENU_SOUND, typeid(MenuSound)},
        {STATE_MENU_LANGUAGE, typeid(MenuLanguage)},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<MotherState> state = StateRegistry::getInstance()->make(c.first);
        // Must come before the typeid below, which throws std::bad_typeid on a null pointer it has
        // to dereference.
        ASSERT_NE(state, nullptr) << c.first;
        // Applied to the object and not to the pointer, typeid gives the class that was really
        // built, because MotherState has virtual methods.
        EXPECT_EQ(std::type_index(typeid(*state)), c.second) << c.first;
    }
    // Every other screen too (the cinematics need the display); only levels and the loading screen are played.
    StateRegistry::destroyInstance();
    // Each state flag is a single bit, so shifting left by one walks from one state to the next. A
    // bit in this range for which the registry builds nothing stops the test at the assertion
    // below.
    for (int flag = STATE_MENU_CHOICE; flag <= STATE_LOADING; flag <<= 1)
    {
        std::unique_ptr<MotherState> state = StateRegistry::getInstance()->make(flag);
        ASSERT_NE(state, nullptr) << flag;
        // The cast gives null for a screen that is not an IngameState or derived from it. The
        // comparison below works both ways: a level without that base fails, and so does a menu
        // that has it.
        const bool ingame = dynamic_cast<IngameState*>(state.get()) != nullptr;
        EXPECT_EQ(ingame, isLevelFlag(flag) || flag == STATE_LOADING) << flag;
    }
}

TEST_F(MenuSettingsDisplayTest, TheOptionsMenuAnswersOnlyClicksOnItsButtons)
{
    KEOLI_REQUIRE_DISPLAY();
    std::unique_ptr<MenuOption> menu = make<MenuOption>();
    // The first four points hit one button each, from top to bottom, and the last hits none. Their
    // order matches the selection numbers 0 to 3 used further down.
    EXPECT_EQ(switchesOfClicks(*menu, {{600.f, 300.f}, {600.f, 400.f}, {600.f, 500.f}, {600.f, 600.f}, {100.f, 100.f}}),
              (std::vector<int>{STATE_MENU_CONTROL, STATE_MENU_SOUND, STATE_MENU_LANGUAGE, STATE_MENU_CHOICE, 0}));

    // The pointer rests on the second button while Return is pressed, so a menu that acted on its
    // selection or on the hovered button would ask for a switch here.
    step(*menu, {moveTo(600.f, 400.f)});
    step(*menu, {keyPressed(sf::Keyboard::Return)});
    EXPECT_EQ(takeSwitch(), 0) << "Return does nothing";
    EXPECT_EQ(menu->selection, 0) << "the update does not follow the mouse";
    // Following the mouse is a separate call: until it is made, the selection stays 0 even with
    // the pointer over button 1.
    menu->updateSelection();
    EXPECT_EQ(menu->selection, 1);
    step(*menu, {moveTo(600.f, 600.f)});
    menu->updateSelection();
    EXPECT_EQ(menu->selection, 3);
    // The previous selection is kept when a new one is made: going from button 1 to button 3
    // leaves 1 here.
    EXPECT_EQ(menu->lastSelection, 1);
}

TEST_F(MenuSettingsDisplayTest, TheControlsScreenAnswersOnlyItsReturnButton)
{
    KEOLI_REQUIRE_DISPLAY();
    std::unique_ptr<MenuControl> menu = make<MenuControl>();
    EXPECT_EQ(menu->returnButton->position, kinra::Vector2<float>(462.f, 543.f));
    // The last point lies 50 px below the top of the return button (593 - 543) and 138 px right of
    // its left edge (600 - 462). The four points before it miss the button, two of them at places
    // where the options menu has buttons.
    EXPECT_EQ(
        switchesOfClicks(*menu, {{600.f, 300.f}, {600.f, 400.f}, {100.f, 100.f}, {1000.f, 650.f}, {600.f, 593.f}}),
        (std::vector<int>{0, 0, 0, 0, STATE_MENU_OPTION}));
    step(*menu, {keyPressed(sf::Keyboard::Return)});
    step(*menu, {keyPressed(sf::Keyboard::Escape)});
    // Checked once after both keys: a request made by either of them would still be waiting here.
    EXPECT_EQ(takeSwitch(), 0);

    const testsupport::DrawnFrame drawn([&]() { menu->draw(); });
    ASSERT_TRUE(drawn.isValid());
    EXPECT_EQ(drawn.at(100.f, 100.f), testsupport::menuColour("fondControl.png"));
    EXPECT_EQ(drawn.at(470.f, 550.f), testsupport::menuColour("return.png"));
}

TEST_F(MenuSettingsDisplayTest, TheLanguageChoiceStaysWithTheStateManagerAcrossTheOptionsMenu)
{
    KEOLI_REQUIRE_DISPLAY();
    StateManager* states = StateManager::getInstance();
    // The screen is put in place by hand instead of through a switch, so the flag has to be set
    // with it. The test does not delete the screen, which belongs to the manager from here on.
    states->currentState = new MenuLanguage();
    states->currentStateFlag = STATE_MENU_LANGUAGE;
    mapPointer();
    // Unlike click, which works on one menu object, these are whole frames of the program, so a
    // requested switch is really carried out and currentState changes. Press and release go into
    // separate frames, because the buttons act on a press that is followed by a release.
    auto clickFrames = [this](float x, float y)
    {
        frame({moveTo(x, y), testsupport::mousePressed(sf::Mouse::Left)});
        frame({testsupport::mouseReleased(sf::Mouse::Left)});
    };
    clickFrames(600.f, 400.f);
    EXPECT_EQ(states->language, 1);
    clickFrames(600.f, 500.f);
    EXPECT_EQ(states->language, 2);
    EXPECT_EQ(states->currentStateFlag, STATE_MENU_LANGUAGE) << "a language button stays on the screen";

    // The fourth button leaves for the options menu, whose third button opens the language screen
    // again. That screen is a new object, so the choice 2 can have survived only in the state
    // manager.
    clickFrames(600.f, 600.f);
    ASSERT_NE(dynamic_cast<MenuOption*>(states->currentState), nullptr);
    clickFrames(600.f, 500.f);
    ASSERT_NE(dynamic_cast<MenuLanguage*>(states->currentState), nullptr);
    EXPECT_EQ(states->language, 2);
    // Choosing the first language after the third shows that 0 is set by its button and is not
    // merely the value the test began with.
    clickFrames(600.f, 300.f);
    EXPECT_EQ(states->language, 0);
}

struct VolumeCase
{
    // Also used as the test's name, for which GoogleTest accepts letters, digits and underscores
    // only, and which must be unique within the table.
    const char* name;
    bool music;
    float start;
    /// Button clicked: "Music+", "Music-", "Sound+" or "Sound-".
    const char* button;
    int clicks;
    float expected;
};

// GoogleTest prints a parameter through this operator when a test fails. Without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const VolumeCase& c)
{
    return out << c.name;
}

// A step is 10 and is refused as a whole when it would leave 0 to 100; it is not cut to fit. From
// 95 a step up would give 105, so the volume stays at 95, while from 90 it reaches exactly 100. In
// the same way 5 stays 5 on the way down. Ten steps take 100 to 0 and an eleventh changes nothing.
const VolumeCase VolumeCases[] = {
    {"MusicUpAtTheTopIsRefused", true, 100.f, "Music+", 1, 100.f},
    {"TenMusicDownReachZero", true, 100.f, "Music-", 10, 0.f},
    {"AnEleventhMusicDownIsRefused", true, 100.f, "Music-", 11, 0.f},
    {"MusicUpFromNinetyFiveIsRefused", true, 95.f, "Music+", 1, 95.f},
    {"MusicDownFromNinetyFive", true, 95.f, "Music-", 1, 85.f},
    {"MusicUpFromNinety", true, 90.f, "Music+", 1, 100.f},
    {"SoundUpAtTheTopIsRefused", false, 100.f, "Sound+", 1, 100.f},
    {"TenSoundDownReachZero", false, 100.f, "Sound-", 10, 0.f},
    {"SoundDownFromFiveIsRefused", false, 5.f, "Sound-", 1, 5.f},
    {"SoundUpFromZero", false, 0.f, "Sound+", 3, 30.f},
};

// TEST_P needs a fixture that is both a test and a source of parameters. The table is tied to a
// class of its own so that the plain tests of the base fixture are not run with it.
class MenuSoundVolumeDisplayTest : public MenuSettingsDisplayTest, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(MenuSoundVolumeDisplayTest, StepsTheVolumeWithinItsLimits)
{
    KEOLI_REQUIRE_DISPLAY();
    const VolumeCase& c = GetParam();
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    // The volume that is not under test is set to 50, a value from which a step in either
    // direction is allowed, so a button wired to the wrong volume would show up below.
    window->setMusicVolume(c.music ? c.start : 50.f);
    window->setSoundVolume(c.music ? 50.f : c.start);
    std::unique_ptr<MenuSound> menu = make<MenuSound>();
    const Button* button = nullptr;
    // The button is found by its name, so the test does not depend on the order of the elements.
    // The static_cast is not checked at run time: the four names in the table must belong to real
    // Button objects.
    for (const Gui_Element* element : menu->elements)
        if (element->name == c.button)
            button = static_cast<const Button*>(element);
    ASSERT_NE(button, nullptr);
    // The clicks are aimed 20 px inside the button's own corner, so they still hit it if the
    // layout moves.
    for (int i = 0; i < c.clicks; ++i)
        click(*menu, button->position.x + 20.f, button->position.y + 20.f);
    EXPECT_EQ(takeSwitch(), 0);

    const float volume = c.music ? window->getMusicVolume() : window->getSoundVolume();
    EXPECT_FLOAT_EQ(volume, c.expected);
    EXPECT_FLOAT_EQ(c.music ? window->getSoundVolume() : window->getMusicVolume(), 50.f) << "the other volume";
    // One more frame without input. An update writes the number before it handles the click, so
    // right after the last click the text still shows the volume before it.
    step(*menu);
    const ombel::Text& number = c.music ? menu->musicValue : menu->soundValue;
    const ombel::Sprite& selector = c.music ? menu->musicSelector : menu->soundSelector;
    EXPECT_EQ(number.getStdString(), std::to_string(static_cast<int>(c.expected)));
    // The selector moves 2.75 px per unit of volume from x = 512. For 85 this gives 85 * 2.75 +
    // 512 = 745.75, for 30 it gives 594.5.
    EXPECT_FLOAT_EQ(selector.getPosition(1).x, c.expected * 2.75f + 512.f);
    EXPECT_FLOAT_EQ(selector.getPosition(1).y, c.music ? 447.f : 497.f);
}

// The case name becomes the end of the test's name in place of an index, as in
// StepsTheVolumeWithinItsLimits/SoundUpFromZero, so a row can be picked with a filter and stays
// the same when rows are added.
INSTANTIATE_TEST_SUITE_P(Table, MenuSoundVolumeDisplayTest, ::testing::ValuesIn(VolumeCases),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

TEST_F(MenuSettingsDisplayTest, TheSelectorSpansTheSliderAndTheNumberFollowsOneFrameLater)
{
    KEOLI_REQUIRE_DISPLAY();
    // The two ends are 275 px apart, which is where the 2.75 px per unit of volume comes from. The
    // method is static, so no menu is needed yet.
    EXPECT_FLOAT_EQ(MenuSound::selectorX(0.f), 512.f);
    EXPECT_FLOAT_EQ(MenuSound::selectorX(100.f), 787.f);

    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setMusicVolume(100.f);
    std::unique_ptr<MenuSound> menu = make<MenuSound>();
    EXPECT_EQ(menu->musicValue.getStdString(), "100");
    click(*menu, 470.f, 465.f);
    EXPECT_FLOAT_EQ(window->getMusicVolume(), 90.f);
    EXPECT_EQ(menu->musicValue.getStdString(), "100") << "the click came after the number";
    // An empty frame, so that the mouse release of the click above is not seen again by the update
    // at the end of the test.
    input();
    // Only draw is called here. It places the selector from the current volume, 90 * 2.75 + 512 =
    // 759.5, but does not touch the text, which changes in update.
    menu->draw();
    EXPECT_FLOAT_EQ(menu->musicSelector.getPosition(1).x, 90.f * 2.75f + 512.f);
    EXPECT_EQ(menu->musicValue.getStdString(), "100") << "drawn one frame behind the selector";
    menu->update();
    EXPECT_EQ(menu->musicValue.getStdString(), "90");
}

TEST_F(MenuSettingsDisplayTest, TheSoundScreenDrawsSlidersSelectorsAndButtons)
{
    KEOLI_REQUIRE_DISPLAY();
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    // The volumes stand at opposite ends, so the two selectors are 275 px apart and the sample
    // points at x = 700 find the bare slider in both rows.
    window->setMusicVolume(100.f);
    window->setSoundVolume(0.f);
    std::unique_ptr<MenuSound> menu = make<MenuSound>();
    EXPECT_EQ(menu->musicLabel.getStdString(), "Volume Musique");
    EXPECT_EQ(menu->soundLabel.getStdString(), "Volume Son");
    EXPECT_EQ(menu->musicLabel.getCharacterSize(), 20u);
    EXPECT_EQ(menu->soundValue.getFillColor(), sf::Color::White);
    EXPECT_EQ(menu->soundValue.getPosition(1), kinra::Vector2<float>(880.f, 485.f));

    // The menu is drawn without any update, so the texts come from the constructor and the
    // selectors from draw.
    const testsupport::DrawnFrame drawn([&]() { menu->draw(); });
    ASSERT_TRUE(drawn.isValid());
    using testsupport::menuColour;
    EXPECT_EQ(drawn.at(100.f, 100.f), menuColour("background.png"));
    EXPECT_EQ(drawn.at(700.f, 450.f), menuColour("gslider.png"));
    EXPECT_EQ(drawn.at(700.f, 500.f), menuColour("gslider.png"));
    EXPECT_EQ(drawn.at(787.f, 447.f), menuColour("selector.png")) << "music 100";
    EXPECT_EQ(drawn.at(512.f, 497.f), menuColour("selector.png")) << "sound 0";
    EXPECT_EQ(drawn.at(840.f, 455.f), menuColour("sword+.png"));
    EXPECT_EQ(drawn.at(470.f, 515.f), menuColour("sword-.png"));
    EXPECT_EQ(drawn.at(600.f, 560.f), menuColour("return.png"));
}

/// The first whole run of rows of column x drawn in colour between top and bottom (exclusive): a run cut by either
/// end, which may go on beyond it, is passed over.
std::optional<std::pair<int, int>> drawnRun(const testsupport::DrawnFrame& drawn, float x, int top, int bottom,
                                            sf::Color colour)
{
    // -1 means that no run is open. As the test for a found run is first > top, top must not be
    // below -1, or this marker itself would count as the start of a run.
    int first = -1;
    for (int y = top; y < bottom; ++y)
    {
        // The half pixel samples the middle of the row, away from the border where rounding could
        // pick the row above.
        const bool coloured = drawn.at(x, static_cast<float>(y) + 0.5f) == colour;
        if (coloured && first < 0)
            first = y;
        // A run that begins exactly at top may have started earlier, so it does not count and is
        // dropped by the reset below. With top = 475, rows 475 to 480 are passed over, while rows
        // 485 to 499 give the pair (485, 500).
        if (!coloured && first > top)
            return std::make_pair(first, y);
        if (!coloured)
            first = -1;
    }
    // Also reached when a run is still open at bottom, because its real end is not known.
    return std::nullopt;
}

TEST_F(MenuSettingsDisplayTest, EachVolumeRowLiesOnTheLineOfItsTexts)
{
    KEOLI_REQUIRE_DISPLAY();
    // Every element's middle lies this near its row's line: the middle of its number's glyphs.
    constexpr float Tolerance = 2.f;
    // The pictures at their generated sizes, each in its fixture colour.
    struct Picture
    {
        const char* name;
        const char* file;
    };
    const Picture pictures[] = {{"Music+", "sword+.png"},
                                {"Music-", "sword-.png"},
                                {"img_Selector", "selector.png"},
                                {"img_Slider", "gslider.png"}};
    // Replaces the fixture's pictures by ones of the generated size. This has to happen before the
    // menu is built, or the heights compared below would be those of the fixture's pictures.
    for (const Picture& picture : pictures)
    {
        const datagen::AssetRow* row = testsupport::generatedRow(picture.name);
        ASSERT_NE(row, nullptr) << picture.name;
        tree.writeImage(std::string("Asset/Menu/") + picture.file, static_cast<unsigned>(row->width),
                        static_cast<unsigned>(row->height), testsupport::menuColour(picture.file));
    }
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setMusicVolume(100.f);
    window->setSoundVolume(0.f);
    std::unique_ptr<MenuSound> menu = make<MenuSound>();
    const testsupport::DrawnFrame drawn([&]() { menu->draw(); });
    ASSERT_TRUE(drawn.isValid());

    // The bounds enclose the glyphs as drawn, while the text's position lies above them, so the
    // middle of the visible text has to be taken from the bounds: top 490 and height 14 give 497.
    const auto textMiddle = [](const ombel::Text& text)
    {
        const sf::FloatRect glyphs = text.getGlobalBounds();
        return glyphs.top + glyphs.height / 2.f;
    };
    // Holds references into the menu, so the rows are valid only as long as the menu lives.
    struct Row
    {
        const char* name;
        const ombel::Text& label;
        const ombel::Text& number;
        const Button& minus;
        const Button& plus;
        const ombel::Sprite& selector;
    };
    const Row rows[] = {
        {"music", menu->musicLabel, menu->musicValue, *menu->musicDownButton, *menu->musicUpButton,
         menu->musicSelector},
        {"sound", menu->soundLabel, menu->soundValue, *menu->soundDownButton, *menu->soundUpButton,
         menu->soundSelector},
    };
    for (const Row& row : rows)
    {
        const float line = textMiddle(row.number);
        // The search window below hangs on the text's position, not on its glyph line, so it moves
        // with the row if the layout changes.
        const int top = static_cast<int>(row.number.getPosition(1).y);
        struct Element
        {
            const char* what;
            const char* picture;
            float x;
        };
        // Each picture's drawn rows in its column, from its texts' top 10 px up to 52 px down.
        const Element elements[] = {
            {"minus", "Music-", row.minus.position.x + row.minus.size.x / 2.f},
            {"plus", "Music+", row.plus.position.x + row.plus.size.x / 2.f},
            {"selector", "img_Selector", row.selector.getPosition(1).x},
            {"slider", "img_Slider", menu->sliderSprite.getPosition(1).x},
        };
        // Adds the row's name to every failure in this pass, as the element names are the same for
        // both rows.
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(textMiddle(row.label), line, Tolerance) << "label";
        for (const Element& element : elements)
        {
            // Dereferenced without a check: these four names are the ones asserted to be in the
            // table when the pictures were written.
            const datagen::AssetRow& generated = *testsupport::generatedRow(element.picture);
            // The picture on the screen is one flat colour and shows only where its rectangle
            // lies. Where the visible part sits within that rectangle is read from the generated
            // picture itself.
            const testsupport::Ink ink = testsupport::Ink::of(datagen::PictureProducer::picture(generated));
            const std::optional<std::pair<int, int>> run =
                drawnRun(drawn, element.x, top - 10, top + 52,
                         testsupport::menuColour(datagen::AssetTable::fileName(generated.path)));
            ASSERT_TRUE(run.has_value()) << element.what;
            // A run of another height would mean that something else covers part of the column or
            // that the picture is scaled. In both cases the ink's rows could not be added to the
            // run's first row.
            ASSERT_EQ(run->second - run->first, generated.height) << element.what;
            // The ink's bottom row is inclusive, hence the 1. Ink in rows 10 to 29 has its middle
            // at (10 + 29 + 1) / 2 = 20, so a picture drawn from row 480 has it at 500.
            const float middle = static_cast<float>(run->first) + static_cast<float>(ink.top + ink.bottom + 1) / 2.f;
            EXPECT_NEAR(middle, line, Tolerance) << element.what << ": drawn at rows " << run->first << ".."
                                                 << run->second << ", its ink " << ink.top << ".." << ink.bottom;
        }
    }
}

} // namespace
