// Covers GUIElement, GUIContainer and GUISheet: geometry, layout shares, keys and names, visibility.
#include "gui/GUIElement.h"

#include "Core/SFMLManager.h"
#include "graphics/Sprite.h"
#include "gui/Button.h"
#include "gui/GUIContainer.h"
#include "gui/GUISheet.h"
#include "gui/TextElement.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using kinra::Vector2;
using ombel::GUISheet;
using ombel::SFMLManager;
using testsupport::expectVector;
using testsupport::Leaf;
using testsupport::Panel;

/// Video 1920 x 1200 showing a 1280 x 720 definition: offset (0, 60), scale 1.5. No window.
class WidgetGeometryTest : public testsupport::SheetFixture
{
protected:
    // The scale is the smaller of 1920 / 1280 = 1.5 and 1200 / 720 = 1.67, so 720 rows become 1080
    // and the spare 120 are split into 60 above and 60 below.
    void SetUp() override { makeSheet(sf::Vector2u(1920, 1200), sf::Vector2u(1280, 720), Vector2<int>(1280, 720)); }
};

TEST_F(WidgetGeometryTest, AbsoluteGeometryChainsThroughThreeLevelsInWindowPixels)
{
    auto* outer = new Panel("outer", Vector2<float>(0.5f, 0.5f), Vector2<float>(0.25f, 0.5f), false);
    ASSERT_TRUE(sheet->addChild(outer));
    auto* inner = new Leaf("inner", Vector2<float>(0.5f, 0.25f), Vector2<float>(0.5f, 0.5f));
    ASSERT_TRUE(outer->addChild(inner));

    struct Case
    {
        const ombel::GUIElement* element;
        float sizeX, sizeY, positionX, positionY, offsetX, offsetY;
    };
    // Each level multiplies its relative numbers by the parent's pixels. The outer offset is 0.25
    // * 1920 = 480 and 0.5 * 1080 = 540, and adding the sheet's (0, 60) gives (480, 600). The
    // inner one is 0.5 * 960 = 480 wide and lands at 480 + 480 = 960, 600 + 270 = 870. The sheet's
    // own offset stays 0: the letterbox margin shows in its absolute position.
    const Case cases[] = {
        {sheet.get(), 1920, 1080, 0, 60, 0, 0},
        {outer, 960, 540, 480, 600, 480, 540},
        {inner, 480, 135, 960, 870, 480, 270},
    };
    for (const Case& c : cases)
    {
        const std::string name = c.element->getName();
        expectVector(c.element->getAbsoluteSize(), c.sizeX, c.sizeY, name + " size");
        expectVector(c.element->getAbsolutePosition(), c.positionX, c.positionY, name + " position");
        expectVector(c.element->getPixelOffset(), c.offsetX, c.offsetY, name + " offset");
        // The transform carries the offset inside the parent, so drawing chains the levels.
        EXPECT_NEAR(c.element->sf::Transformable::getPosition().x, c.offsetX, 1e-3f) << name;
        EXPECT_NEAR(c.element->sf::Transformable::getPosition().y, c.offsetY, 1e-3f) << name;
    }
}

TEST_F(WidgetGeometryTest, ASheetFollowsTheLetterboxWhenTheWindowChanges)
{
    auto* leaf = new Leaf("leaf", Vector2<float>(0.5f, 0.5f), Vector2<float>(0.5f, 0.5f));
    ASSERT_TRUE(sheet->addChild(leaf));
    // The new mode matches the definition, so the scale drops to 1 and the margin to 0, and the
    // leaf moves to half of each side. Nothing is called on the sheet: the change of mode alone
    // must reach it and its child.
    SFMLManager::getInstance()->setVideoMode(1280, 720, false, 32);
    expectVector(sheet->getAbsoluteSize(), 1280, 720, "sheet");
    expectVector(leaf->getAbsolutePosition(), 640, 360, "leaf");
}

TEST_F(WidgetGeometryTest, AutomaticLayoutSharesTheContainerByKind)
{
    // Leaves get equal areas in the container's proportions: with three children each side is 1 /
    // sqrt(3), about 0.577, whose square is a third.
    const float third = 1.f / std::sqrt(3.f);
    Panel plain("plain");
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(plain.addChild(new Leaf("leaf" + std::to_string(k))));
    for (const auto& child : plain.getChildren())
        expectVector(child.second->getSize(), third, third, "plain share " + child.second->getName());

    Panel row("row");
    // Text elements stand side by side at full height. The offset is key / count, so key 2 of 3
    // starts at 0.667.
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(row.addChild(new ombel::TextElement("text" + std::to_string(k), 0, Vector2<float>(),
                                                        Vector2<float>(), Vector2<float>(), Vector2<float>())));
    for (const auto& child : row.getChildren())
    {
        expectVector(child.second->getSize(), 1.f / 3.f, 1.f, "row share " + child.second->getName());
        expectVector(child.second->getPosition(), static_cast<float>(child.first) / 3.f, 0.f,
                     "row offset " + child.second->getName());
    }

    Panel column("column");
    // Buttons stack at full width instead, key 3 of 4 starting at 0.75.
    for (int k = 0; k < 4; ++k)
        ASSERT_TRUE(column.addChild(new ombel::Button("button" + std::to_string(k), 0, Vector2<float>(),
                                                      Vector2<float>(), Vector2<float>(), Vector2<float>())));
    for (const auto& child : column.getChildren())
    {
        expectVector(child.second->getSize(), 1.f, 0.25f, "column share " + child.second->getName());
        expectVector(child.second->getPosition(), 0.f, static_cast<float>(child.first) / 4.f,
                     "column offset " + child.second->getName());
    }
}

TEST_F(WidgetGeometryTest, AButtonsLabelsShareItAsARow)
{
    auto* button = new ombel::Button("ok", 0, Vector2<float>(0.25f, 0.1f), Vector2<float>(0.f, 0.f), Vector2<float>(),
                                     Vector2<float>());
    ASSERT_TRUE(sheet->addChild(button));
    // The labels' layout needs no glyphs: an empty text lays nothing out.
    ombel::TextElement* first = button->setText("", ombel::Color(), "first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "ok/first");
    EXPECT_EQ(first->getLayer(), 2147483647);
    expectVector(first->getSize(), 1.f, 1.f, "one label");
    expectVector(first->getPosition(), 0.f, 0.f, "one label");
    ombel::TextElement* second = button->setText("", ombel::Color(), "second");
    ASSERT_NE(second, nullptr);
    // Adding the second label lays out the first again: its width falls from 1 to 0.5, so a share
    // read before an addition is out of date.
    expectVector(first->getSize(), 0.5f, 1.f, "first of two");
    expectVector(first->getPosition(), 0.f, 0.f, "first of two");
    expectVector(second->getSize(), 0.5f, 1.f, "second of two");
    expectVector(second->getPosition(), 0.5f, 0.f, "second of two");
    // A taken label name adds nothing.
    EXPECT_EQ(button->setText("", ombel::Color(), "second"), nullptr);
    EXPECT_EQ(button->getChildCount(), 2);
}

TEST_F(WidgetGeometryTest, ATakenNameIsRefusedAndTheCallerKeepsTheElement)
{
    ASSERT_TRUE(sheet->addChild(new Leaf("same")));
    // The twin stays in a unique_ptr because a refused addChild takes no ownership; had the sheet
    // kept it, it would be deleted twice. A null parent and index -1 mark an element outside any
    // container.
    auto twin = std::make_unique<Leaf>("same");
    EXPECT_FALSE(sheet->addChild(twin.get()));
    EXPECT_EQ(twin->getParent(), nullptr);
    EXPECT_EQ(twin->getIndex(), -1);
    EXPECT_EQ(sheet->getChildCount(), 1);
    EXPECT_FALSE(sheet->addChild(nullptr));
}

TEST_F(WidgetGeometryTest, ADetachedKeyIsReusedAndTheCallerOwnsTheChild)
{
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(sheet->addChild(new Leaf("leaf" + std::to_string(k))));
    // detachChild hands the child over without deleting it, so the test must own it. Keys 0 and 2
    // stay as they are, and the gap at 1 is filled next, before 3.
    std::unique_ptr<ombel::GUIElement> detached(sheet->detachChild(1));
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->getParent(), nullptr);
    EXPECT_EQ(sheet->findChild("leaf1"), nullptr);
    EXPECT_EQ(sheet->detachChild(1), nullptr);
    EXPECT_EQ(sheet->nextFreeIndex(), 1);
    auto* next = new Leaf("next");
    ASSERT_TRUE(sheet->addChild(next));
    EXPECT_EQ(next->getIndex(), 1);
    EXPECT_EQ(sheet->getChild(1), next);
    // An unknown key is ignored. The later removeChild(1) does destroy next, which must not be
    // used after it.
    sheet->removeChild(7);
    EXPECT_EQ(sheet->getChildCount(), 3);
    sheet->removeChild(1);
    EXPECT_EQ(sheet->getChild(1), nullptr);
    sheet->removeAllChildren();
    EXPECT_EQ(sheet->getChildCount(), 0);
}

TEST_F(WidgetGeometryTest, FindChildPrefersADirectChildToADeeperOne)
{
    auto* a = new Panel("a", Vector2<float>(1.f, 1.f), Vector2<float>(), false);
    auto* b = new Panel("b", Vector2<float>(1.f, 1.f), Vector2<float>(), false);
    ASSERT_TRUE(sheet->addChild(a));
    ASSERT_TRUE(sheet->addChild(b));
    auto* deep = new Leaf("target");
    ASSERT_TRUE(a->addChild(deep));
    auto* grandchild = new Leaf("only deep");
    ASSERT_TRUE(b->addChild(grandchild));
    EXPECT_EQ(sheet->findChild("target"), deep);
    EXPECT_EQ(sheet->findChild("only deep"), grandchild);
    // The name is accepted because the other target sits in a different container. Panel a has key
    // 0 and this leaf key 2, so a search descending into each child in key order would return
    // deep; direct children must be compared first.
    auto* direct = new Leaf("target");
    ASSERT_TRUE(sheet->addChild(direct));
    EXPECT_EQ(sheet->findChild("target"), direct);
    EXPECT_EQ(sheet->findChild("missing"), nullptr);
}

TEST_F(WidgetGeometryTest, VisibilityAndActivityInheritFromTheParent)
{
    Leaf root("root");
    // The default is to inherit, and with no parent to ask the answer is false.
    EXPECT_FALSE(root.isVisible()) << "inheriting without a parent";
    EXPECT_FALSE(root.isActive());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isActive());
    auto* child = new Leaf("child");
    ASSERT_TRUE(sheet->addChild(child));
    EXPECT_TRUE(child->isVisible());
    // The child follows the sheet until it is given its own 1, which then wins over the hidden
    // parent.
    sheet->setVisible(0);
    EXPECT_FALSE(child->isVisible());
    child->setVisible(1);
    EXPECT_TRUE(child->isVisible());
}

TEST_F(WidgetGeometryTest, AppendChildTakesTheRightAndLowerNeighboursWhenBothExist)
{
    Panel box("box", Vector2<float>(1.f, 1.f), Vector2<float>(), false);
    ASSERT_TRUE(box.addChild(new Leaf("right", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.6f, 0.1f))));
    ASSERT_TRUE(box.addChild(new Leaf("below", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.1f, 0.7f))));
    // The leaf asks for (0.2, 0.2) but takes its x from the neighbour on the right, 0.6, and its y
    // from the one below, 0.7. In the empty panel further down the requested position stands.
    auto* placed = new Leaf("placed", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.2f, 0.2f));
    ASSERT_TRUE(box.appendChild(placed));
    expectVector(placed->getPosition(), 0.6f, 0.7f, "between neighbours");
    EXPECT_TRUE(box.getAutoPosition());

    Panel empty("empty", Vector2<float>(1.f, 1.f), Vector2<float>(), false);
    auto* alone = new Leaf("alone", Vector2<float>(0.1f, 0.1f), Vector2<float>(0.3f, 0.4f));
    ASSERT_TRUE(empty.appendChild(alone));
    expectVector(alone->getPosition(), 0.3f, 0.4f, "no neighbours");
}

TEST_F(WidgetGeometryTest, AStretchedBackgroundWithoutPictureKeepsItsScale)
{
    auto* leaf = new Leaf("leaf", Vector2<float>(0.5f, 0.5f));
    ASSERT_TRUE(sheet->addChild(leaf));
    // A sprite without a texture has no size to divide by, so stretching must leave the scale at
    // 1. The dirty mark still has to clear, or the leaf would be updated again on later frames.
    leaf->setBackgroundSprite(new ombel::Sprite());
    leaf->setBackgroundStretched(true);
    EXPECT_TRUE(leaf->isDirty());
    sheet->updateIfDirty();
    EXPECT_FALSE(leaf->isDirty());
    EXPECT_EQ(leaf->getBackgroundSprite()->sf::Sprite::getScale(), sf::Vector2f(1.f, 1.f));
}

TEST_F(WidgetGeometryTest, NonFiniteGeometryIsRefused)
{
    Leaf leaf("leaf", Vector2<float>(0.5f, 0.5f), Vector2<float>(0.1f, 0.1f));
    // One bad component refuses the pair: the finite 1 beside NaN or infinity is not taken either.
    // Otherwise the bad value would spread into the absolute geometry of the element and its
    // children.
    leaf.setSize(Vector2<float>(NAN, 1.f));
    leaf.setPosition(Vector2<float>(1.f, INFINITY));
    expectVector(leaf.getSize(), 0.5f, 0.5f, "size");
    expectVector(leaf.getPosition(), 0.1f, 0.1f, "position");
}

} // namespace
