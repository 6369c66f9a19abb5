/*
 * Checks how window events turn into device and action states, how numbered actions are bound to
 * inputs, and how the bindings are written to and read from XML. The fixture gives each test the
 * InputManager singleton with its devices made. A test then feeds events with frame(), which also
 * moves key states one frame on, and reads a device or an action, so the order of the frame()
 * calls matters. The capture table instead hands events straight to onWindowEvent(), with no
 * frames in between.
 */
#include "Core/InputManager.h"
#include "Core/EventManager.h"
#include "Core/Joystick.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "support/InputTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using namespace testsupport;
using ombel::EventManager;
using ombel::InputManager;
using ombel::KeyState;
using ombel::Shortcut;

class InputManagerTest : public InputFixture
{
protected:
    // The base fixture comes first, then the manager gets keyboard 0 and mouse 0, which the tests
    // refer to by id. A test that needs a joystick sends joystickConnected() itself.
    void SetUp() override
    {
        InputFixture::SetUp();
        input = InputManager::getInstance();
        input->initDevices(); // no joystick is connected here
    }

    // Not owned here. After destroyInstance() it has to be fetched again before it is used.
    InputManager* input = nullptr;
};

// Devices and focus

TEST_F(InputManagerTest, InitDevicesMakesOneKeyboardAndOneMouse)
{
    EXPECT_NE(input->getKeyboard(0), nullptr);
    EXPECT_NE(input->getMouse(0), nullptr);
    EXPECT_EQ(input->getKeyboard(1), nullptr);
    EXPECT_EQ(input->getMouse(-1), nullptr);
    EXPECT_EQ(input->getJoystick(0), nullptr);
    EXPECT_EQ(input->addKeyboard(), 1);
    EXPECT_EQ(input->addMouse(), 1);
    EXPECT_NE(input->getKeyboard(1), nullptr);
}

TEST_F(InputManagerTest, FocusLossReleasesKeyboardsAndMiceButNotJoysticks)
{
    // The joystick must exist before its button event arrives, so it is connected a frame earlier.
    // The empty frame after the presses turns Pressed into Held.
    frame({joystickConnected(0)});
    frame({keyPressed(sf::Keyboard::Z), mousePressed(sf::Mouse::Left), joystickPressed(0, 1)});
    frame();
    ombel::Keyboard* keyboard = input->getKeyboard(0);
    ombel::Mouse* mouse = input->getMouse(0);
    ombel::Joystick* joystick = input->getJoystick(0);
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::Z), KeyState::Held);

    setFocus(false);
    // The lost focus takes the place of the release events: keyboard and mouse read Released for
    // one frame and then None, as after a real release. The joystick button is left alone and
    // stays Held.
    frame(); // no release event comes
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::Z), KeyState::Released);
    EXPECT_EQ(mouse->getLeftButtonState(), KeyState::Released);
    EXPECT_EQ(joystick->getButtonState(1), KeyState::Held);
    frame();
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::Z), KeyState::None);
    EXPECT_EQ(mouse->getLeftButtonState(), KeyState::None);

    setFocus(true);
    frame({keyPressed(sf::Keyboard::Z)});
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::Z), KeyState::Pressed);
    frame();
    EXPECT_EQ(keyboard->getKeyState(sf::Keyboard::Z), KeyState::Held);
}

// Bindings and action states

TEST_F(InputManagerTest, ActionStateAsksTheBoundDevice)
{
    frame({joystickConnected(2)});
    // The arguments are action, device kind, device id and key. Joystick keys also cover the axes:
    // the positive side of axis n is 40 + n and the negative side 32 + n. Key 41 is therefore axis
    // 1, Y, on its positive side, which the move to 80 presses.
    input->addShortcut(1, Shortcut::Keyboard, 0, sf::Keyboard::Space);
    input->addShortcut(2, Shortcut::Mouse, 0, sf::Mouse::Right);
    input->addShortcut(3, Shortcut::Joystick, 2, 41);
    // Actions 4 and 6 also use Space, which is pressed below on keyboard 0. If a missing device
    // fell back to that keyboard, they would read Pressed instead of None.
    input->addShortcut(4, Shortcut::Keyboard, 1, sf::Keyboard::Space); // keyboard 1 does not exist
    input->addShortcut(5, Shortcut::Joystick, 5, 0);                   // joystick 5 is not connected
    input->addShortcut(6, 4, 0, sf::Keyboard::Space);                  // no such device kind

    frame({keyPressed(sf::Keyboard::Space), mousePressed(sf::Mouse::Right), joystickMoved(2, sf::Joystick::Y, 80)});
    EXPECT_EQ(input->getActionState(1), KeyState::Pressed);
    EXPECT_EQ(input->getActionState(2), KeyState::Pressed);
    EXPECT_EQ(input->getActionState(3), KeyState::Pressed);
    EXPECT_EQ(input->getActionState(4), KeyState::None);
    EXPECT_EQ(input->getActionState(5), KeyState::None);
    EXPECT_EQ(input->getActionState(6), KeyState::None);
    EXPECT_EQ(input->getActionState(7), KeyState::None); // unbound
    frame();
    EXPECT_EQ(input->getActionState(1), KeyState::Held);
}

TEST_F(InputManagerTest, TapsWithinAFrameReachTheBoundActionsOnTwoFrames)
{
    frame({joystickConnected(2)});
    input->addShortcut(1, Shortcut::Keyboard, 0, sf::Keyboard::F12);
    input->addShortcut(2, Shortcut::Mouse, 0, sf::Mouse::Left);
    input->addShortcut(3, Shortcut::Joystick, 2, 7);
    // Each press has its release in the same batch. If the release took effect at once, code that
    // looks once per frame would miss the tap, so Pressed is kept for this frame and Released
    // follows in the next.
    const std::vector<sf::Event> taps = {keyPressed(sf::Keyboard::F12),  mousePressed(sf::Mouse::Left),
                                         joystickPressed(2, 7),          keyReleased(sf::Keyboard::F12),
                                         mouseReleased(sf::Mouse::Left), joystickReleased(2, 7)};
    std::vector<std::vector<int>> states;
    for (const std::vector<sf::Event>& events : {taps, std::vector<sf::Event>{}, std::vector<sf::Event>{}})
    {
        frame(events);
        states.push_back({input->getActionState(1), input->getActionState(2), input->getActionState(3)});
    }
    const std::vector<std::vector<int>> expected = {{KeyState::Pressed, KeyState::Pressed, KeyState::Pressed},
                                                    {KeyState::Released, KeyState::Released, KeyState::Released},
                                                    {KeyState::None, KeyState::None, KeyState::None}};
    EXPECT_EQ(states, expected);
}

TEST_F(InputManagerTest, AddSetAndRemoveShortcuts)
{
    Shortcut* added = input->addShortcut(7, Shortcut::Keyboard, 0, sf::Keyboard::A);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->action, 7);
    EXPECT_EQ(input->addShortcut(7, Shortcut::Mouse, 0, 1), nullptr); // already bound: unchanged
    EXPECT_EQ(input->getShortcut(7)->device, Shortcut::Keyboard);

    // Unlike addShortcut(), this overwrites a bound action. The last argument decides about an
    // unbound one: with false action 8 is refused and stays unbound, with true the same call binds
    // it.
    EXPECT_TRUE(input->setShortcut(7, Shortcut::Joystick, 3, 40, false));
    EXPECT_EQ(input->getShortcut(7)->deviceId, 3);
    EXPECT_EQ(input->getShortcut(7)->key, 40);
    EXPECT_FALSE(input->setShortcut(8, Shortcut::Mouse, 0, 0, false));
    EXPECT_EQ(input->getShortcut(8), nullptr);
    EXPECT_TRUE(input->setShortcut(8, Shortcut::Mouse, 0, 0, true));
    EXPECT_NE(input->getShortcut(8), nullptr);

    input->removeShortcut(7);
    EXPECT_EQ(input->getShortcut(7), nullptr);
    input->clearShortcuts();
    EXPECT_TRUE(input->getShortcuts().empty());
}

// Capture of the next input

TEST_F(InputManagerTest, CaptureBindsTheNextSuitableInput)
{
    struct Case
    {
        const char* name;
        std::vector<sf::Event> events;
        bool stillCapturing;
        // The fields are action, device, deviceId and key; device is 1 for the mouse, 2 for the
        // keyboard and 3 for a joystick.
        Shortcut expected; // the binding of action 9 afterwards
    };
    // The stick cases show how an axis becomes a key: -35 on axis 1 gives 32 + 1 = 33, and 21 on
    // axis 4 gives 40 + 4 = 44. A move to 15 is too small to be captured, so the capture goes on.
    const Case cases[] = {
        {"key", {keyPressed(sf::Keyboard::E)}, false, {9, 2, 0, sf::Keyboard::E}},
        {"mouse button", {mousePressed(sf::Mouse::Middle)}, false, {9, 1, 0, 2}},
        {"joystick button", {joystickPressed(3, 6)}, false, {9, 3, 3, 6}},
        {"stick to -35 on axis 1", {joystickMoved(1, sf::Joystick::Y, -35)}, false, {9, 3, 1, 33}},
        {"stick to 21 on axis 4", {joystickMoved(0, sf::Joystick::U, 21)}, false, {9, 3, 0, 44}},
        {"stick to 15 is ignored", {joystickMoved(1, sf::Joystick::X, 15)}, true, {9, 2, 0, sf::Keyboard::A}},
        {"releases and moves are not captured",
         {keyReleased(sf::Keyboard::E), mouseReleased(sf::Mouse::Left), joystickReleased(0, 1), mouseMoved(3, 4)},
         true,
         {9, 2, 0, sf::Keyboard::A}},
        {"only the first input counts",
         {keyPressed(sf::Keyboard::R), keyPressed(sf::Keyboard::T)},
         false,
         {9, 2, 0, sf::Keyboard::R}},
    };
    for (const Case& c : cases)
    {
        // Each case starts from key A on keyboard 0, the binding that cases without a capture must
        // find unchanged.
        input->clearShortcuts();
        input->addShortcut(9, Shortcut::Keyboard, 0, sf::Keyboard::A);
        input->captureNextInput(9);
        EXPECT_TRUE(input->isCapturing());
        // Several events may follow one capture. In the last case R ends it, so T no longer
        // changes the binding.
        for (const sf::Event& event : c.events)
            input->onWindowEvent(event);
        EXPECT_EQ(input->isCapturing(), c.stillCapturing) << c.name;
        const Shortcut* bound = input->getShortcut(9);
        ASSERT_NE(bound, nullptr) << c.name;
        EXPECT_EQ(bound->device, c.expected.device) << c.name;
        EXPECT_EQ(bound->deviceId, c.expected.deviceId) << c.name;
        EXPECT_EQ(bound->key, c.expected.key) << c.name;
        input->onWindowEvent(keyPressed(sf::Keyboard::Escape)); // ends any capture still running
    }
}

TEST_F(InputManagerTest, CaptureForAnUnboundActionEndsAndBindsNothing)
{
    // A capture rebinds an action but does not create a binding, so the key press uses it up
    // without effect on action 12.
    input->captureNextInput(12);
    frame({keyPressed(sf::Keyboard::F)});
    EXPECT_FALSE(input->isCapturing());
    EXPECT_EQ(input->getShortcut(12), nullptr);
    EXPECT_EQ(input->getShortcut(0), nullptr); // the capture's action went back to 0 without binding it
}

TEST_F(InputManagerTest, CaptureThroughThePumpAlsoReachesTheKeyboard)
{
    input->addShortcut(1, Shortcut::Mouse, 0, 0);
    input->captureNextInput(1);
    // The one event does two things: it rebinds action 1 to Num5 and still goes on to keyboard 0,
    // so the action reads Pressed in the same frame.
    frame({keyPressed(sf::Keyboard::Num5)});
    EXPECT_EQ(input->getShortcut(1)->device, Shortcut::Keyboard);
    EXPECT_EQ(input->getShortcut(1)->key, sf::Keyboard::Num5);
    EXPECT_EQ(input->getActionState(1), KeyState::Pressed);
}

// Joystick connection

TEST_F(InputManagerTest, JoysticksFollowConnectionsAndReceiveTheirOwnEvents)
{
    frame({joystickConnected(4)});
    ombel::Joystick* first = input->getJoystick(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getId(), 4);

    frame({joystickConnected(4), joystickPressed(4, 2), joystickPressed(6, 2)});
    EXPECT_EQ(input->getJoystick(4), first); // connected twice: the first object stays
    EXPECT_EQ(first->getButtonState(2), KeyState::Pressed);
    EXPECT_EQ(input->getJoystick(6), nullptr); // events of an unknown id go nowhere

    // Key 34 is the negative side of axis 2, Z: 32 + 2. Button 2 was pressed a frame earlier, so
    // its release shows at once and is not put off as for a tap within one frame.
    frame({joystickMoved(4, sf::Joystick::Z, -90), joystickReleased(4, 2)});
    EXPECT_EQ(first->getButtonState(34), KeyState::Pressed);
    EXPECT_EQ(first->getButtonState(2), KeyState::Released);

    frame({joystickDisconnected(4), joystickDisconnected(5)});
    EXPECT_EQ(input->getJoystick(4), nullptr);
    frame({joystickConnected(4)});
    ASSERT_NE(input->getJoystick(4), nullptr);
    EXPECT_EQ(input->getJoystick(4)->getButtonState(2), KeyState::None); // a fresh joystick
}

TEST_F(InputManagerTest, DestroyingTheManagerLeavesTheEventManager)
{
    EventManager* events = EventManager::getInstance();
    // The same event types are checked before and after. While the manager lives each has
    // observers; once it is gone getObservers() gives null, so no empty list stays behind.
    for (int type : {4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17})
        EXPECT_NE(events->getObservers(type), nullptr) << type;
    InputManager::destroyInstance();
    for (int type : {4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17})
        EXPECT_EQ(events->getObservers(type), nullptr) << type;
    frame({keyPressed(sf::Keyboard::A), joystickConnected(1)}); // a new, empty manager ages nothing
}

// Bindings in the configuration

std::string printed(const TiXmlNode& node)
{
    // Stream printing leaves out indentation and line breaks, so the text can be compared with a
    // one-line literal.
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

TEST_F(InputManagerTest, WrittenShortcutsReadBackIntoTheBoundActions)
{
    // Added out of order on purpose of the comparison below: the elements are written by rising
    // action number, 2, 11, 30.
    input->addShortcut(30, Shortcut::Joystick, 1, 45);
    input->addShortcut(2, Shortcut::Keyboard, 0, sf::Keyboard::Left);
    input->addShortcut(11, Shortcut::Mouse, 0, 1);

    TiXmlElement root("ombel");
    input->writeShortcuts(&root);
    EXPECT_EQ(printed(root), "<ombel><keys>"
                             "<shortcut action=\"2\" device=\"2\" deviceId=\"0\" key=\"71\" />"
                             "<shortcut action=\"11\" device=\"1\" deviceId=\"0\" key=\"1\" />"
                             "<shortcut action=\"30\" device=\"3\" deviceId=\"1\" key=\"45\" />"
                             "</keys></ombel>");

    // Through a file as the configuration is.
    TiXmlDocument saved;
    saved.InsertEndChild(root);
    const std::string path = ::testing::TempDir() + "shortcuts.cfg";
    ASSERT_TRUE(saved.SaveFile(path.c_str()));

    std::map<int, Shortcut> expected = input->getShortcuts();
    InputManager::destroyInstance();
    input = InputManager::getInstance();
    // Reading changes only actions that are already bound, so the new manager needs these
    // placeholders or nothing would be loaded. Each differs from its saved binding, so a match
    // must come from the file.
    for (int action : {2, 11, 30})
        input->addShortcut(action, Shortcut::Keyboard, 0, 0);

    TiXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(path.c_str()));
    input->readShortcuts(loaded.RootElement());
    ASSERT_EQ(input->getShortcuts().size(), expected.size());
    for (const auto& entry : expected)
    {
        const Shortcut* read = input->getShortcut(entry.first);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->device, entry.second.device) << entry.first;
        EXPECT_EQ(read->deviceId, entry.second.deviceId) << entry.first;
        EXPECT_EQ(read->key, entry.second.key) << entry.first;
    }
}

TEST_F(InputManagerTest, WithoutBindingsNoKeysElementIsWritten)
{
    TiXmlElement root("ombel");
    input->writeShortcuts(&root);
    EXPECT_EQ(root.FirstChild(), nullptr);
    input->writeShortcuts(nullptr);
}

TEST_F(InputManagerTest, ReadingOnlyRebindsWellFormedEntriesOfBoundActions)
{
    // Reading starts at the first shortcut element and then takes the siblings after it whatever
    // their name, so binding is passed over and other is read.
    const char* text = "<ombel>"
                       "<keys>"
                       "<binding action=\"1\" device=\"1\" deviceId=\"0\" key=\"2\" />"  // before the first shortcut
                       "<shortcut action=\"2\" device=\"3\" deviceId=\"1\" key=\"9\" />" // read
                       "<shortcut action=\"3\" device=\"3\" deviceId=\"1\" />"           // key missing
                       "<shortcut action=\"4\" device=\"x\" deviceId=\"1\" key=\"3\" />" // not an integer
                       "<shortcut action=\"5\" device=\"1\" deviceId=\"0\" key=\"4\" />" // action not bound
                       "<other action=\"6\" device=\"1\" deviceId=\"0\" key=\"7\" />"    // after: read
                       "</keys>"
                       "<keys><shortcut action=\"7\" device=\"1\" deviceId=\"0\" key=\"3\" /></keys>" // second keys
                       "</ombel>";
    TiXmlDocument document;
    document.Parse(text);
    ASSERT_FALSE(document.Error());
    // Action 5 stays unbound. Key 50 does not occur in the text, which tells a kept binding from
    // one that was read.
    for (int action : {1, 2, 3, 4, 6, 7})
        input->addShortcut(action, Shortcut::Keyboard, 0, 50);

    input->readShortcuts(document.RootElement());

    struct Expected
    {
        int action, device, deviceId, key;
    };
    // Rows ending in 2, 0, 50 kept their binding. Action 3 lacked only the key, yet its device and
    // id did not change either: an entry is taken whole or not at all.
    const Expected table[] = {
        {1, 2, 0, 50}, {2, 3, 1, 9}, {3, 2, 0, 50}, {4, 2, 0, 50}, {6, 1, 0, 7}, {7, 2, 0, 50},
    };
    for (const Expected& e : table)
    {
        const Shortcut* shortcut = input->getShortcut(e.action);
        ASSERT_NE(shortcut, nullptr);
        EXPECT_EQ(shortcut->device, e.device) << e.action;
        EXPECT_EQ(shortcut->deviceId, e.deviceId) << e.action;
        EXPECT_EQ(shortcut->key, e.key) << e.action;
    }
    EXPECT_EQ(input->getShortcut(5), nullptr); // reading makes no binding

    // Both calls only have to return, with no element and with one that has no keys.
    input->readShortcuts(nullptr);
    TiXmlElement empty("ombel");
    input->readShortcuts(&empty);
}

} // namespace
