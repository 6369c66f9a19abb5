#ifndef TESTS_CORE_GAMETESTSUPPORT_H
#define TESTS_CORE_GAMETESTSUPPORT_H

#include "Core/DisplayInfo.h"
#include "Core/Game.h"
#include "graphics/ScreenPostFX.h"
#include "support/EventInjection.h"
#include "support/FrameClock.h"
#include "support/ScriptTestSupport.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ombel
{
class SFMLManager;
}

namespace testsupport
{

/// A game whose hooks follow a script: onInit's result, onUpdate's result per frame (true past the list) and a
/// hook run inside each onUpdate. Stops itself, as a failure, after MaxFrames frames.
class ScriptedGame : public ombel::Game
{
public:
    static constexpr int MaxFrames = 100;

    void useFiles(const std::string& configFile, const std::string& resourcesFile);
    void addPostEffect(ombel::ScreenPostFX* effect) { m_postEffects.push_back(effect); }

    bool onInit() override;
    bool onUpdate() override;
    bool onQuit() override;

    bool initResult = true;
    std::vector<bool> updateResults;
    /// Called with the frame number (1 for the first frame).
    std::function<void(int)> updateHook;
    std::function<void()> quitHook;

    int inits = 0;
    int updates = 0;
    int quits = 0;
    /// The number of this frame's window events that each onUpdate saw.
    std::vector<std::size_t> eventsSeen;
};

/// Destroys every engine singleton and the current cutscene.
void destroyEngine();

/// A window resize as SFML reports it.
sf::Event resized(unsigned int width, unsigned int height);

/// A display offering the chosen fullscreen modes, with a 2560 x 1600 desktop and the focus; runs a hook when
/// the window manager deletes it.
class GameDisplay : public ombel::DisplayInfo
{
public:
    ~GameDisplay() override;

    std::vector<sf::VideoMode> getFullscreenModes() const override { return modes; }
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(2560, 1600, 32); }
    bool hasFocus(const sf::Window* /*window*/) const override { return true; }

    std::vector<sf::VideoMode> modes;
    std::function<void()> onDestroy;
};

/// A fresh engine per test on a fake display and clock, reading the window events queued with queue(); files
/// go to a scratch directory and log messages are collected. Everything is destroyed after the test.
class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Destroys the engine and makes it again.
    void freshEngine();
    void queue(const std::vector<sf::Event>& events);
    std::string configPath() const { return files.path("ombel.cfg"); }
    /// The engine's start-up without the window: configuration, managers, subscriptions.
    void load(ScriptedGame& game);

    ScriptFixture files;
    ombel::SFMLManager* window = nullptr;
    GameDisplay* display = nullptr;
    FrameClock clock;
    EventQueue windowEvents;

private:
    void makeEngine();
};

} // namespace testsupport

#endif
