/*
 * Runs SFMLManager against a real X display, covering what needs an actual window, render texture
 * or OpenGL context. The fixture sets a 640x480 windowed mode but opens nothing, so each test
 * calls openWindow itself before it asks for the window or the render texture. The tests follow
 * the window through a mode change and its closing, watch cameras act on the render texture's
 * view, and pass textures from worker threads to the main thread.
 */
#include "Core/Camera.h"
#include "Core/SFMLManager.h"
#include "gui/GuiLayer.h"
#include "support/display/DisplayTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Context.hpp>
#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{

using ombel::Camera;
using ombel::SFMLManager;

class SFMLManagerDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // No DISPLAY skips the test, but a DISPLAY whose server does not answer fails it below, so
        // a broken setup is not mistaken for an absent one.
        if (std::getenv("DISPLAY") == nullptr)
        {
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        manager = SFMLManager::getInstance();
        ASSERT_TRUE(manager->setVideoMode(640, 480, false, 32));
    }

    // googletest calls TearDown even after SetUp skipped or failed. manager may still be null
    // then, so just the static functions are used here.
    void TearDown() override
    {
        SFMLManager::destroyInstance();
        ombel::GuiLayer::destroyInstance();
    }

    SFMLManager* manager = nullptr;
};

// The first opening fixes the definition at 640x480. Later modes change the window, while the
// render texture and definition stay as they were.
TEST_F(SFMLManagerDisplayTest, RenderTextureKeepsTheVideoModeOfTheFirstOpening)
{
    manager->setTitle("Keoli");
    manager->openWindow();
    sf::RenderWindow* window = manager->getWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(manager->getRenderTexture(), nullptr);
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(manager->getRenderTexture()->getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(manager->getDefinition(), sf::VideoMode(640, 480, 32));

    // Once the window is open the title no longer changes.
    manager->setTitle("Other");
    EXPECT_EQ(manager->getTitle(), "Keoli");

    // A later mode rebuilds the same window; the render texture keeps its size and is letterboxed.
    EXPECT_TRUE(manager->setVideoMode(800, 500, false, 32));
    // The pointer stays the same across a mode change, so code that holds it need not fetch it
    // again.
    EXPECT_EQ(manager->getWindow(), window);
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(window->getSize(), sf::Vector2u(800, 500));
    EXPECT_EQ(manager->getRenderTexture()->getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(manager->getDefinition(), sf::VideoMode(640, 480, 32));
    float offsetX, offsetY, scaleX, scaleY;
    manager->getViewport(offsetX, offsetY, scaleX, scaleY);
    // Of 800/640 = 1.25 and 500/480 = 1.0417 the smaller is the scale, so the height is filled.
    // The picture is then about 666.7 wide, which leaves a bar of about 66.7 on either side.
    EXPECT_FLOAT_EQ(scaleX, 500.f / 480.f);
    EXPECT_FLOAT_EQ(offsetX, (800.f - 640.f * (500.f / 480.f)) / 2.f);
    EXPECT_FLOAT_EQ(offsetY, 0.f);

    // Closing keeps the window object, so window may still be asked below; after destroyWindow
    // that pointer must not be used.
    manager->closeWindow();
    EXPECT_FALSE(window->isOpen());
    manager->destroyWindow();
    EXPECT_EQ(manager->getWindow(), nullptr);
    EXPECT_EQ(manager->getRenderTexture(), nullptr);
}

TEST_F(SFMLManagerDisplayTest, ANewWindowsReportedSizeIsNotANewSize)
{
    manager->openWindow();
    sf::RenderWindow* window = manager->getWindow();
    sf::Event event;
    // The X server reports the size asynchronously, so events are polled for about 100 ms rather
    // than once.
    for (int poll = 0; poll < 20; ++poll)
    {
        while (window->pollEvent(event))
        {
            if (event.type == sf::Event::Resized)
            {
                EXPECT_FALSE(manager->isNewWindowSize(event.size.width, event.size.height))
                    << event.size.width << "x" << event.size.height;
            }
        }
        sf::sleep(sf::milliseconds(5));
    }
}

TEST_F(SFMLManagerDisplayTest, CamerasSetTheRenderTexturesView)
{
    manager->openWindow();
    sf::RenderTexture& texture = *manager->getRenderTexture();
    Camera camera;
    camera.setCenter(100.f, 50.f);
    camera.setSize(200.f, 100.f);

    manager->addCamera("MainCamera", &camera);
    manager->useCamera("MainCamera");
    EXPECT_EQ(texture.getView().getCenter(), sf::Vector2f(100.f, 50.f));

    // The view is replaced behind the manager's back to show that applyCurrentView puts the
    // current camera's view back.
    texture.setView(texture.getDefaultView());
    manager->applyCurrentView();
    EXPECT_EQ(texture.getView().getCenter(), sf::Vector2f(100.f, 50.f));

    // With no camera left, the view falls back to the definition: centre 640/2, 480/2 and size
    // 640x480.
    manager->removeCamera("MainCamera");
    EXPECT_EQ(texture.getView().getCenter(), sf::Vector2f(320.f, 240.f));
    Camera* stand = manager->getCurrentCamera();
    EXPECT_EQ(stand->getCenter(), sf::Vector2f(320.f, 240.f));
    EXPECT_EQ(stand->getSize(), sf::Vector2f(640.f, 480.f));

    manager->setDefaultCamera(&camera);
    // Registration under "DefaultCamera" happens here because a render texture exists.
    EXPECT_EQ(manager->getCamera("DefaultCamera"), &camera);
    EXPECT_EQ(manager->getCurrentCamera(), &camera);
    EXPECT_EQ(texture.getView().getCenter(), sf::Vector2f(100.f, 50.f));
}

TEST_F(SFMLManagerDisplayTest, WorkerThreadsFlushTheirTexturesForTheMainContext)
{
    manager->openWindow();
    const sf::Color colors[] = {sf::Color::Red, sf::Color::Green, sf::Color::Blue};
    constexpr int Workers = 3;
    sf::Texture textures[Workers];

    std::vector<std::thread> threads;
    for (int i = 0; i < Workers; ++i)
    {
        // i is captured by value since the loop changes it. The other captures are references,
        // which stay valid because the threads are joined before this scope ends.
        threads.emplace_back(
            [&, i]
            {
                // OpenGL calls need a context active on the calling thread, and SFML's contexts
                // share their textures.
                sf::Context context;
                sf::Image pixels;
                pixels.create(4, 4, colors[i]);
                textures[i].loadFromImage(pixels);
                // The upload must be flushed while this context is still active, or the main
                // context might read a texture that is not yet filled.
                manager->flushGL(false);
                context.setActive(false);
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    // Read back in the main thread's context.
    for (int i = 0; i < Workers; ++i)
    {
        const sf::Image pixels = textures[i].copyToImage();
        ASSERT_EQ(pixels.getSize(), sf::Vector2u(4, 4));
        // A colour per worker also reveals textures mixed up between threads.
        EXPECT_EQ(pixels.getPixel(1, 1), colors[i]) << "worker " << i;
    }
}

} // namespace
