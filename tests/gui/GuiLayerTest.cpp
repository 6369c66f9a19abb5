/*
 * Checks how the GUI layer and its root sheet follow the window manager without opening a window
 * or making a render texture. Each test changes the video mode or the definition on a fake
 * display, which raises a viewport event, and then reads the result from the layer or its widgets.
 * The layer must exist before the change to receive the event. The singletons are shared state, so
 * each test ends by destroying them, the layer before the managers it depends on.
 */
#include "gui/GuiLayer.h"

#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"
#include "gui/GUISheet.h"
#include "support/InputTestSupport.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using ombel::EventManager;
using ombel::GuiLayer;
using ombel::SFMLManager;

class GuiLayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = SFMLManager::getInstance();
        window->setDisplayInfo(std::make_unique<testsupport::FakeDisplay>(std::make_shared<bool>(true)));
    }
    void TearDown() override
    {
        GuiLayer::destroyInstance();
        SFMLManager::destroyInstance();
        EventManager::destroyInstance();
    }

    SFMLManager* window = nullptr;
};

// The window manager raises the letterbox as an event; the layer takes it without being called.
TEST_F(GuiLayerTest, TheLayerFollowsTheLetterboxThroughTheEventManager)
{
    GuiLayer* layer = GuiLayer::getInstance();
    window->setDefinition(1280, 720, 32);
    struct Case
    {
        unsigned width, height;
        float offsetX, offsetY, scale;
    };
    // The scale is the smaller of width / 1280 and height / 720, and the rest is split in two. For
    // 1920 x 1200 that is 1.5, a picture 1080 high and (1200 - 1080) / 2 = 60 above it. For 1600 x
    // 600 the height decides: 600 / 720, about 0.833, gives a width near 1066.7 and an offset near
    // 266.7.
    const Case cases[] = {
        {1920, 1080, 0.f, 0.f, 1.5f},
        {1920, 1200, 0.f, 60.f, 1.5f},
        {1600, 600, (1600.f - 1280.f * (600.f / 720.f)) / 2.f, 0.f, 600.f / 720.f},
    };
    for (const Case& c : cases)
    {
        window->setVideoMode(c.width, c.height, false, 32);
        float offsetX = 0.f, offsetY = 0.f, scaleX = 0.f, scaleY = 0.f;
        window->getViewport(offsetX, offsetY, scaleX, scaleY);
        EXPECT_FLOAT_EQ(layer->getViewport().offset.x, c.offsetX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layer->getViewport().offset.y, c.offsetY) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layer->getViewport().scale.x, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layer->getViewport().offset.x, offsetX) << "the window manager's own letterbox";
        EXPECT_FLOAT_EQ(layer->getViewport().scale.y, scaleY);
    }
}

TEST_F(GuiLayerTest, ALetterboxWithoutALayerMakesNone)
{
    window->setDefinition(1280, 720, 32);
    // Raises a viewport change while nobody listens; this must not create the layer as a side
    // effect.
    window->setVideoMode(1920, 1080, false, 32);
    EXPECT_EQ(GuiLayer::getExistingInstance(), nullptr);
    GuiLayer::getInstance();
    GuiLayer::destroyInstance();
    // The destroyed layer has taken its observer away, or the next event would reach a dead
    // object.
    EXPECT_EQ(EventManager::getInstance()->getObservers(ombel::EventType::ViewportChanged), nullptr);
}

// Widgets are laid out in window pixels: the root's screen size follows the definition, the letterbox scales it.
TEST_F(GuiLayerTest, TheRootFollowsTheDefinitionAndTheLetterbox)
{
    GuiLayer* layer = GuiLayer::getInstance();
    ombel::GUISheet* root = layer->getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_FALSE(root->getAutoSize());
    EXPECT_FALSE(root->getAutoPosition());
    window->setVideoMode(1920, 1200, false, 32);
    window->setDefinition(1280, 720, 32);
    EXPECT_EQ(root->getScreenSize(), kinra::Vector2<int>(1280, 720));
    // 1280 x 1.5 = 1920: the screen size stays in definition units while the absolute size is in
    // window pixels.
    EXPECT_FLOAT_EQ(root->getAbsoluteSize().x, 1920.f);
    EXPECT_FLOAT_EQ(root->getAbsolutePosition().y, 60.f);
    auto* child = new testsupport::Leaf("child", kinra::Vector2<float>(0.5f, 0.5f), kinra::Vector2<float>(0.5f, 0.f));
    ASSERT_TRUE(root->addChild(child));
    window->setVideoMode(1280, 720, false, 32);
    // Half of 1280 at scale 1. Had the child kept the old scale of 1.5, it would stand at 960.
    EXPECT_FLOAT_EQ(child->sf::Transformable::getPosition().x, 640.f) << "refreshed on the letterbox change";
    layer->clear();
    EXPECT_EQ(root->getChildCount(), 0);
}

TEST_F(GuiLayerTest, TheTintIsKeptWhole)
{
    GuiLayer* layer = GuiLayer::getInstance();
    EXPECT_EQ(layer->getTint().toInteger(), sf::Color::White.toInteger());
    layer->setTint(ombel::Color(1, 2, 3, 4));
    // All four channels are compared, alpha included.
    EXPECT_EQ(layer->getTint().toInteger(), sf::Color(1, 2, 3, 4).toInteger());
    layer->render(); // no texture yet: nothing to draw into
}

} // namespace
