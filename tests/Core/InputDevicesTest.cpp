/*
 * Drives the keyboard, mouse and joystick classes with made-up SFML events and checks the states
 * they report. A played frame has a fixed order: the device ages its states with update(), takes
 * the frame's events and is then read, so a press reads as new for one frame and as held
 * afterwards. Keyboard and mouse events pass through the event manager singleton or go straight to
 * the device, joystick events only straight. A second fixture sets a window, a definition and at
 * times a camera to check how pointer positions and movements are converted. The last tests pin
 * the name tables for keys, buttons, axes and shortcuts.
 */
#include "Core/Camera.h"
#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/InputNames.h"
#include "Core/Joystick.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Core/Shortcut.h"
#include "support/InputTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace testsupport;
using ombel::EventManager;
using ombel::KeyState;

using Frames = std::vector<std::vector<sf::Event>>;

/// Per frame: events to pump after the device's ageing, and the state read at the end of the frame.
struct AgeingCase
{
    const char* name;
    Frames frames;
    // One entry per frame: 1 for the frame of a press, 2 while held, 0 for the frame of a release
    // and -1 for no state.
    std::vector<int> expected;
};

// Adds a frame player to the shared input fixture. The table tests build a new device for each
// case, so no state passes from one case to the next.
class InputDevicesTest : public InputFixture
{
protected:
    /// Runs the frames on a device: its ageing, then the frame's events through the event manager (keyboard,
    /// mouse) or straight to the device (joystick, as the input manager hands them over).
    template <typename Device, typename Read>
    std::vector<int> play(Device& device, const Frames& frames, bool throughManager, Read read)
    {
        std::vector<int> states;
        for (const auto& events : frames)
        {
            // Ageing has to come first: after the events it would turn a new press into a hold
            // before it could be read.
            device.update();
            if (throughManager)
            {
                queue(events);
                // Reaches the device only through its registration with the manager, which lasts
                // as long as the device lives.
                EventManager::getInstance()->pollEvents();
                EventManager::getInstance()->clearEvents();
            }
            else
            {
                for (const sf::Event& event : events)
                    device.onWindowEvent(event);
            }
            states.push_back(read(device));
        }
        return states;
    }
};

// Keyboard

TEST_F(InputDevicesTest, KeyboardStatesLastOneFrameForPressesAndReleases)
{
    const sf::Event down = keyPressed(sf::Keyboard::Q);
    const sf::Event up = keyReleased(sf::Keyboard::Q);
    // In "press, release next frame" the first frame reads 1; the second ages that to a hold, then
    // takes the release and reads 0; the third ages it to -1. A repeated press while held stays 2,
    // and releasing a key that has no state stays -1.
    const AgeingCase cases[] = {
        {"press then hold", {{down}, {}, {}}, {1, 2, 2}},
        {"press, release next frame", {{down}, {up}, {}}, {1, 0, -1}},
        {"key repeat while held", {{down}, {down}, {down, down}}, {1, 2, 2}},
        {"release without a state", {{up}, {}}, {-1, -1}},
        {"press again the frame after a release", {{down}, {up}, {down}, {}}, {1, 0, 1, 2}},
        {"another key leaves it alone", {{keyPressed(sf::Keyboard::S)}}, {-1}},
    };
    for (const AgeingCase& c : cases)
    {
        ombel::Keyboard keyboard;
        const auto states =
            play(keyboard, c.frames, true, [](const ombel::Keyboard& k) { return k.getKeyState(sf::Keyboard::Q); });
        EXPECT_EQ(states, c.expected) << c.name;
    }
}

TEST_F(InputDevicesTest, KeyboardKeepsLastKeyModifiersAndPrintableCharacters)
{
    ombel::Keyboard keyboard;
    // Of these characters only 'x' is accepted; 31 and 128 lie just outside the range. The refused
    // ones come after it, so they must neither replace nor clear it.
    queue({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Left, true, false, true), textEntered('x'), textEntered(31),
           textEntered(128), textEntered(0x263A)});
    EventManager::getInstance()->pollEvents();
    EXPECT_EQ(keyboard.getLastKey(), sf::Keyboard::Left);
    EXPECT_EQ(keyboard.getLeftState(), KeyState::Pressed);
    EXPECT_TRUE(keyboard.getShift());
    EXPECT_FALSE(keyboard.getAlt());
    EXPECT_TRUE(keyboard.getControl());
    EXPECT_EQ(keyboard.getChar(), 'x'); // control codes and non-ASCII characters are ignored

    // A release takes the event's modifiers; the character lasts one frame.
    keyboard.update();
    EXPECT_EQ(keyboard.getChar(), 0);
    keyboard.onWindowEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Right, false, true, false));
    EXPECT_FALSE(keyboard.getShift());
    EXPECT_TRUE(keyboard.getAlt());
    // Right was never pressed, so its release creates no Released state.
    EXPECT_EQ(keyboard.getRightState(), KeyState::None);

    keyboard.onWindowEvent(textEntered(' '));
    EXPECT_EQ(keyboard.getChar(), ' ');
    // 127 is the upper end of the accepted range, as the space, 32, is the lower.
    keyboard.onWindowEvent(textEntered(127));
    EXPECT_EQ(keyboard.getChar(), 127);
}

TEST_F(InputDevicesTest, KeyboardReleaseAllReleasesHeldKeysAndDropsModifiers)
{
    ombel::Keyboard keyboard;
    // Sets up three situations: Up is held since an earlier frame, Space is newly pressed, and
    // Down was pressed and released within this frame. Only the two that are still down may turn
    // to Released.
    keyboard.onWindowEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Up, true, true, true));
    keyboard.update();
    keyboard.onWindowEvent(keyPressed(sf::Keyboard::Space));
    keyboard.onWindowEvent(keyPressed(sf::Keyboard::Down));
    keyboard.onWindowEvent(keyReleased(sf::Keyboard::Down));

    keyboard.releaseAll();
    EXPECT_EQ(keyboard.getUpState(), KeyState::Released);
    EXPECT_EQ(keyboard.getSpaceState(), KeyState::Released);
    EXPECT_EQ(keyboard.getDownState(), KeyState::None);
    EXPECT_FALSE(keyboard.getShift() || keyboard.getAlt() || keyboard.getControl());

    // Unlike releaseAll(), clear() drops the states at once, without a frame of Released.
    keyboard.clear();
    EXPECT_EQ(keyboard.getUpState(), KeyState::None);
}

TEST_F(InputDevicesTest, DevicesLeaveTheEventManagerWhenDestroyed)
{
    // The inner scope ends both devices before the second loop; one left registered could be
    // called by the manager after its destruction. Null is expected once nobody observes a type,
    // so nothing else may be registered for these types during the test.
    EventManager* events = EventManager::getInstance();
    {
        ombel::Keyboard keyboard;
        ombel::Mouse mouse;
        for (int type : {4, 5, 6, 7, 8, 9, 10})
            EXPECT_NE(events->getObservers(type), nullptr) << type;
    }
    for (int type : {4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(events->getObservers(type), nullptr) << type;
}

// Mouse

TEST_F(InputDevicesTest, MouseStatesLastOneFrameForPressesAndReleases)
{
    const sf::Event down = mousePressed(sf::Mouse::Left);
    const sf::Event up = mouseReleased(sf::Mouse::Left);
    // Two results differ from the keyboard: a second press while held reads 1 again, and a release
    // with no press before it reads 0 for a frame.
    const AgeingCase cases[] = {
        {"press then hold", {{down}, {}, {}}, {1, 2, 2}},
        {"press, release next frame", {{down}, {up}, {}, {}}, {1, 0, -1, -1}},
        {"pressed again while held", {{down}, {}, {down}, {}}, {1, 2, 1, 2}},
        {"release without press", {{up}, {}}, {0, -1}},
    };
    for (const AgeingCase& c : cases)
    {
        ombel::Mouse mouse;
        const auto states = play(mouse, c.frames, true, [](const ombel::Mouse& m) { return m.getLeftButtonState(); });
        EXPECT_EQ(states, c.expected) << c.name;
    }
}

TEST_F(InputDevicesTest, MouseFollowsPointerAndWheel)
{
    ombel::Mouse mouse;
    queue({mouseMoved(10, 20), mouseMoved(15, 12), wheelMoved(2), wheelMoved(-1), mousePressed(sf::Mouse::Right)});
    EventManager::getInstance()->pollEvents();

    EXPECT_EQ(mouse.getWindowPosition(), kinra::Vector2<float>(15, 12));
    // The difference between the last two positions, 15 - 10 and 12 - 20, not the way from where
    // the pointer stood at first.
    EXPECT_EQ(mouse.getMovement(), kinra::Vector2<float>(5, -8));
    EXPECT_EQ(mouse.getRightButtonState(), KeyState::Pressed);
    EXPECT_EQ(mouse.takeWheelDelta(), -1); // the last movement, not a sum
    // Taking the wheel movement resets it, so it is delivered once.
    EXPECT_EQ(mouse.takeWheelDelta(), 0);

    mouse.update();
    EXPECT_EQ(mouse.getMovement(), kinra::Vector2<float>(0, 0));

    mouse.onWindowEvent(wheelMoved(3));
    // Besides releasing the held button, this drops a wheel movement that nobody has taken yet.
    mouse.releaseAll();
    EXPECT_EQ(mouse.getRightButtonState(), KeyState::Released);
    EXPECT_EQ(mouse.takeWheelDelta(), 0);
}

// Fixes the window geometry for the position tests and owns the camera that some of them use.
class MousePositionTest : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Window 1920 x 1200 showing a 1280 x 720 picture: scale 1.5, bars of 60 pixels above and below.
        ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
        window->setVideoMode(1920, 1200, false, 32);
        window->setDefinition(1280, 720, 32);
    }

    void TearDown() override
    {
        // The manager was given the address of m_camera, which dies with the fixture, so the
        // camera has to be taken out first. Tests that never added it come through here too.
        ombel::SFMLManager::getInstance()->removeCamera("zoomed");
        InputFixture::TearDown();
    }

    /// A camera of half the definition's size centred on (1000, 500).
    void useZoomedCamera()
    {
        // The view then spans 680 to 1320 across and 320 to 680 down.
        m_camera.setCenter(1000, 500);
        m_camera.setSize(640, 360);
        ombel::SFMLManager::getInstance()->addCamera("zoomed", &m_camera);
        ombel::SFMLManager::getInstance()->useCamera("zoomed");
    }

    // A member and not a local, so that it outlives the call that hands its address to the
    // manager.
    ombel::Camera m_camera;
};

TEST_F(MousePositionTest, PositionGoesThroughLetterboxAndView)
{
    struct Case
    {
        const char* name;
        bool zoomed;
        bool viewRelative;
        int x, y;
        float expectedX, expectedY;
    };
    // Take (960, 600): without the upper bar 540 remains of the height, and dividing by 1.5 gives
    // (640, 360). The zoomed camera halves this to (320, 180), the view-relative answer; adding
    // the view's top-left corner (680, 320) gives (1000, 500) in the world.
    const Case cases[] = {
        {"default view, world", false, false, 960, 600, 640, 360},
        {"default view, view relative", false, true, 960, 600, 640, 360},
        {"top-left of the picture", false, false, 0, 60, 0, 0},
        {"zoomed camera, world", true, false, 960, 600, 1000, 500},
        {"zoomed camera, view relative", true, true, 960, 600, 320, 180},
    };
    for (const Case& c : cases)
    {
        // The camera stays in use for the rows that follow, so zoomed rows must stand last in the
        // table.
        if (c.zoomed)
            useZoomedCamera();
        ombel::Mouse mouse;
        mouse.onWindowEvent(mouseMoved(c.x, c.y));
        const kinra::Vector2<float> position = mouse.getPosition(c.viewRelative);
        EXPECT_FLOAT_EQ(position.x, c.expectedX) << c.name;
        EXPECT_FLOAT_EQ(position.y, c.expectedY) << c.name;
    }
}

// A mouse stands where the display's pointer is from the start, before any move: in window pixels and through the
// letterbox and view as a move there reports it, without a movement; so does the input manager's.
TEST_F(MousePositionTest, ANewMouseStandsWhereThePointerIs)
{
    struct Case
    {
        const char* name;
        bool zoomed;
        int x, y;
    };
    // Points outside the picture count too: it ends at y = 60 + 1080 = 1140, so 1150 lies in the
    // lower bar, and (-1, -1) is off the window. Their window positions are expected unclamped.
    const Case cases[] = {
        {"picture's centre", false, 960, 600},
        {"top-left of the picture", false, 0, 60},
        {"in the bar below the picture", false, 300, 1150},
        {"off the window", false, -1, -1},
        {"zoomed camera", true, 700, 300},
    };
    for (const Case& c : cases)
    {
        if (c.zoomed)
            useZoomedCamera();
        // Has to happen before the mouse is built, because it takes its starting position then.
        setPointer(c.x, c.y);
        ombel::Mouse mouse;
        ombel::Mouse moved;
        // Serves as the reference: the same point reached by an event must convert to the same
        // position, so the table needs no expected numbers.
        moved.onWindowEvent(mouseMoved(c.x, c.y));
        EXPECT_EQ(mouse.getWindowPosition(), kinra::Vector2<float>(static_cast<float>(c.x), static_cast<float>(c.y)))
            << c.name;
        for (bool viewRelative : {false, true})
        {
            EXPECT_FLOAT_EQ(mouse.getPosition(viewRelative).x, moved.getPosition(viewRelative).x) << c.name;
            EXPECT_FLOAT_EQ(mouse.getPosition(viewRelative).y, moved.getPosition(viewRelative).y) << c.name;
        }
        EXPECT_EQ(mouse.getMovement(), kinra::Vector2<float>(0, 0)) << c.name;
        EXPECT_FLOAT_EQ(mouse.getMovementX(), 0) << c.name;
        EXPECT_FLOAT_EQ(mouse.getMovementUp(), 0) << c.name;
        EXPECT_FLOAT_EQ(mouse.getMovementDown(), 0) << c.name;
    }

    // The same order for the input manager: the pointer is placed before initDevices() makes its
    // mouse.
    setPointer(640, 450);
    ombel::InputManager::getInstance()->initDevices();
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->getWindowPosition(), kinra::Vector2<float>(640, 450));
    frame();
    EXPECT_EQ(mouse->getWindowPosition(), kinra::Vector2<float>(640, 450)) << "the first frame keeps it";
    EXPECT_EQ(mouse->getMovement(), kinra::Vector2<float>(0, 0));
}

TEST_F(MousePositionTest, MovementIsScaledIntoTheViewWithoutItsPosition)
{
    ombel::Mouse mouse;
    // Gives a known starting point; update() then clears the movement this caused but keeps the
    // position.
    mouse.onWindowEvent(mouseMoved(100, 100));
    mouse.update();
    mouse.onWindowEvent(mouseMoved(90, 120)); // 10 left, 20 down
    // Left is negative, while vertical movement is turned round: up is positive and down negative,
    // and the getter for the direction not taken gives 0. With the default view a window pixel
    // counts as one unit; the picture's scale of 1.5 does not enter.
    EXPECT_FLOAT_EQ(mouse.getMovementX(), -10);
    EXPECT_FLOAT_EQ(mouse.getMovementLeft(), -10);
    EXPECT_FLOAT_EQ(mouse.getMovementUp(), 0);
    EXPECT_FLOAT_EQ(mouse.getMovementDown(), -20);

    // A camera away from the origin, at half size: movements halve, its position adds nothing.
    useZoomedCamera();
    // 640 / 1280 halves -10 to -5, and below 360 / 720 halves -20 to -10.
    EXPECT_FLOAT_EQ(mouse.getMovementX(), -5);
    EXPECT_FLOAT_EQ(mouse.getMovementLeft(), -5);
    EXPECT_FLOAT_EQ(mouse.getMovementDown(), -10);
    mouse.update();
    EXPECT_FLOAT_EQ(mouse.getMovementX(), 0);
    // From y 120 to 100 is 20 up, halved to 10.
    mouse.onWindowEvent(mouseMoved(90, 100));
    EXPECT_FLOAT_EQ(mouse.getMovementUp(), 10);
    EXPECT_FLOAT_EQ(mouse.getMovementDown(), 0);
}

// Taps

TEST_F(InputDevicesTest, APressReleasedWithinAFrameReadsPressedThenReleased)
{
    struct Device
    {
        const char* name;
        sf::Event down;
        sf::Event up;
    };
    // The last row reaches its state by moving an axis: -30 counts as the press and -10 as the
    // release.
    const Device devices[] = {
        {"key", keyPressed(sf::Keyboard::Q), keyReleased(sf::Keyboard::Q)},
        {"mouse button", mousePressed(sf::Mouse::Left), mouseReleased(sf::Mouse::Left)},
        {"joystick button", joystickPressed(0, 3), joystickReleased(0, 3)},
        {"joystick direction", joystickMoved(0, sf::Joystick::X, -30), joystickMoved(0, sf::Joystick::X, -10)},
    };
    struct Case
    {
        const char* name;
        std::vector<std::vector<int>> frames; // 1 the device's press, 0 its release
        std::vector<int> expected;
    };
    // A release in the same frame as its press is held back so that the press can be read: {1, 0}
    // gives 1, then 0, then -1. A second tap in that frame merges into the first. If the frame
    // ends with the button down, no release is left waiting and a hold follows. A new tap in the
    // next frame reads 1 again and puts the release off by one more frame.
    const Case cases[] = {
        {"press and release in one frame", {{1, 0}, {}, {}}, {1, 0, -1}},
        {"two taps in one frame", {{1, 0, 1, 0}, {}, {}}, {1, 0, -1}},
        {"press in one frame, release in the next", {{1}, {0}, {}}, {1, 0, -1}},
        {"a tap, then a press in the same frame", {{1, 0, 1}, {}, {0}, {}}, {1, 2, 0, -1}},
        {"a tap in each of two frames", {{1, 0}, {1, 0}, {}, {}}, {1, 1, 0, -1}},
        {"released and pressed again in one frame while held", {{1}, {0, 1}, {}}, {1, 1, 2}},
    };
    for (const Device& d : devices)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << d.name << ": " << c.name);
            Frames frames;
            for (const std::vector<int>& presses : c.frames)
            {
                // Frames without events are added too, because they still age the device.
                frames.emplace_back();
                for (int press : presses)
                    frames.back().push_back(press == 1 ? d.down : d.up);
            }
            std::vector<int> states;
            // The event type of the press decides which device is built and how it is fed.
            if (d.down.type == sf::Event::KeyPressed)
            {
                ombel::Keyboard keyboard;
                states = play(keyboard, frames, true,
                              [](const ombel::Keyboard& k) { return k.getKeyState(sf::Keyboard::Q); });
            }
            else if (d.down.type == sf::Event::MouseButtonPressed)
            {
                ombel::Mouse mouse;
                states = play(mouse, frames, true, [](const ombel::Mouse& m) { return m.getLeftButtonState(); });
            }
            else
            {
                ombel::Joystick joystick(0);
                // 32 is the negative direction of the X axis, 3 the button used in the device
                // table.
                const int index = d.down.type == sf::Event::JoystickMoved ? 32 : 3;
                states = play(joystick, frames, false,
                              [index](const ombel::Joystick& j) { return j.getButtonState(index); });
            }
            EXPECT_EQ(states, c.expected);
        }
}

// Joystick

TEST_F(InputDevicesTest, JoystickButtonsAndDirectionsLastOneFrame)
{
    struct Case
    {
        const char* name;
        Frames frames;
        int index;
        std::vector<int> expected;
    };
    // Indexes from 32 on are directions: 32 plus the axis number for the negative side and 40 plus
    // the axis number for the positive side, so Y positive is 41 and PovY positive 47. An axis
    // event that does not press a direction releases it, even if it was never pressed: moving X to
    // -30 makes 40 read 0.
    const Case cases[] = {
        {"button press then hold", {{joystickPressed(0, 3)}, {}, {}}, 3, {1, 2, 2}},
        {"button release", {{joystickPressed(0, 3)}, {joystickReleased(0, 3)}, {}, {}}, 3, {1, 0, -1, -1}},
        {"stick to -30 on X", {{joystickMoved(0, sf::Joystick::X, -30)}, {}}, 32, {1, 2}},
        {"other direction released", {{joystickMoved(0, sf::Joystick::X, -30)}, {}}, 40, {0, -1}},
        {"back to -10",
         {{joystickMoved(0, sf::Joystick::X, -30)}, {joystickMoved(0, sf::Joystick::X, -10)}, {}},
         32,
         {1, 0, -1}},
        {"every move beyond 25 is a new press",
         {{joystickMoved(0, sf::Joystick::Y, 40)}, {joystickMoved(0, sf::Joystick::Y, 50)}},
         41,
         {1, 1}},
        {"25 is not beyond", {{joystickMoved(0, sf::Joystick::PovY, 25)}}, 47, {0}},
    };
    for (const Case& c : cases)
    {
        ombel::Joystick joystick(0);
        const int index = c.index;
        const auto states =
            play(joystick, c.frames, false, [index](const ombel::Joystick& j) { return j.getButtonState(index); });
        EXPECT_EQ(states, c.expected) << c.name;
    }
}

TEST_F(InputDevicesTest, RightStickAtRestIsZeroNotNan)
{
    ombel::Joystick joystick(1);
    kinra::Vector2<float> stick = joystick.getRightStick();
    EXPECT_EQ(stick.x, 0.f);
    EXPECT_EQ(stick.y, 0.f);

    joystick.onWindowEvent(joystickMoved(1, sf::Joystick::U, 0));
    joystick.onWindowEvent(joystickMoved(1, sf::Joystick::R, 0));
    // Both parts of the stick, U across and R down, are 0 here. Dividing them by the stick's
    // length would be 0 / 0, which is NaN.
    stick = joystick.getRightStick();
    EXPECT_FALSE(std::isnan(stick.x) || std::isnan(stick.y));
    EXPECT_EQ(stick, kinra::Vector2<float>(0, 0));

    joystick.onWindowEvent(joystickMoved(1, sf::Joystick::U, 30));
    joystick.onWindowEvent(joystickMoved(1, sf::Joystick::R, -40));
    stick = joystick.getRightStick();
    // The result has length 1: (30, -40) is 50 long, which gives 0.6 and -0.8.
    EXPECT_FLOAT_EQ(stick.x, 0.6f);
    EXPECT_FLOAT_EQ(stick.y, -0.8f);
}

TEST_F(InputDevicesTest, JoystickWithoutDeviceAnswersNothingLive)
{
    // No joystick is connected here; SFML is asked, out-of-range axes and ids are refused first.
    ombel::Joystick joystick(2);
    EXPECT_EQ(joystick.getButtonCount(), 0u);
    EXPECT_FALSE(joystick.hasAxis(sf::Joystick::X));
    // SFML numbers its axes and its joysticks from 0 to 7, so axis 8, axis -1 and joystick 9 are
    // all out of range.
    EXPECT_FALSE(joystick.hasAxis(8));
    EXPECT_EQ(joystick.getAxisPosition(-1), 0.f);
    EXPECT_EQ(ombel::Joystick(9).getButtonCount(), 0u);
}

TEST_F(InputDevicesTest, JoystickAxesComeFromTheirSource)
{
    ombel::Joystick joystick(3);
    // Records each question put to the source, in order, which shows the requests that did not
    // reach it.
    std::vector<std::pair<unsigned int, unsigned int>> asked;
    joystick.setAxisSource(
        [&asked](unsigned int id, unsigned int axis)
        {
            asked.emplace_back(id, axis);
            return axis == sf::Joystick::U ? 55.f : -42.5f;
        });
    EXPECT_EQ(joystick.getAxisPosition(sf::Joystick::U), 55.f);
    EXPECT_EQ(joystick.getAxisPosition(sf::Joystick::R), -42.5f);
    // Ids and axes outside SFML's tables are refused before the source is asked.
    EXPECT_EQ(joystick.getAxisPosition(8), 0.f);
    EXPECT_EQ(ombel::Joystick(8).getAxisPosition(sf::Joystick::U), 0.f);
    const std::vector<std::pair<unsigned int, unsigned int>> expected{{3u, unsigned(sf::Joystick::U)},
                                                                      {3u, unsigned(sf::Joystick::R)}};
    // Exactly two entries: the request for axis 8 added none.
    EXPECT_EQ(asked, expected);
    // The stored positions stay those of the events.
    EXPECT_EQ(joystick.getRightStick().x, 0.f);

    // A null source goes back to asking SFML.
    joystick.setAxisSource(nullptr);
    EXPECT_EQ(joystick.getAxisPosition(sf::Joystick::U), 0.f); // SFML: nothing connected here
}

// Name tables

TEST(InputNamesTest, NamesByIndex)
{
    struct Case
    {
        // A plain function pointer lets one loop check all four tables.
        std::string (*table)(int);
        int index;
        const char* expected;
    };
    using namespace ombel;
    // Many rows stand at edges: the first and last index of a group, or one step outside. The
    // fallback differs by table: "No Key" for mouse and joystick buttons, "No key" for keys and an
    // empty string for axes. Joystick buttons 10 and 31 come back as their own number.
    const Case cases[] = {
        {mouseButtonName, 0, "Mouse Left"},
        {mouseButtonName, 4, "Mouse 2"},
        {mouseButtonName, 7, "WheelDown"},
        {mouseButtonName, 8, "No Key"},
        {mouseButtonName, -1, "No Key"},
        {keyName, 0, "a"},
        {keyName, 25, "z"},
        {keyName, 26, "0"},
        {keyName, 35, "9"},
        {keyName, 36, "Escape"},
        {keyName, 43, "Right atl"},
        {keyName, 44, "Right OS Key"},
        {keyName, 51, "'"},
        {keyName, 53, "\\"},
        {keyName, 57, "Space"},
        {keyName, 67, "NUMPAD +"},
        {keyName, 70, "NUMPAD /"},
        {keyName, 74, "Down"},
        {keyName, 75, "NUMPAD 0"},
        {keyName, 84, "NUMPAD 9"},
        {keyName, 85, "F1"},
        {keyName, 99, "F15"},
        {keyName, 100, "Pause"},
        {keyName, 101, "No key"},
        {keyName, -1, "No key"},
        {joystickButtonName, 0, "(A)"},
        {joystickButtonName, 9, "Right Stick"},
        {joystickButtonName, 10, "10"},
        {joystickButtonName, 31, "31"},
        {joystickButtonName, 32, "AxisX -"},
        {joystickButtonName, 39, "AxisPovY -"},
        {joystickButtonName, 40, "AxisX +"},
        {joystickButtonName, 47, "AxisPovY +"},
        {joystickButtonName, 48, "No Key"},
        {joystickAxisName, 0, "AxisX"},
        {joystickAxisName, 7, "AxisPovY"},
        {joystickAxisName, 8, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table(c.index), c.expected) << c.index;
}

TEST(InputNamesTest, KeyNamesFollowSfmlKeyOrder)
{
    EXPECT_EQ(ombel::keyName(sf::Keyboard::LControl), "Left ctrl");
    EXPECT_EQ(ombel::keyName(sf::Keyboard::Tilde), "~");
    EXPECT_EQ(ombel::keyName(sf::Keyboard::Left), "Left");
    EXPECT_EQ(ombel::keyName(sf::Keyboard::Pause), "Pause");
    // Ties the name table to SFML's key list: with 101 keys, 100 (Pause) is the last valid index.
    // If SFML's count changes, this fails and the table has to follow.
    EXPECT_EQ(sf::Keyboard::KeyCount, 101);
}

TEST(ShortcutTest, KeyNameComesFromTheTableOfItsDevice)
{
    // The second value picks the table (1 mouse, 2 keyboard, 3 joystick) and the last one is the
    // index in it, 2 in each line. Device 4 has no table, so the fallback text comes back.
    EXPECT_EQ((ombel::Shortcut{0, 1, 0, 2}.getKeyName()), "Mouse Middle");
    EXPECT_EQ((ombel::Shortcut{0, 2, 0, 2}.getKeyName()), "c");
    EXPECT_EQ((ombel::Shortcut{0, 3, 0, 2}.getKeyName()), "(X)");
    EXPECT_EQ((ombel::Shortcut{0, 4, 0, 2}.getKeyName()), "No Key");
    // Left to its defaults, a shortcut means key 0 of the keyboard table.
    const ombel::Shortcut defaults;
    EXPECT_EQ(defaults.device, 2);
    EXPECT_EQ(defaults.getKeyName(), "a");
}

} // namespace
