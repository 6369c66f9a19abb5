/*
 * Checks how a text box manages its two optional parts, a text element and an icon, which are
 * ordinary children found under fixed names. The create calls replace an earlier part of the same
 * kind, and the setters pass text and colour on to the text element, so they have an effect only
 * once it exists. The box also remembers each part by pointer, and that pointer must become null
 * whichever way the part is removed.
 */
#include "gui/Textbox.h"

#include "graphics/Text.h"
#include "gui/Button.h"
#include "gui/GUISheet.h"
#include "gui/TextElement.h"
#include "support/WidgetTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using kinra::Vector2;
using ombel::Textbox;
using testsupport::expectVector;

class TextboxDisplayTest : public testsupport::SheetFixture
{
protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        makeSheet(sf::Vector2u(1280, 720), sf::Vector2u(), Vector2<int>(1280, 720));
        box = new Textbox("box", 0, Vector2<float>(0.5f, 0.5f), Vector2<float>(), Vector2<float>(), Vector2<float>());
        ASSERT_TRUE(sheet->addChild(box));
    }

    Textbox* box = nullptr;
};

TEST_F(TextboxDisplayTest, EachCreateReplacesThePartOfItsKind)
{
    box->createTextElement(Vector2<float>(0.5f, 0.5f), Vector2<float>(0.f, 0.f));
    box->createTextElement(Vector2<float>(0.8f, 0.4f), Vector2<float>(0.1f, 0.2f));
    box->createIcon("", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.9f, 0.f));
    box->createIcon("unknown image", Vector2<float>(0.2f, 0.2f), Vector2<float>(0.8f, 0.f));
    // Four create calls leave two children, so each second call took the place of the first.
    ASSERT_EQ(box->getChildCount(), 2);
    ombel::TextElement* text = box->getTextElement();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(box->findChild("box/text"), text);
    expectVector(text->getSize(), 0.8f, 0.4f, "the second geometry");
    expectVector(text->getPosition(), 0.1f, 0.2f, "the second geometry");
    EXPECT_EQ(text->getLayer(), 1);
    ombel::Button* icon = box->getIcon();
    ASSERT_NE(icon, nullptr);
    // The escaped character is a single backslash, whereas the text element's name uses a forward
    // slash.
    EXPECT_EQ(box->findChild("box\\Icon"), icon);
    // The largest 32-bit signed value, so no sibling can have a higher layer.
    EXPECT_EQ(icon->getLayer(), 2147483647);
    // An image that is not found still gives an icon, only without a background.
    EXPECT_EQ(icon->getBackgroundSprite(), nullptr);
    // Drawing order follows the keys, not the layers.
    EXPECT_LT(text->getIndex(), icon->getIndex());
}

TEST_F(TextboxDisplayTest, TextBeforeTheTextElementIsDroppedAndAfterItIsLaidOut)
{
    box->setText("too early");
    box->setTextColor(ombel::Color(255, 0, 0, 255));
    box->createTextElement(Vector2<float>(1.f, 1.f), Vector2<float>());
    EXPECT_EQ(box->getTextElement()->getText(), "");
    box->setText("hello");
    // Set again because the first colour was dropped along with the early text.
    box->setTextColor(ombel::Color(255, 0, 0, 255));
    EXPECT_EQ(box->getTextElement()->getText(), "hello");
    ASSERT_EQ(box->getTextElement()->getLines().size(), 1u);
    EXPECT_EQ(box->getTextElement()->getColor().toInteger(), sf::Color::Red.toInteger());
}

TEST_F(TextboxDisplayTest, EachPartCanBeRemovedAndIsForgottenHoweverItGoes)
{
    box->createTextElement(Vector2<float>(1.f, 1.f), Vector2<float>());
    box->createIcon("", Vector2<float>(0.1f, 0.1f), Vector2<float>());
    ASSERT_TRUE(box->addChild(new testsupport::Leaf("other")));
    box->removeTextElement();
    EXPECT_EQ(box->getTextElement(), nullptr);
    EXPECT_EQ(box->findChild("box/text"), nullptr);
    // Removing twice must do nothing the second time.
    box->removeTextElement();
    box->setText("ignored");
    // Goes around removeIcon on purpose: the box must notice that the container dropped its icon,
    // or getIcon would return a dangling pointer.
    box->removeChild(box->getIcon()->getIndex());
    EXPECT_EQ(box->getIcon(), nullptr) << "removed through the container";
    box->removeIcon();
    EXPECT_EQ(box->getChildCount(), 1);

    // A part refused because its name is taken is deleted; the box keeps none.
    ASSERT_TRUE(box->addChild(new testsupport::Leaf("box/text")));
    box->createTextElement(Vector2<float>(1.f, 1.f), Vector2<float>());
    EXPECT_EQ(box->getTextElement(), nullptr);
    ASSERT_TRUE(box->addChild(new testsupport::Leaf("box\\Icon")));
    box->createIcon("", Vector2<float>(0.1f, 0.1f), Vector2<float>());
    EXPECT_EQ(box->getIcon(), nullptr);
    // The three are "other" and the two leaves that hold the reserved names; neither refused part
    // was left behind.
    EXPECT_EQ(box->getChildCount(), 3);
}

} // namespace
