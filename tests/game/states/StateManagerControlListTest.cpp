// The controls screen's list (datagen's ControlList) against the game's input mapping (StateManager::mapInput and
// MotherState::moveCursorByJoystick): every key, mouse button, gamepad button and axis is tried alone and after each
// modifier key, and what the game does with them must be exactly what the list says.
#include "datagen/ControlList.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

using datagen::ControlInput;
using testsupport::keyPressed;
using testsupport::keyReleased;

namespace
{

/// One input and the action it gives: device, code, direction, held key, action.
using Binding = std::tuple<int, int, int, int, std::string>;

// Gives one line per binding in the set's order, by device, then code, direction, held key and
// action. The tuple is turned back into a ControlInput so that a failure shows the same label as
// the controls screen.
std::string describe(const std::set<Binding>& bindings)
{
    std::ostringstream text;
    for (const Binding& b : bindings)
        text << "  "
             << datagen::ControlList::label(ControlInput{static_cast<ControlInput::Device>(std::get<0>(b)),
                                                         std::get<1>(b), std::get<2>(b), std::get<3>(b)})
             << " -> " << std::get<4>(b) << "\n";
    return text.str();
}

class ControlListTest : public testsupport::GameStateFixture
{
protected:
    /// The action bytes and the list's name of each; the held interaction is the interaction's.
    static const std::vector<std::pair<std::string, std::uint8_t PlayerActions::*>>& actionBytes()
    {
        // Pointers to members let one loop read every byte. An action byte left out of this table
        // would go unnoticed by the comparison, whatever input sets it.
        static const std::vector<std::pair<std::string, std::uint8_t PlayerActions::*>> bytes = {
            {"moveLeft", &PlayerActions::moveLeft},
            {"moveRight", &PlayerActions::moveRight},
            {"moveUp", &PlayerActions::moveUp},
            {"moveDown", &PlayerActions::moveDown},
            {"jump", &PlayerActions::jump},
            {"attack", &PlayerActions::attack},
            {"shoot", &PlayerActions::shoot},
            {"interact", &PlayerActions::interact},
            {"togglePause", &PlayerActions::togglePause},
            {"openPauseMenu", &PlayerActions::openPauseMenu},
            {"cheatHeal", &PlayerActions::cheatHeal},
            {"cheatWarp", &PlayerActions::cheatWarp},
            {"interact", &PlayerActions::interactHeld},
        };
        return bytes;
    }

    /// The actions set in any of three frames: the first with events, two more without.
    std::set<std::string> actionsOver(const std::vector<sf::Event>& events)
    {
        // One frame would not be enough: a one-shot such as jump is set in the frame of the press,
        // but a direction only from the frame after it. The set merges both, and repeats of an
        // action collapse.
        std::set<std::string> fired;
        for (int frame = 0; frame < 3; ++frame)
        {
            input(frame == 0 ? events : std::vector<sf::Event>{});
            StateManager::getInstance()->mapInput();
            for (const auto& byte : actionBytes())
                if (StateManager::getInstance()->playerActions.*byte.second != 0)
                    fired.insert(byte.first);
        }
        return fired;
    }

    /// Two quiet frames after releasing everything.
    void settle(const std::vector<sf::Event>& releases)
    {
        // The first frame delivers the releases and the second lets their effects run out, so
        // nothing of this input is credited to the next one tried.
        input(releases);
        StateManager::getInstance()->mapInput();
        input();
        StateManager::getInstance()->mapInput();
    }
};

TEST_F(ControlListTest, TheListIsWhatTheGameReads)
{
    using Device = ControlInput::Device;
    std::set<Binding> read;
    // If an action fired with no input at all, every binding recorded below would carry it, so the
    // test stops here.
    const std::set<std::string> idle = actionsOver({});
    ASSERT_TRUE(idle.empty());

    // Keys alone.
    std::vector<std::set<std::string>> alone(sf::Keyboard::KeyCount);
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
    {
        const auto code = static_cast<sf::Keyboard::Key>(key);
        alone[static_cast<std::size_t>(key)] = actionsOver({keyPressed(code)});
        settle({keyReleased(code)});
        // A direction of 0 and a held key of -1 mean that neither applies. The list's own entries
        // must use the same values, because bindings are compared as whole tuples.
        for (const std::string& action : alone[static_cast<std::size_t>(key)])
            read.insert(Binding{static_cast<int>(Device::Key), key, 0, -1, action});
    }
    // Keys after a modifier held down: what they give beyond what each gives alone.
    for (const sf::Keyboard::Key modifier : {sf::Keyboard::LControl, sf::Keyboard::RControl, sf::Keyboard::LShift,
                                             sf::Keyboard::RShift, sf::Keyboard::LAlt, sf::Keyboard::RAlt})
    {
        // The modifier goes down a frame ahead of the keys, since a combination counts only when
        // the modifier is already held: Control and T pressed in the same frame do not warp.
        input({keyPressed(modifier)});
        StateManager::getInstance()->mapInput();
        for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
        {
            // Trying the modifier against itself would end with its release in settle, and the
            // remaining keys would then be tested without it.
            if (key == modifier)
                continue;
            const auto code = static_cast<sf::Keyboard::Key>(key);
            // Only what the pair adds is recorded. With LControl held, T gives cheatWarp, which
            // neither key gives alone, so it is stored with LControl as held key; Space still
            // gives jump, but Space alone does too, so that is dropped.
            for (const std::string& action : actionsOver({keyPressed(code)}))
                if (alone[static_cast<std::size_t>(key)].count(action) == 0 &&
                    alone[static_cast<std::size_t>(modifier)].count(action) == 0)
                    read.insert(Binding{static_cast<int>(Device::Key), key, 0, modifier, action});
            // Only the tried key is released; the modifier stays down until the whole row of keys
            // is done.
            settle({keyReleased(code)});
        }
        settle({keyReleased(modifier)});
    }
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button)
    {
        const auto code = static_cast<sf::Mouse::Button>(button);
        for (const std::string& action : actionsOver({testsupport::mousePressed(code)}))
            read.insert(Binding{static_cast<int>(Device::MouseButton), button, 0, -1, action});
        settle({testsupport::mouseReleased(code)});
    }
    // The pad is connected after the key and mouse passes, so that those run without one.
    connectJoystick();
    for (unsigned button = 0; button < sf::Joystick::ButtonCount; ++button)
    {
        for (const std::string& action : actionsOver({testsupport::joystickPressed(0, button)}))
            read.insert(Binding{static_cast<int>(Device::PadButton), static_cast<int>(button), 0, -1, action});
        settle({testsupport::joystickReleased(0, button)});
    }
    // An axis is a level and not an event: it is set to full deflection, 100 either way, and read
    // over frames without events. For example, axis 0 at -100 gives moveLeft and is stored with
    // direction -1.
    for (int axis = 0; axis < sf::Joystick::AxisCount; ++axis)
        for (const int direction : {-1, 1})
        {
            (*axes)[static_cast<std::size_t>(axis)] = 100.f * static_cast<float>(direction);
            for (const std::string& action : actionsOver({}))
                read.insert(Binding{static_cast<int>(Device::PadAxis), axis, direction, -1, action});
            // Aiming: the axes that move the pointer.
            display->pointer = sf::Vector2i(600, 300);
            // Aiming sets no action byte, so mapInput cannot show it. The pointer is put back to a
            // known place for each axis and direction, and any movement from there counts as
            // "aim".
            MotherState::moveCursorByJoystick();
            if (display->pointer != sf::Vector2i(600, 300))
                read.insert(Binding{static_cast<int>(Device::PadAxis), axis, direction, -1, "aim"});
            (*axes)[static_cast<std::size_t>(axis)] = 0.f;
            // The axis is already back at 0 here; settling while it was still deflected would
            // leave its action running into the next trial.
            settle({});
        }

    std::set<Binding> listed;
    bool mouseAims = false;
    for (const datagen::ControlLine& line : datagen::ControlList::lines())
        for (const ControlInput& in : line.inputs)
        {
            // Mouse movement has no code to try in the loops above, so it is kept out of the
            // compared set and only checked to be listed under "aim".
            if (in.device == Device::MouseMove)
                mouseAims = mouseAims || line.action == "aim";
            else
                listed.insert(Binding{static_cast<int>(in.device), in.code, in.direction, in.heldKey, line.action});
        }
    EXPECT_TRUE(mouseAims);
    // The two differences are kept apart so that a failure tells which side lacks the binding.
    std::set<Binding> unlisted;
    std::set<Binding> unread;
    for (const Binding& b : read)
        if (listed.count(b) == 0)
            unlisted.insert(b);
    for (const Binding& b : listed)
        if (read.count(b) == 0)
            unread.insert(b);
    EXPECT_TRUE(unlisted.empty()) << "the game reads, the controls screen does not show:\n" << describe(unlisted);
    EXPECT_TRUE(unread.empty()) << "the controls screen shows, the game does not read:\n" << describe(unread);
    // Two empty sets would also agree; this count makes sure that the trials really produced
    // bindings.
    EXPECT_GT(read.size(), 25u);
}

} // namespace
