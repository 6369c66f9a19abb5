#ifndef TESTS_GAME_GAMESTATESUPPORT_H
#define TESTS_GAME_GAMESTATESUPPORT_H

#include "Core/DisplayInfo.h"
#include "game/entities/Character.h"
#include "game/states/MotherState.h"
#include "support/EventInjection.h"
#include "support/FrameClock.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/View.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombel
{
class Animation;
}

namespace testsupport
{

/// Deletes the game's states and singletons (state manager, registries, players, game manager, camera, level
/// registry, head-up display, music, sound cache), removes the audio recorder, drops the pending switch, the level
/// target, a replaced loading body and the guards' process-wide count and alert, sets the spider fight back to not
/// begun, then destroys the engine managers.
void resetGame();

/// A display without X whose focus and pointer (relative to the window) the test sets.
class FakeGameDisplay : public ombel::DisplayInfo
{
public:
    struct Shared
    {
        bool focus = true;
        sf::Vector2i pointer{100, 100};
    };

    explicit FakeGameDisplay(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    std::vector<sf::VideoMode> getFullscreenModes() const override { return {}; }
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(2560, 1600, 32); }
    bool hasFocus(const sf::Window*) const override { return m_shared->focus; }
    sf::Vector2i getPointerPosition(const sf::Window*) const override { return m_shared->pointer; }
    void setPointerPosition(const sf::Window*, const sf::Vector2i& position) override { m_shared->pointer = position; }

private:
    std::shared_ptr<Shared> m_shared;
};

/// A data tree of the test's own: "<root>/Data/..." with the working directory at "<root>/run/game/cwd", three
/// levels below, for the time the object lives. Pictures are written as PNG files.
class DataTree
{
public:
    DataTree();
    ~DataTree();

    DataTree(const DataTree&) = delete;
    DataTree& operator=(const DataTree&) = delete;

    /// Writes a width x height picture of one colour at "Data/<relative>".
    void writeImage(const std::string& relative, unsigned int width, unsigned int height, sf::Color colour) const;
    /// Writes an Ogg Vorbis sound of seconds length (a mono tone of pitch hertz) at "Data/<relative>".
    void writeSound(const std::string& relative, float seconds, float pitch = 440.f) const;
    std::filesystem::path dataPath(const std::string& relative) const { return m_root / "Data" / relative; }
    const std::filesystem::path& workingDirectory() const { return m_cwd; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_cwd;
    std::filesystem::path m_previous;
};

/// A fresh game per test: the window manager on a fake display, window events from queue(), the frame clock
/// stepping 25 ms, the keyboard and mouse made, the state manager made without its start-up. Reset after the test.
class GameStateFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// One frame as the engine runs it for input: clock step, frame time, device ageing, window events.
    void input(const std::vector<sf::Event>& events = {});
    /// input(), then the state manager's update.
    bool frame(const std::vector<sf::Event>& events = {});
    /// Makes joystick 0 with its axes read from axes (index -> position, 0 elsewhere).
    void connectJoystick();

    std::shared_ptr<FakeGameDisplay::Shared> display = std::make_shared<FakeGameDisplay::Shared>();
    FrameClock clock;
    EventQueue windowEvents;
    /// Joystick 0's axis positions while connected.
    std::shared_ptr<std::vector<float>> axes = std::make_shared<std::vector<float>>(8, 0.f);
};

/// The window manager's off-screen texture (the window opened when needed) cleared to black, painted by draw and
/// read back, with its pixels looked up at world points.
class DrawnFrame
{
public:
    explicit DrawnFrame(const std::function<void()>& draw);

    /// False when there is no off-screen texture (no display).
    bool isValid() const { return m_valid; }
    /// The pixel at the world point (x, y) through the current view.
    sf::Color at(float x, float y) const;

private:
    bool m_valid = false;
    sf::Image m_picture;
    sf::View m_view;
    sf::Vector2u m_size;
};

/// An animation named name of two frames without images, looping: enough for a sprite to report that name.
std::unique_ptr<ombel::Animation> namedAnimation(const std::string& name);

/// A character that records its updates, draws and deletion in a shared journal under its label.
class RecordingEntity : public Character
{
public:
    RecordingEntity(std::string label, std::shared_ptr<std::vector<std::string>> journal, float x = 640.f,
                    float y = 360.f, float z = 100.f);
    ~RecordingEntity() override;

    void update() override;
    void draw() override;

    std::string label;
    std::shared_ptr<std::vector<std::string>> journal;
    /// Run by update, when set.
    std::function<void()> onUpdate;
};

/// A screen state that records its life in a shared journal.
class RecordingState : public MotherState
{
public:
    RecordingState(std::string label, std::shared_ptr<std::vector<std::string>> journal);
    ~RecordingState() override;

    void update() override;

    std::string label;
    std::shared_ptr<std::vector<std::string>> journal;
    /// Run by update, when set.
    std::function<void()> onUpdate;
};

} // namespace testsupport

#endif
