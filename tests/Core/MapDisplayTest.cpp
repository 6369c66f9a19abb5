// MapLayer::drawContents and Map drawing: placement at the map position, z order, texts on top.
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "gui/GuiLayer.h"
#include "support/display/DisplayTestSupport.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>

namespace
{

using Handle = tools::SharedCounted<ombel::Resource>;
using Vec = kinra::Vector2<float>;

/// Mesa's software rasteriser keeps a few allocations it never frees; they are left out of leak checking.
class DriverAllocationScope
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler m_disabler;
#endif
};

Handle plainImage(const std::string& name, unsigned width, unsigned height, sf::Color color)
{
    sf::Image pixels;
    pixels.create(width, height, color);
    auto* image = new ombel::Image(name, name + ".png");
    EXPECT_TRUE(image->getTexture().loadFromImage(pixels));
    return Handle(static_cast<ombel::Resource*>(image));
}

class MapDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        ASSERT_TRUE(target.create(100, 60));
        target.clear(sf::Color::Black);
    }

    void TearDown() override
    {
        ombel::DataManager::destroyInstance();
        ombel::MapManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
        ombel::GuiLayer::destroyInstance();
    }

    sf::Image render()
    {
        target.display();
        return target.getTexture().copyToImage();
    }

    [[maybe_unused]] DriverAllocationScope scope;
    sf::RenderTexture target;
};

} // namespace

TEST_F(MapDisplayTest, ContentsArePlacedAtTheMapPositionInZOrderWithTextsOnTop)
{
    ombel::Map map;
    map.sf::Transformable::setPosition(20.f, 10.f);
    ombel::MapLayer* layer = map.makeLayer(0);
    auto* front = new ombel::Sprite(plainImage("front", 10, 10, sf::Color::Red));
    front->setZOrder(5);
    auto* back = new ombel::Sprite(plainImage("back", 20, 20, sf::Color::Blue));
    back->setZOrder(1);
    layer->addSprite(front, true);
    layer->addSprite(back, true);
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    auto* text = new ombel::Text("\xe2\x96\x88", font, 30.f, sf::Color::Green);
    text->sf::Text::setPosition(40.f, 0.f);
    layer->addText(text, true);
    auto* over = new ombel::Sprite(plainImage("over", 30, 40, sf::Color::White));
    over->setZOrder(9);
    over->sf::Sprite::setPosition(40.f, 0.f);
    layer->addSprite(over, true);
    map.init();

    layer->drawContents(target, true, nullptr);
    const sf::Image pixels = render();
    // The back sprite covers (20..40, 10..30); the front one, drawn after it, (20..30, 10..20).
    EXPECT_EQ(pixels.getPixel(25, 15), sf::Color::Red);
    EXPECT_EQ(pixels.getPixel(35, 25), sf::Color::Blue);
    EXPECT_EQ(pixels.getPixel(10, 5), sf::Color::Black);
    // The text is drawn again after every other drawable: it shows over the sprite of the highest z.
    bool greenOverWhite = false;
    for (unsigned x = 60; x < 90 && !greenOverWhite; ++x)
        for (unsigned y = 10; y < 50 && !greenOverWhite; ++y)
            greenOverWhite = pixels.getPixel(x, y) == sf::Color::Green;
    EXPECT_TRUE(greenOverWhite);
    // The layer's contents keep their own positions.
    EXPECT_EQ(front->sf::Sprite::getPosition(), sf::Vector2f(0.f, 0.f));
    map.deinit();
}
