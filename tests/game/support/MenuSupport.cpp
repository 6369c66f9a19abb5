/*
 * Prepares a menu's pictures and sounds on disk and plays the user in front of a menu screen.
 * SetUp writes the files, then measures how window points map to world points. Tests then aim in
 * world coordinates through moveTo, and step feeds the events to the screen before its draw and
 * update. Switches and sound plays are read back afterwards, each read starting a new count.
 */
#include "support/MenuSupport.h"

#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "game/states/GameManager.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace testsupport
{

namespace
{

struct Picture
{
    const char* file;
    unsigned int width;
    unsigned int height;
    sf::Color colour;
};

// No two entries share a colour, so a drawn pixel tells which picture it came from. A new entry
// needs a colour of its own.
const Picture Pictures[] = {
    {"background.png", 1280, 720, sf::Color(20, 20, 90)},  {"fond.png", 1280, 720, sf::Color(90, 20, 20)},
    {"fondControl.png", 1280, 720, sf::Color(20, 90, 20)}, {"logo.png", 600, 200, sf::Color(250, 250, 0)},
    {"sword.png", 64, 64, sf::Color(255, 0, 255)},         {"new.png", 356, 300, sf::Color(200, 0, 0)},
    {"continue.png", 356, 300, sf::Color(0, 200, 0)},      {"option.png", 356, 300, sf::Color(0, 0, 200)},
    {"credits.png", 356, 300, sf::Color(200, 200, 0)},     {"quit.png", 356, 300, sf::Color(0, 200, 200)},
    {"control.png", 356, 300, sf::Color(200, 0, 200)},     {"sound.png", 356, 300, sf::Color(120, 60, 0)},
    {"language.png", 356, 300, sf::Color(0, 120, 60)},     {"return.png", 356, 300, sf::Color(60, 0, 120)},
    {"none.png", 356, 300, sf::Color(120, 120, 120)},      {"english.png", 356, 300, sf::Color(160, 100, 40)},
    {"french.png", 356, 300, sf::Color(40, 100, 160)},     {"sword+.png", 40, 40, sf::Color(255, 128, 0)},
    {"sword-.png", 40, 40, sf::Color(0, 128, 255)},        {"selector.png", 20, 40, sf::Color(255, 255, 255)},
    {"gslider.png", 300, 20, sf::Color(128, 0, 0)},
};

} // namespace

sf::Color menuColour(const std::string& file)
{
    const auto found = std::find_if(std::begin(Pictures), std::end(Pictures),
                                    [&file](const Picture& picture) { return file == picture.file; });
    // Each colour in the table is opaque, so Transparent can only mean an unknown file name.
    return found != std::end(Pictures) ? found->colour : sf::Color::Transparent;
}

void MenuFixture::SetUp()
{
    GameStateFixture::SetUp();
    recorder.install();
    for (const Picture& picture : Pictures)
        tree.writeImage(std::string("Asset/Menu/") + picture.file, picture.width, picture.height, picture.colour);
    tree.writeSound("Audio/SE/menu/se_menu_mouse_click.ogg", 0.1f);
    tree.writeSound("Audio/SE/menu/se_menu_mouse_on_button.ogg", 0.1f, 880.f);
    GameManager::getInstance()->frameTime = 0.025f;
    mapPointer();
}

// Samples the pointer's world position at window points 0 and 1000 on both axes and derives an
// offset and a scale from them. If x reads 100 and then 2100, the origin is 100 and the scale 2,
// so moveTo(600, y) aims at window x (600 - 100) / 2 = 250. This holds only while the view is not
// rotated.
void MenuFixture::mapPointer()
{
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    input({mouseMoved(0, 0)});
    m_origin = mouse->getPosition(false);
    input({mouseMoved(1000, 1000)});
    const kinra::Vector2<float> far = mouse->getPosition(false);
    m_scale = kinra::Vector2<float>((far.x - m_origin.x) / 1000.f, (far.y - m_origin.y) / 1000.f);
    input({mouseMoved(0, 0)});
}

sf::Event MenuFixture::moveTo(float x, float y) const
{
    // Rounded to the nearest pixel, as a plain cast would cut 249.99 down to 249.
    return mouseMoved(static_cast<int>(std::lround((x - m_origin.x) / m_scale.x)),
                      static_cast<int>(std::lround((y - m_origin.y) / m_scale.y)));
}

void MenuFixture::step(MotherState& screen, const std::vector<sf::Event>& events)
{
    input(events);
    screen.draw();
    screen.update();
}

// Press and release go in separate steps so that the screen draws and updates once with the button
// down.
void MenuFixture::click(MotherState& screen, float x, float y)
{
    step(screen, {moveTo(x, y), mousePressed(sf::Mouse::Left)});
    step(screen, {mouseReleased(sf::Mouse::Left)});
}

int MenuFixture::takeSwitch()
{
    StateManager* states = StateManager::getInstance();
    const int flag = states->getPendingSwitch();
    states->clearPendingSwitch();
    // The flag was read before the clearing, so a second call returns 0 unless a new switch was
    // asked for.
    return flag;
}

int MenuFixture::playsOf(const void* source)
{
    const std::vector<std::string> trace = recorder.take(source);
    // rfind with position 0 tests for a prefix: only lines that begin with "play" count.
    return static_cast<int>(
        std::count_if(trace.begin(), trace.end(), [](const std::string& line) { return line.rfind("play", 0) == 0; }));
}

} // namespace testsupport
