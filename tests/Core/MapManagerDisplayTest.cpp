// MapManager::update drawing into the window's render texture: layer order across maps, parallax placement, and
// which maps are drawn.
#include "Core/DataManager.h"
#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "Core/Zone.h"
#include "Core/ZoneLayerParallax.h"
#include "Physics/PhysicManager.h"
#include "graphics/Background.h"
#include "graphics/Sprite.h"
#include "gui/GuiLayer.h"
#include "support/LoggedMap.h"
#include "support/ResourceTestSupport.h"
#include "support/display/DisplayTestSupport.h"
#include "support/display/PlainImage.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using ombel::Map;
using ombel::MapManager;
using testsupport::LoggedMap;
using Vec = kinra::Vector2<float>;

// Each test starts from new singletons and draws into the window's own render texture. A test
// builds maps with add() and paint(), initialises them itself, and reads pixels and update order
// after frame().
class MapManagerDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An unset DISPLAY skips the test, but a set one whose server does not answer fails it.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
        ASSERT_TRUE(window->setVideoMode(100, 60, false, 32));
        window->openWindow();
        texture = window->getRenderTexture();
        ASSERT_NE(texture, nullptr);
        maps = MapManager::getInstance();
    }

    void TearDown() override
    {
        // gtest runs TearDown after a skipped or failed SetUp too, so these calls also run when no
        // window was opened.
        MapManager::destroyInstance();
        kinra::PhysicManager::destroyInstance();
        ombel::DataManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
        ombel::GuiLayer::destroyInstance();
    }

    /// A registered map of that id whose layer layerId holds a square of colour at (x, y), size by size.
    LoggedMap* add(int id, int layerId, sf::Color colour, float x, float y, unsigned size = 20)
    {
        // A successful registration hands the map to the manager. The map is not initialised yet,
        // and such a map is left out of the frame, so the caller still has to call init().
        auto* map = new LoggedMap(id, &log);
        EXPECT_TRUE(maps->registerMap(map));
        paint(*map, layerId, colour, x, y, size);
        return map;
    }

    static void paint(Map& map, int layerId, sf::Color colour, float x, float y, unsigned size = 20)
    {
        auto* square = new ombel::Sprite(testsupport::plainImage("square", size, size, colour));
        // The qualified call picks SFML's own setPosition, which takes plain x and y, past the one
        // of ombel::Sprite that takes a vector and a coordinate space.
        square->sf::Sprite::setPosition(x, y);
        map.getLayer(layerId, true)->addSprite(square, true);
    }

    /// The render texture after one frame drawn onto black.
    sf::Image frame()
    {
        texture->clear(sf::Color::Black);
        log.clear();
        maps->update();
        // SFML needs display() before the texture is read, otherwise the image may miss what was
        // just drawn.
        texture->display();
        return texture->getTexture().copyToImage();
    }

    [[maybe_unused]] testsupport::DriverAllocationScope scope;
    sf::RenderTexture* texture = nullptr;
    MapManager* maps = nullptr;
    std::vector<int> log;
};

bool allBlack(const sf::Image& pixels)
{
    for (unsigned y = 0; y < pixels.getSize().y; ++y)
        for (unsigned x = 0; x < pixels.getSize().x; ++x)
            if (pixels.getPixel(x, y) != sf::Color::Black)
                return false;
    return true;
}

} // namespace

TEST_F(MapManagerDisplayTest, WithoutAMapNothingIsDrawn)
{
    // The warp has no map to leave from, so the frame just drops it and the pending id is -1
    // afterwards.
    maps->setPendingWarp(3, nullptr);
    EXPECT_TRUE(allBlack(frame()));
    EXPECT_EQ(maps->getPendingWarpMapId(), -1);
}

TEST_F(MapManagerDisplayTest, LayersAreDrawnByIdAcrossMapsWithTheCurrentMapsLayerLastWithinAnId)
{
    // Both maps at (0, 0). Layer 0: red (current) over green (neighbour) at (0..20, 0..20). Layer 1 of the
    // neighbour (blue, 10..30) covers layer 0 of the current map; layer 1 of the current map (white, 20..40)
    // covers it in turn.
    LoggedMap* current = add(1, 0, sf::Color::Red, 0.f, 0.f);
    LoggedMap* neighbour = add(2, 0, sf::Color::Green, 0.f, 0.f);
    paint(*neighbour, 1, sf::Color::Blue, 10.f, 10.f);
    paint(*current, 1, sf::Color::White, 20.f, 20.f);
    current->setNeighbourId(Map::Right, 2);
    current->init();
    neighbour->init();
    maps->setCurrentMap(current);

    // Mask 0: the current map alone.
    sf::Image pixels = frame();
    EXPECT_EQ(pixels.getPixel(5, 5), sf::Color::Red);
    EXPECT_EQ(pixels.getPixel(15, 15), sf::Color::Red);
    EXPECT_EQ(pixels.getPixel(25, 25), sf::Color::White);
    EXPECT_EQ(pixels.getPixel(45, 45), sf::Color::Black);
    EXPECT_EQ(log, std::vector<int>{1});

    // The new mask is followed by a frame without a current map, which forgets the old list of
    // maps. The next frame with a current map builds the list again under mask 1, which takes in
    // the neighbour on the right.
    maps->setNeighbourMask(1);
    maps->setCurrentMap(nullptr);
    frame();
    maps->setCurrentMap(current);
    pixels = frame();
    EXPECT_EQ(pixels.getPixel(5, 5), sf::Color::Red);
    // (15, 15) lies in both the red and the blue square; blue wins because layer 1 of either map
    // comes after layer 0 of both. At (5, 5) red and green share layer 0, and the current map is
    // drawn last.
    EXPECT_EQ(pixels.getPixel(15, 15), sf::Color::Blue);
    EXPECT_EQ(pixels.getPixel(25, 25), sf::Color::White);
    EXPECT_EQ(pixels.getPixel(35, 15), sf::Color::Black);
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

TEST_F(MapManagerDisplayTest, TheTrackedEntityShiftsAParallaxLayerByItsRatio)
{
    ombel::Zone zone;
    LoggedMap* map = add(1, 2, sf::Color::Red, 10.f, 0.f, 10);
    paint(*map, 3, sf::Color::Green, 10.f, 30.f, 10);
    map->setSize(30.f, 20.f);
    ombel::MapLayer* shifted = map->getLayer(2, false);
    testsupport::ScratchDirectory scratch;
    shifted->setBackground(
        new ombel::Background(testsupport::plainImageFile(scratch.path("sky.png"), 30, 20, sf::Color::Blue)));
    zone.addMap(map);
    zone.getOrAddParallax(2)->ratio = Vec(0.5f, 0.f);
    map->init();
    ombel::Entity tracked;
    tracked.setPosition(Vec(0.f, 0.f), 0);
    maps->setTrackedEntity(&tracked);
    maps->setCurrentMap(map);

    // The first frame takes the entity's position as the starting point, so nothing is shifted:
    // the background covers x 0..30 and the red square x 10..20.
    sf::Image pixels = frame();
    EXPECT_EQ(pixels.getPixel(2, 10), sf::Color::Blue);
    EXPECT_EQ(pixels.getPixel(12, 5), sf::Color::Red);
    EXPECT_EQ(pixels.getPixel(32, 10), sf::Color::Black);

    // The layer moves by 10 * 0.5 = 5, background and sprites alike. x = 12 was in the red square
    // and now shows the background to its left.
    tracked.setPosition(Vec(10.f, 0.f), 0);
    pixels = frame();
    // Background (5..35, 0..20) and square (15..25, 0..10) moved by 5; layer 3 has no entry and stays.
    EXPECT_EQ(pixels.getPixel(2, 10), sf::Color::Black);
    EXPECT_EQ(pixels.getPixel(12, 5), sf::Color::Blue);
    EXPECT_EQ(pixels.getPixel(22, 5), sf::Color::Red);
    EXPECT_EQ(pixels.getPixel(33, 10), sf::Color::Blue);
    EXPECT_EQ(pixels.getPixel(12, 35), sf::Color::Green);
    // The layer is back where it was after the frame.
    EXPECT_EQ(shifted->getPosition(), sf::Vector2f(0.f, 0.f));

    // The entity and the zone are locals, gone before TearDown destroys the manager, so the
    // manager must let go of the entity and the map here. unregisterMap gives the map back, and
    // the test deletes it.
    maps->setTrackedEntity(nullptr);
    maps->unregisterMap(map);
    delete map;
}

TEST_F(MapManagerDisplayTest, ANeighbourLoadedLaterIsDrawnOnlyOnceTheCurrentMapChanges)
{
    LoggedMap* current = add(1, 0, sf::Color::Red, 0.f, 0.f);
    current->setNeighbourId(Map::Right, 2);
    current->init();
    maps->setNeighbourMask(1);
    maps->setCurrentMap(current);
    // This frame picks its maps while id 2 is not registered, so the list holds map 1 alone.
    frame();

    LoggedMap* later = add(2, 0, sf::Color::Green, 40.f, 0.f);
    later->init();
    sf::Image pixels = frame();
    EXPECT_EQ(pixels.getPixel(45, 5), sf::Color::Black);
    EXPECT_EQ(log, std::vector<int>{1});

    // A changed current map makes the next frame choose its maps again, and by now id 2 can be
    // found when map 1 returns.
    maps->setCurrentMap(later);
    frame();
    maps->setCurrentMap(current);
    pixels = frame();
    EXPECT_EQ(pixels.getPixel(45, 5), sf::Color::Green);
    EXPECT_EQ(pixels.getPixel(5, 5), sf::Color::Red);
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

TEST_F(MapManagerDisplayTest, AMapHeldByAMapJobIsNeitherUpdatedNorDrawn)
{
    LoggedMap* current = add(1, 0, sf::Color::Red, 0.f, 0.f);
    LoggedMap* held = add(2, 0, sf::Color::Green, 40.f, 0.f);
    current->setNeighbourId(Map::Right, 2);
    current->init();
    held->init();
    // The held map stays registered, initialised and within the mask; the flag alone keeps it out
    // of the frame.
    held->setHeldByWorker(true);
    maps->setNeighbourMask(1);
    maps->setCurrentMap(current);

    sf::Image pixels = frame();
    EXPECT_EQ(pixels.getPixel(45, 5), sf::Color::Black);
    EXPECT_EQ(pixels.getPixel(5, 5), sf::Color::Red);
    EXPECT_EQ(log, std::vector<int>{1});

    // The current map need not change here: the held map kept its place in the list and was passed
    // over, so it is back in the next frame.
    held->setHeldByWorker(false);
    pixels = frame();
    EXPECT_EQ(pixels.getPixel(45, 5), sf::Color::Green);
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}
