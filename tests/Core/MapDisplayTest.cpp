// MapLayer::drawContents and Map drawing: placement at the map position, z order, texts on top; a code-built map
// with an image background through the map file and back onto the screen.
#include "Core/DataManager.h"
#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "Core/WarpZone.h"
#include "Core/Zone.h"
#include "Core/ZoneLayerParallax.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "effects/ParticleSystem.h"
#include "graphics/Background.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "gui/GuiLayer.h"
#include "support/MapTestSupport.h"
#include "support/ResourceTestSupport.h"
#include "support/display/DisplayTestSupport.h"
#include "support/display/PlainImage.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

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

using testsupport::plainImage;

/// Whether some pixel of the area shows the colour.
bool showsColourIn(const sf::Image& pixels, const sf::IntRect& area, sf::Color color)
{
    for (int x = area.left; x < area.left + area.width; ++x)
        for (int y = area.top; y < area.top + area.height; ++y)
            if (pixels.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == color)
                return true;
    return false;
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
    EXPECT_TRUE(showsColourIn(pixels, sf::IntRect(60, 10, 30, 40), sf::Color::Green));
    // The layer's contents keep their own positions.
    EXPECT_EQ(front->sf::Sprite::getPosition(), sf::Vector2f(0.f, 0.f));
    map.deinit();
}

// A map in a zone draws each layer shifted by its zone's parallax offset for that layer id.
TEST_F(MapDisplayTest, ALayerIsPlacedAtTheMapPositionPlusItsZoneParallaxOffset)
{
    ombel::Zone zone;
    ombel::Map map;
    map.sf::Transformable::setPosition(20.f, 10.f);
    zone.addMap(&map);
    ombel::MapLayer* shifted = map.makeLayer(2);
    ombel::MapLayer* still = map.makeLayer(3);
    zone.getOrAddParallax(2)->offset = kinra::Vector2<float>(30.f, 5.f);
    shifted->addSprite(new ombel::Sprite(plainImage("shifted", 10, 10, sf::Color::Red)), true);
    still->addSprite(new ombel::Sprite(plainImage("still", 10, 10, sf::Color::Blue)), true);
    map.init();

    shifted->drawContents(target, true, nullptr);
    still->drawContents(target, true, nullptr);
    const sf::Image pixels = render();
    EXPECT_EQ(pixels.getPixel(55, 20), sf::Color::Red);  // (20, 10) + (30, 5)
    EXPECT_EQ(pixels.getPixel(25, 15), sf::Color::Blue); // no entry for layer 3: the map position
    EXPECT_EQ(pixels.getPixel(45, 12), sf::Color::Black);
    map.deinit();
    map.setZone(nullptr);
}

namespace
{

/// A scratch folder for a map file and the images it names, and the map classes registered with the script loader.
class MapRoundTripDisplayTest : public MapDisplayTest
{
protected:
    void SetUp() override
    {
        MapDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::registerMapClasses();
    }

    /// Writes a plain PNG into the scratch folder and loads it under its path, as a map file names it.
    Handle pngImage(const std::string& name, unsigned width, unsigned height, sf::Color color) const
    {
        return testsupport::plainImageFile(scratch.path(name + ".png"), width, height, color);
    }

    static ombel::Sprite* placedSprite(const Handle& image, float x, float y)
    {
        auto* sprite = new ombel::Sprite(image);
        sprite->setInitialPosition(Vec(x, y));
        sprite->sf::Sprite::setPosition(x, y);
        return sprite;
    }

    testsupport::ScratchDirectory scratch;
};

/// What the map file keeps of a map, one line per fact, warp zones aside (the two load paths differ there).
std::string summaryOf(const ombel::Map& map)
{
    std::ostringstream text;
    text << "map " << map.getName() << " id " << map.getId() << " size " << map.getSize().x << 'x' << map.getSize().y
         << " at " << map.getPosition().x << ',' << map.getPosition().y << '\n';
    for (const auto& [direction, target] : map.getAdjacency())
        text << "neighbour " << direction << " -> " << target << '\n';
    for (const ombel::MapLayer* layer : map.getLayers())
    {
        text << "layer " << layer->getId() << '\n';
        if (const ombel::Background* background = layer->getBackground())
            text << " background " << background->getFileName() << '\n';
        std::multiset<std::string> sprites;
        for (const auto& entry : layer->getSprites())
        {
            const auto* entity = dynamic_cast<const ombel::Entity*>(entry.second);
            std::ostringstream line;
            line << (entity != nullptr ? " entity" : " sprite") << " at " << entry.second->sf::Sprite::getPosition().x
                 << ',' << entry.second->sf::Sprite::getPosition().y << " size " << entry.second->getTextureRect().width
                 << 'x' << entry.second->getTextureRect().height;
            if (entity != nullptr)
                line << (entity->getDynamicObject() != nullptr ? " with a body" : " without a body");
            sprites.insert(line.str());
        }
        for (const std::string& line : sprites)
            text << line << '\n';
        text << " shapes " << layer->getShapes().size() << '\n';
        for (const auto& entry : layer->getTexts())
            text << " text \"" << entry.second->getStdString() << "\" size " << entry.second->getCharacterSize()
                 << '\n';
        for (const auto& entry : layer->getPhysicGroups())
            text << " physic group " << entry.first << " objects " << entry.second->getObjects().size() << '\n';
        for (const auto& entry : layer->getParticleSystems())
            text << " particle system " << entry.first << '\n';
    }
    return text.str();
}

} // namespace

TEST_F(MapRoundTripDisplayTest, ACodeBuiltMapComesBackFromItsFileAndDrawsInPlace)
{
    const sf::Color sky(0, 128, 255);
    ombel::Map map(4);
    map.setName("meadow");
    map.setSize(80.f, 50.f);
    ombel::MapLayer* layer = map.makeLayer(2);
    map.makeLayer(5);
    layer->setBackground(new ombel::Background(pngImage("sky", 40, 30, sky)));
    // Put on the layer in the reverse of their z order: drawing sorts them.
    layer->addSprite(placedSprite(pngImage("front", 10, 10, sf::Color::Red), 15.f, 15.f), true);
    layer->addSprite(placedSprite(pngImage("back", 20, 20, sf::Color::Blue), 10.f, 10.f), true);
    layer->addSprite(placedSprite(pngImage("over", 30, 40, sf::Color::Magenta), 50.f, 0.f), true);
    auto* entity = new ombel::Entity();
    entity->setDynamicObject(new kinra::DynamicObject(new kinra::BoundingConvex(6, 6)));
    entity->setInitialPosition(Vec(7.f, 8.f));
    entity->sf::Sprite::setPosition(7.f, 8.f);
    layer->addSprite(entity, true);
    layer->addShape(new ombel::Shape(), 0);
    auto* text = new ombel::Text("\xe2\x96\x88");
    text->setCharacterSize(30);
    text->setInitialPosition(Vec(50.f, 0.f));
    text->sf::Text::setPosition(50.f, 0.f);
    layer->addText(text, true);
    ASSERT_TRUE(testsupport::addGroupAndSmoke(*layer));
    testsupport::addNeighbours(map, 50.f);
    map.sf::Transformable::setPosition(20.f, 10.f);
    const std::string expected = summaryOf(map);
    ASSERT_TRUE(map.saveToFile(scratch.path("maps"), ""));
    const std::string file = scratch.path("maps") + "/meadow";

    ombel::Map fromFile;
    ASSERT_TRUE(fromFile.loadFromFile(file));
    std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(file);
    auto* fromLoader = dynamic_cast<ombel::Map*>(object.get());
    ASSERT_NE(fromLoader, nullptr);
    // The loader path builds no border warps: only the zone with a limit comes back.
    EXPECT_EQ(fromFile.getWarpZones().size(), 4u);
    EXPECT_EQ(fromLoader->getWarpZones().size(), 1u);

    for (ombel::Map* loaded : {&fromFile, fromLoader})
    {
        SCOPED_TRACE(loaded == &fromFile ? "loadFromFile" : "ScriptLoader::loadFile");
        EXPECT_EQ(summaryOf(*loaded), expected);
        ASSERT_EQ(loaded->getLayerCount(), 2);
        ombel::MapLayer* back = loaded->getLayers()[1];
        ASSERT_EQ(back->getId(), 2);
        // Draw order is no part of the file: it is given again here, the reverse of the reading order.
        for (const auto& entry : back->getSprites())
        {
            const sf::Vector2f at = entry.second->sf::Sprite::getPosition();
            entry.second->setZOrder(at == sf::Vector2f(15.f, 15.f) ? 5 : at == sf::Vector2f(10.f, 10.f) ? 1 : 9);
        }
        loaded->init();
        target.clear(sf::Color::Black);
        back->drawPlacedBackground(target, true);
        back->drawContents(target, true, nullptr);
        const sf::Image pixels = render();
        // The background covers (20..60, 10..40), under the sprites.
        EXPECT_EQ(pixels.getPixel(21, 11), sky);
        EXPECT_EQ(pixels.getPixel(58, 38), sky);
        EXPECT_EQ(pixels.getPixel(61, 38), sf::Color::Black);
        EXPECT_EQ(pixels.getPixel(10, 5), sf::Color::Black);
        // The back sprite covers (30..50, 20..40); the front one, of a higher z, (35..45, 25..35).
        EXPECT_EQ(pixels.getPixel(40, 30), sf::Color::Red);
        EXPECT_EQ(pixels.getPixel(32, 38), sf::Color::Blue);
        // The text is drawn again after every other drawable: it shows over the sprite of the highest z.
        EXPECT_EQ(pixels.getPixel(99, 49), sf::Color::Magenta);
        EXPECT_TRUE(showsColourIn(pixels, sf::IntRect(70, 10, 30, 40), sf::Color::White));
        loaded->deinit();
    }
}

TEST_F(MapRoundTripDisplayTest, ABackgroundShowsOnlyWhatLiesWithinTheMapSize)
{
    // On a map the background's area is the map's size: the tile is cut there, or shown once when the map is
    // larger and the background does not loop. A map without a size shows none of it.
    struct Case
    {
        Vec mapSize;
        sf::Vector2u lastCovered; // exclusive corner of what shows, from the map position (20, 10)
    };
    const Case cases[] = {
        {Vec(0.f, 0.f), {20, 10}},
        {Vec(30.f, 20.f), {50, 30}},
        {Vec(40.f, 30.f), {60, 40}},
        {Vec(80.f, 50.f), {60, 40}},
    };
    const sf::Color sky(0, 128, 255);
    const Handle image = pngImage("sky", 40, 30, sky);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("map size " + std::to_string(c.mapSize.x) + " x " + std::to_string(c.mapSize.y));
        ombel::Map map;
        map.setSize(c.mapSize);
        map.sf::Transformable::setPosition(20.f, 10.f);
        ombel::MapLayer* layer = map.makeLayer(0);
        layer->setBackground(new ombel::Background(image));
        map.init();
        target.clear(sf::Color::Black);
        layer->drawPlacedBackground(target, true);
        const sf::Image pixels = render();
        for (unsigned y = 5; y < 55; y += 3)
            for (unsigned x = 5; x < 95; x += 3)
            {
                const bool inside = x >= 20 && y >= 10 && x < c.lastCovered.x && y < c.lastCovered.y;
                ASSERT_EQ(pixels.getPixel(x, y), inside ? sky : sf::Color::Black) << "at " << x << ", " << y;
            }
        map.deinit();
    }
}
