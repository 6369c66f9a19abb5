/*
 * Draws backgrounds into an off-screen texture and steps their image through background loading by
 * hand, checking pixels, visibility and which images get unloaded. activate() queues a request,
 * serveOne() does the worker's share on the test thread, and queue->update() delivers the result
 * to the background. Nothing moves between those calls, so a test can deactivate or destroy the
 * background at an exact point of a load. The fixture sets up the manager singletons for each test
 * and tears them down after it.
 */
#include "graphics/Background.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/ResourceRequest.h"
#include "Core/ResourceResult.h"
#include "Core/ResourceWorker.h"
#include "Core/SFMLManager.h"
#include "support/FrameClock.h"
#include "support/ResourceTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace
{

using ombel::Background;
using ombel::DataManager;
using ombel::Resource;
using ombel::ResourceBackgroundQueue;

// Four different colours, none of them black, so a shift by one column shows and cleared target
// pixels cannot pass for picture pixels.
const sf::Color Columns[4] = {sf::Color::Red, sf::Color::Green, sf::Color::Blue, sf::Color::Yellow};

/// A 4 x 2 picture whose columns are red, green, blue and yellow.
sf::Image columnPicture()
{
    sf::Image picture;
    picture.create(4, 2);
    for (unsigned x = 0; x < 4; ++x)
        for (unsigned y = 0; y < 2; ++y)
            picture.setPixel(x, y, Columns[x]);
    return picture;
}

// The queue without a window: results are handed over at once, the worker's steps run on the test thread.
class BackgroundDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        window = ombel::SFMLManager::getInstance();
        // The manager reads the fixture's own clock from here on, so it must be destroyed before
        // the fixture's members are; TearDown() sees to that.
        window->setTimeSource(&clock);
        // Takes a first reading, so the next updateFrameTime() measures only the ticks a test
        // adds.
        window->updateFrameTime();
        manager = DataManager::getInstance();
        queue = ombel::DataManager::getInstance()->getBackgroundQueue();
        ResourceBackgroundQueue::Graphics graphics;
        graphics.windowReady = [] { return true; };
        // The lambda holds the fixture's address: the queue must not call it once the fixture is
        // gone.
        graphics.flush = [this] { ++flushes; };
        graphics.workerContexts = false;
        queue->setGraphics(graphics);
        // A failed ASSERT here skips the test body, but googletest still runs TearDown().
        ASSERT_TRUE(columnPicture().saveToFile(scratch.path("sea.png")));
        file = scratch.path("sea.png");
    }
    void TearDown() override
    {
        // The last textures go with the singletons: keep the OpenGL driver mapped so leak reports can name it.
        testsupport::keepGraphicsDriversLoaded();
        testsupport::destroyResourceSingletons();
        ombel::SFMLManager::destroyInstance();
    }

    /// Does what the worker does with the next request; false when none was taken.
    bool serveOne()
    {
        ombel::ResourceRequest request;
        // A marker set before the call: if it is still there after popRequest(), no request was
        // waiting.
        request.resource = ResourceBackgroundQueue::notQueued();
        queue->popRequest(request);
        if (request.resource == ResourceBackgroundQueue::notQueued())
            return false;
        ombel::ResourceResult result;
        worker.perform(request, result, *queue);
        // Only queues the result. The background hears of it at the next queue->update(), or a
        // test takes it out with popResult().
        queue->pushResult(std::move(result));
        return true;
    }

    /// A background read from a block naming the scratch picture, as a map layer makes it.
    std::unique_ptr<Background> readBackground()
    {
        auto background = std::make_unique<Background>();
        // The text starts after the opening brace, where read() expects to be, and the closing
        // brace ends the block. Reading only stores the file name; the image is asked for by
        // activate().
        std::istringstream block("filename " + file + "\n}\n");
        background->read(block);
        return background;
    }

    /// The pixels of one draw of background into a 4 x 2 target cleared to black.
    sf::Image drawn(const Background& background)
    {
        sf::RenderTexture target;
        // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(target.create(4, 2));
        target.clear(sf::Color::Black);
        target.draw(background);
        // SFML brings the target's texture up to date in display(), so it has to come before the
        // pixels are copied.
        target.display();
        return target.getTexture().copyToImage();
    }

    testsupport::FrameClock clock{1000000, 1000000};
    ombel::SFMLManager* window = nullptr;
    DataManager* manager = nullptr;
    ResourceBackgroundQueue* queue = nullptr;
    testsupport::ScratchDirectory scratch;
    ombel::ResourceWorker worker;
    // Tests compare this count before and after a call, since earlier steps may have flushed too.
    std::atomic<int> flushes{0};
    std::string file;
};

// An offset of 1 moves the picture one column to the left. With x looping, column 3 shows
// Columns[(3 + 1) % 4], the red that left on the other side; without it, column 3 keeps the black
// of the cleared target.
TEST_F(BackgroundDisplayTest, ScrolledTileWrapsOnLoopingAxesOnly)
{
    Resource* loaded = manager->loadImage("sea", file, nullptr, false, "General");
    ASSERT_NE(loaded, nullptr);
    // The image is already loaded, so it is shown at once, without activate().
    Background background(manager->getImage("sea", "General"));
    EXPECT_EQ(background.getFileName(), file);
    EXPECT_TRUE(background.isImageShown());
    background.setScrollingOffset(1.f, 0.f);

    background.setLooping(true, false);
    const sf::Image looping = drawn(background);
    for (unsigned x = 0; x < 4; ++x)
    {
        SCOPED_TRACE("column " + std::to_string(x));
        EXPECT_EQ(looping.getPixel(x, 0), Columns[(x + 1) % 4]);
        EXPECT_EQ(looping.getPixel(x, 1), Columns[(x + 1) % 4]);
    }

    background.setLooping(false, false);
    const sf::Image single = drawn(background);
    EXPECT_EQ(single.getPixel(0, 0), Columns[1]);
    EXPECT_EQ(single.getPixel(2, 1), Columns[3]);
    EXPECT_EQ(single.getPixel(3, 0), sf::Color::Black) << "the part scrolled out is not drawn again";
}

// Scrolling goes on while nothing is drawn and updates are off, so a background made visible later
// is where it would have been anyway.
TEST_F(BackgroundDisplayTest, DrawingAdvancesScrollingWhenHiddenAndWithUpdatesDisabled)
{
    ASSERT_NE(manager->loadImage("sea", file, nullptr, false, "General"), nullptr);
    Background background(manager->getImage("sea", "General"));
    background.setAutoScrolling(-10.f, 0.f);
    background.setVisible(false);
    background.setUpdateEnabled(false);
    // 100000 ticks at 1000000 per second make 0.1 s. The speed is subtracted from the offset: 0 -
    // (-10 * 0.1) = 1, within the width of 4, so nothing wraps.
    clock.ticks += 100000;
    window->updateFrameTime();
    const sf::Image pixels = drawn(background);
    EXPECT_EQ(pixels.getPixel(0, 0), sf::Color::Black);
    EXPECT_FLOAT_EQ(background.getScrollingOffset().x, 1.f);
}

// Follows one image through load, unload and a second load, each needing its own serveOne() and
// update().
TEST_F(BackgroundDisplayTest, ActivationLoadsInTheBackgroundAndDeactivationGivesTheImageBack)
{
    std::unique_ptr<Background> background = readBackground();
    background->activate();
    EXPECT_TRUE(background->isActivated());
    EXPECT_FALSE(background->isVisible()) << "hidden until the image arrives";
    Resource* pending = background->getPendingImage();
    ASSERT_NE(pending, nullptr);
    // The image is registered under its file path as soon as it is requested, before any pixels
    // are there.
    EXPECT_EQ(manager->getImage(file, "General").get(), pending);

    ASSERT_TRUE(serveOne());
    queue->update();
    EXPECT_TRUE(background->isVisible());
    EXPECT_TRUE(background->isImageShown());
    EXPECT_EQ(background->getPendingImage(), nullptr);
    ASSERT_NE(background->getTexture(), nullptr);
    EXPECT_EQ(background->getTexture()->getSize(), sf::Vector2u(4, 2));
    EXPECT_EQ(background->getTextureRect(), sf::IntRect(0, 0, 4, 2));

    const int flushesBefore = flushes;
    // The background drops to the default texture at once, while the image itself stays with the
    // manager until the queued unload has been served and update() has run.
    background->deactivate();
    EXPECT_FALSE(background->isVisible());
    EXPECT_FALSE(background->isImageShown());
    EXPECT_EQ(background->getTexture(), &manager->getDefaultTexture());
    EXPECT_GT(flushes, flushesBefore);
    ASSERT_TRUE(serveOne()) << "the image's unload is queued";
    queue->update();
    EXPECT_FALSE(manager->getImage(file, "General"));

    // Activated again, it asks for the image anew.
    background->activate();
    ASSERT_NE(background->getPendingImage(), nullptr);
    ASSERT_TRUE(serveOne());
    queue->update();
    EXPECT_TRUE(background->isVisible());
}

// A cancelled load leaves neither a request for the worker nor an image in the manager, and does
// not stand in the way of a later activation.
TEST_F(BackgroundDisplayTest, DeactivatingWhileALoadIsPendingCancelsIt)
{
    std::unique_ptr<Background> background = readBackground();
    background->activate();
    ASSERT_NE(background->getPendingImage(), nullptr);
    background->deactivate();
    EXPECT_FALSE(background->isActivated());
    EXPECT_FALSE(serveOne()) << "the cancelled request is dropped";
    queue->update();
    EXPECT_FALSE(manager->getImage(file, "General"));
    EXPECT_FALSE(background->isVisible());

    background->activate();
    ASSERT_TRUE(serveOne());
    queue->update();
    EXPECT_TRUE(background->isVisible());
    EXPECT_TRUE(background->isImageShown());
}

// Here the worker has finished, but update() has not yet delivered the result when the background
// is deactivated. update() must then drop the result and release the image, or it would stay
// loaded with no one using it.
TEST_F(BackgroundDisplayTest, AResultFinishedBeforeDeactivationIsSwallowedAndTheImageReleased)
{
    std::unique_ptr<Background> background = readBackground();
    background->activate();
    ASSERT_TRUE(serveOne());
    background->deactivate();
    queue->update();
    EXPECT_FALSE(background->isVisible());
    EXPECT_FALSE(background->isImageShown());
    EXPECT_FALSE(manager->getImage(file, "General"));
}

TEST_F(BackgroundDisplayTest, AResultAfterDeactivationReleasesTheImageAgain)
{
    std::unique_ptr<Background> background = readBackground();
    background->activate();
    ASSERT_TRUE(serveOne());
    ombel::ResourceResult result;
    // Taking the result out by hand lets the test deliver it after deactivate(), which update()
    // would not do.
    queue->popResult(result);
    ASSERT_EQ(result.status, ombel::ResourceResult::Loaded);
    // Deactivated without going through the queue's cancel: the listener hears the result itself.
    background->deactivate();
    queue->uncancel(result.resource);
    const int flushesBefore = flushes;
    // An inactive background must give back the image it receives. The image is gone right after
    // this call, with no unload to serve.
    background->onResourceEvent(result);
    EXPECT_FALSE(background->isVisible());
    EXPECT_EQ(background->getPendingImage(), nullptr);
    EXPECT_GT(flushes, flushesBefore);
    EXPECT_FALSE(manager->getImage(file, "General"));
}

// A request that outlived its background would later report to a destroyed listener, so the
// destructor has to withdraw it.
TEST_F(BackgroundDisplayTest, DestroyingABackgroundWithAPendingLoadCancelsIt)
{
    std::unique_ptr<Background> background = readBackground();
    background->activate();
    ASSERT_NE(background->getPendingImage(), nullptr);
    background.reset();
    EXPECT_FALSE(serveOne()) << "the request is dropped";
}

// A background unloads only an image it requested itself. One found already loaded belongs to
// whoever loaded it and must survive deactivate().
TEST_F(BackgroundDisplayTest, AnImageTheGameLoadedIsShownButNeverUnloaded)
{
    // Loaded under the file path as its name, since that is the name the background looks up.
    ASSERT_NE(manager->loadImage(file, file, nullptr, false, "General"), nullptr);
    std::unique_ptr<Background> background = readBackground();
    background->activate();
    EXPECT_TRUE(background->isVisible());
    EXPECT_TRUE(background->isImageShown());
    EXPECT_EQ(background->getPendingImage(), nullptr);
    background->deactivate();
    EXPECT_FALSE(serveOne()) << "no unload is queued";
    EXPECT_TRUE(manager->getImage(file, "General"));
    EXPECT_EQ(background->getTexture(), &manager->getDefaultTexture());
}

} // namespace
