#include "gui/GuiLayer.h"

#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"
#include "support/InputTestSupport.h"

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
    window->setVideoMode(1920, 1080, false, 32);
    EXPECT_EQ(GuiLayer::getExistingInstance(), nullptr);
    GuiLayer::getInstance();
    GuiLayer::destroyInstance();
    EXPECT_EQ(EventManager::getInstance()->getObservers(ombel::EventType::ViewportChanged), nullptr);
}

} // namespace
