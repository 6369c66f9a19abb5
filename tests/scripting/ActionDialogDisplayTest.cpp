/*
 * Runs dialogue actions from script text to what is shown on screen. A script is parsed into a
 * cutscene whose dialogues find or share a text box under the layer's root sheet; starting the
 * cutscene shows the first one, and later updates move on when the advance input is pressed. Input
 * passes through frame() before the cutscene is updated, so a press has to be fed in that order.
 * The advance inputs, the language and the layer are global and are reset after each test.
 */
#include "scripting/ActionDialog.h"

#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Shortcut.h"
#include "gui/Button.h"
#include "gui/GUISheet.h"
#include "gui/GuiLayer.h"
#include "gui/TextElement.h"
#include "gui/Textbox.h"
#include "scripting/Cutscene.h"
#include "scripting/TextManager.h"
#include "support/InputTestSupport.h"
#include "support/ScriptTestSupport.h"
#include "support/display/RequireDisplay.h"
#include "tests/scripting/support/CutsceneFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{

/// Dialogue actions under the GUI layer's root sheet, advanced by Space bound to action 1; a translated line
/// "lines" 4 in English from generated XML files.
class ActionDialogDisplayTest : public testsupport::InputFixture
{
protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        // The base set-up comes first, since the devices and the shortcut below are added to what
        // it prepares.
        testsupport::InputFixture::SetUp();
        testsupport::registerCutscene();
        ombel::InputManager::getInstance()->initDevices();
        ombel::InputManager::getInstance()->addShortcut(1, ombel::Shortcut::Keyboard, 0, sf::Keyboard::Space);
        // Refers to the shortcut by its action number, 1, not by the key.
        ombel::ActionDialog::addAdvanceInput(1);
        const std::string folder = scripts.path("");
        scripts.write("lines.xml", "<texts><group id=\"4\"><t id=\"en\" text=\"Translated\"/></group></texts>");
        scripts.write("languages.xml", "<languages><l id=\"en\" name=\"English\"/></languages><traductions>"
                                       "<c name=\"cutscene_lines\" file=\"" +
                                           folder + "lines.xml\"/></traductions>");
        ombel::TextManager& texts = ombel::TextManager::getInstance();
        // Both files must already be written: the language list names the file that holds the
        // lines.
        ASSERT_TRUE(texts.loadLanguages("languages.xml", folder));
        texts.setLanguage("en");
    }

    // Clears the static language and advance inputs, which would otherwise leak into the next
    // test, and destroys the layer before the base fixture takes down what lies beneath it.
    void TearDown() override
    {
        ombel::TextManager::getInstance().setLanguage("");
        ombel::ActionDialog::clearAdvanceInputs();
        ombel::GuiLayer::destroyInstance();
        testsupport::InputFixture::TearDown();
    }

    // Wraps the body in a Cutscene block. The body must end with a line break, because the closing
    // brace follows it directly.
    std::unique_ptr<ombel::Cutscene> load(const std::string& body)
    {
        return testsupport::loadCutscene(scripts, "Cutscene\n{\n" + body + "}\n");
    }

    static ombel::ActionDialog& dialog(ombel::Cutscene& cutscene, std::size_t index)
    {
        // A cast to a reference throws std::bad_cast for another kind of action, so a wrong index
        // fails loudly.
        return dynamic_cast<ombel::ActionDialog&>(*cutscene.getAction(index));
    }

    testsupport::ScriptFixture scripts;
};

} // namespace

TEST_F(ActionDialogDisplayTest, DialoguesShareTheDefaultBoxAndWaitForTheAdvanceInput)
{
    // Each dialogue takes its text another way: a literal followed by a comment, a translation
    // that wins over the literal beside it, and an index of -1, which falls back to the literal.
    std::unique_ptr<ombel::Cutscene> cutscene =
        load("ActionDialog\n{\ntext \"Hello there\" // said twice\niconImageName \"face.png\"\n}\n"
             "ActionDialog\n{\ntranslation cutscene_lines 4\ntext \"unused\"\n}\n"
             "ActionDialog\n{\ntranslation cutscene_lines -1\ntext \"Literal\"\n}\n");
    ASSERT_NE(cutscene, nullptr);
    ASSERT_EQ(cutscene->getActionCount(), 3u);
    ombel::Textbox* box = dialog(*cutscene, 0).getTextbox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getName(), "cutscene_textbox");
    EXPECT_EQ(dialog(*cutscene, 1).getTextbox(), box);
    EXPECT_EQ(ombel::GuiLayer::getInstance()->getRoot()->findChild("cutscene_textbox"), box);
    // Loading creates the shared box but keeps it hidden until a dialogue starts.
    EXPECT_FALSE(box->isVisible());
    ASSERT_NE(box->getTextElement(), nullptr);
    ASSERT_NE(box->getIcon(), nullptr);

    const char* const expected[] = {"Hello there", "Translated", "Literal"};
    // Only the first dialogue names an icon. The icon widget stays in the shared box, so the later
    // dialogues have to hide it.
    const bool iconShown[] = {true, false, false};
    cutscene->start();
    for (int line = 0; line < 3; ++line)
    {
        SCOPED_TRACE(line);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->getTextElement()->getText(), expected[line]);
        EXPECT_EQ(box->getIcon()->isVisible(), iconShown[line]);
        // A frame without events and two updates: time alone must not move the dialogue on.
        frame();
        cutscene->update(0.025f);
        cutscene->update(0.025f);
        EXPECT_EQ(cutscene->getCurrentIndex(), static_cast<std::size_t>(line)) << "no press, no advance";
        // The press is seen once (state 1); the key is then held.
        frame({testsupport::keyPressed(sf::Keyboard::Space)});
        cutscene->update(0.025f);
        // Without the release, Space would count as held in the next round, and its press would
        // not be a new one.
        frame({testsupport::keyReleased(sf::Keyboard::Space)});
    }
    EXPECT_TRUE(cutscene->isFinished());
    EXPECT_FALSE(box->isVisible());
}

TEST_F(ActionDialogDisplayTest, ACustomBoxIsUsedWhenItIsATextbox)
{
    auto* custom = new ombel::Textbox("speech", 0, kinra::Vector2<float>(0.5f, 0.5f), kinra::Vector2<float>(),
                                      kinra::Vector2<float>(), kinra::Vector2<float>());
    ASSERT_TRUE(ombel::GuiLayer::getInstance()->getRoot()->addChild(custom));
    // The box needs a text element of its own, since a text set without one is dropped.
    custom->createTextElement(kinra::Vector2<float>(1.f, 1.f), kinra::Vector2<float>());
    std::unique_ptr<ombel::Cutscene> cutscene = load("ActionDialog\n{\ncustomTextbox speech\ntext \"Aside\"\n}\n"
                                                     "ActionDialog\n{\ncustomTextbox nowhere\ntext \"Default\"\n}\n");
    ASSERT_NE(cutscene, nullptr);
    cutscene->start();
    EXPECT_EQ(dialog(*cutscene, 0).getTextbox(), custom);
    EXPECT_TRUE(custom->isVisible());
    EXPECT_EQ(custom->getTextElement()->getText(), "Aside");
    frame({testsupport::keyPressed(sf::Keyboard::Space)});
    // One update both hides the custom box and starts the second dialogue, whose unknown box name
    // leads to the default box.
    cutscene->update(0.025f);
    EXPECT_FALSE(custom->isVisible());
    EXPECT_EQ(dialog(*cutscene, 1).getTextbox()->getName(), "cutscene_textbox");
}

TEST_F(ActionDialogDisplayTest, WithoutAdvanceInputADialogueFinishesAtItsFirstUpdate)
{
    // Undoes the binding made in SetUp. A dialogue that nothing can advance must end by itself
    // with a message, or the cutscene would wait for ever.
    ombel::ActionDialog::clearAdvanceInputs();
    std::unique_ptr<ombel::Cutscene> cutscene = load("ActionDialog\n{\ntext \"Stuck\"\n}\n");
    ASSERT_NE(cutscene, nullptr);
    cutscene->start();
    cutscene->update(0.025f);
    EXPECT_TRUE(cutscene->isFinished());
    EXPECT_NE(testsupport::ScriptFixture::messages().find("no advance input"), std::string::npos);
}

TEST_F(ActionDialogDisplayTest, ADialogueWrittenAndReadBackIsEqual)
{
    std::unique_ptr<ombel::Cutscene> first =
        load("ActionDialog\n{\ntext \"Hi\"\niconImageName \"face.png\"\ntranslation cutscene_lines 4\n"
             "customTextbox speech\nTextBox\n}\n");
    ASSERT_NE(first, nullptr);
    std::ostringstream once;
    first->print(once);
    // The printed text goes back in as a body, and load puts a new Cutscene block around it.
    std::unique_ptr<ombel::Cutscene> second = load(once.str());
    ASSERT_NE(second, nullptr);
    std::ostringstream twice;
    second->print(twice);
    // Compares two printed forms, so the spacing of the handwritten script does not matter.
    EXPECT_EQ(twice.str(), once.str());
    // Two outputs that both lacked a field would still be equal, so the fields are also looked for
    // one by one.
    for (const char* line : {"\ttext \"Hi\"\n", "\ticonImageName \"face.png\"\n", "\ttranslation cutscene_lines 4\n",
                             "\tcustomTextbox speech\n"})
        EXPECT_NE(once.str().find(line), std::string::npos) << line;
}

TEST_F(ActionDialogDisplayTest, ATranslationIndexThatIsNotANumberDoesNotStallTheReader)
{
    // Reading "abc" as a number fails, and a reader that kept that failed state would get no
    // further. The text after it and the whole second block must still be read.
    std::unique_ptr<ombel::Cutscene> cutscene =
        load("ActionDialog\n{\ntranslation cutscene_lines abc\ntext \"Kept\"\n}\nActionDialog\n{\ntext \"Next\"\n}\n");
    ASSERT_NE(cutscene, nullptr);
    ASSERT_EQ(cutscene->getActionCount(), 2u);
    EXPECT_EQ(dialog(*cutscene, 0).getText(), "Kept");
    EXPECT_EQ(dialog(*cutscene, 1).getText(), "Next");
}
