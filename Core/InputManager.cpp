/*
 * Owns the devices in two vectors and an id-keyed map, and answers action queries by following a
 * binding to its device and then to that device's key state. initDevices makes the devices and
 * subscribes to the window events. From then on update ages states before a frame's events arrive,
 * and onWindowEvent feeds those events first to a pending capture, then to the joystick they
 * concern. Captured input and configuration entries both go through setShortcut without permission
 * to add, so they change only actions that are already bound.
 */
#include "Core/InputManager.h"

#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/Joystick.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"

#include <SFML/Window/Joystick.hpp>
#include <tinyxml.h>

namespace ombel
{

namespace
{

/// The window events the manager follows.
const int observedTypes[] = {EventType::KeyPressed,
                             EventType::MouseButtonPressed,
                             EventType::JoystickButtonPressed,
                             EventType::JoystickButtonReleased,
                             EventType::JoystickMoved,
                             EventType::JoystickConnected,
                             EventType::JoystickDisconnected};

/// A joystick move captured as a binding: beyond 20 either way (the devices' own threshold is 25).
const float captureThreshold = 20;
// These offsets must equal the ones Joystick stores its direction states under, otherwise a
// captured direction would be looked up under a key that is never set.
const int firstNegativeDirection = 32;
const int firstPositiveDirection = 40;

template <typename Device>
Device* deviceAt(const std::vector<Device*>& devices, int index)
{
    // The sign is tested before the cast to an unsigned type, so -1 is rejected as a negative
    // number and not by way of its wrapped value.
    if (index < 0 || static_cast<std::size_t>(index) >= devices.size())
        return nullptr;
    return devices[static_cast<std::size_t>(index)];
}

} // namespace

InputManager::InputManager() : m_capturing(false), m_captureAction(0) {}

// Unlike the joysticks, whose number changes with connections, keyboards and mice are deleted
// nowhere else, so pointers to them last until here.
InputManager::~InputManager()
{
    for (Keyboard* keyboard : m_keyboards)
        delete keyboard;
    for (Mouse* mouse : m_mice)
        delete mouse;
    for (auto& entry : m_joysticks)
        delete entry.second;
    // Null means there is no event manager to unsubscribe from, so the step is skipped.
    if (EventManager* events = EventManager::getExistingInstance())
    {
        for (int type : observedTypes)
            events->removeObserver(type, this);
    }
}

void InputManager::initDevices()
{
    // The first keyboard and the first mouse get index 0, the device id that capture writes into
    // keyboard and mouse bindings.
    addKeyboard();
    addMouse();
    for (unsigned int id = 0; id < sf::Joystick::Count; ++id)
    {
        const int key = static_cast<int>(id);
        // An id already in the map keeps its object; assigning a new one would leak the old and
        // leave pointers handed out earlier on a stale device.
        if (sf::Joystick::isConnected(id) && m_joysticks.count(key) == 0)
            m_joysticks[key] = new Joystick(key);
    }
    EventManager* events = EventManager::getInstance();
    // The destructor walks the same table, so a type added to it is both subscribed and
    // unsubscribed.
    for (int type : observedTypes)
        events->addObserver(type, this);
}

void InputManager::update()
{
    const bool focus = SFMLManager::getInstance()->hasFocus();
    for (Keyboard* keyboard : m_keyboards)
    {
        keyboard->update();
        // Releasing must follow ageing. A held key becomes Released here and can be read as such
        // during the frame, then the next update erases it. In the opposite order, update would
        // erase the release before anyone saw it.
        if (!focus)
            keyboard->releaseAll();
    }
    for (Mouse* mouse : m_mice)
    {
        mouse->update();
        if (!focus)
            mouse->releaseAll();
    }
    for (auto& entry : m_joysticks)
        entry.second->update();
}

Keyboard* InputManager::getKeyboard(int index) const
{
    return deviceAt(m_keyboards, index);
}

Mouse* InputManager::getMouse(int index) const
{
    return deviceAt(m_mice, index);
}

Joystick* InputManager::getJoystick(int id) const
{
    // Ids can have gaps, since joystick 3 may be connected while 0 to 2 are not, hence a map
    // searched by id instead of a vector.
    auto found = m_joysticks.find(id);
    return found == m_joysticks.end() ? nullptr : found->second;
}

int InputManager::addKeyboard()
{
    m_keyboards.push_back(new Keyboard());
    // Keyboards are only ever appended, so a returned index keeps naming the same device.
    return static_cast<int>(m_keyboards.size()) - 1;
}

int InputManager::addMouse()
{
    m_mice.push_back(new Mouse());
    return static_cast<int>(m_mice.size()) - 1;
}

int InputManager::getActionState(int action) const
{
    auto found = m_shortcuts.find(action);
    if (found == m_shortcuts.end())
        return KeyState::None;
    const Shortcut& shortcut = found->second;
    switch (shortcut.device)
    {
        case Shortcut::Mouse:
        {
            const Mouse* mouse = getMouse(shortcut.deviceId);
            return mouse == nullptr ? KeyState::None : mouse->getButtonState(shortcut.key);
        }
        case Shortcut::Keyboard:
        {
            const Keyboard* keyboard = getKeyboard(shortcut.deviceId);
            return keyboard == nullptr ? KeyState::None : keyboard->getKeyState(shortcut.key);
        }
        case Shortcut::Joystick:
        {
            const Joystick* joystick = getJoystick(shortcut.deviceId);
            // The key may be a button or a direction: 33 asks for axis 1 pushed to its negative
            // side.
            return joystick == nullptr ? KeyState::None : joystick->getButtonState(shortcut.key);
        }
        // The device number is stored unchecked by setShortcut, even when read from the
        // configuration, so an unknown value ends here and reads as None.
        default:
            return KeyState::None;
    }
}

Shortcut* InputManager::getShortcut(int action)
{
    auto found = m_shortcuts.find(action);
    // The address points into a map node, so adding or removing other actions leaves it valid.
    return found == m_shortcuts.end() ? nullptr : &found->second;
}

Shortcut* InputManager::addShortcut(int action, int device, int deviceId, int key)
{
    // emplace never overwrites: for an action already present it inserts nothing and second is
    // false. The action is stored in the value as well as in the key, because writeShortcuts reads
    // it from there.
    auto inserted = m_shortcuts.emplace(action, Shortcut{action, device, deviceId, key});
    return inserted.second ? &inserted.first->second : nullptr;
}

bool InputManager::setShortcut(int action, int device, int deviceId, int key, bool make)
{
    if (Shortcut* shortcut = getShortcut(action))
    {
        shortcut->device = device;
        shortcut->deviceId = deviceId;
        shortcut->key = key;
        return true;
    }
    // Without make the add is not attempted. With it the add succeeds, since the lookup above has
    // just found no binding for this action.
    return make && addShortcut(action, device, deviceId, key) != nullptr;
}

void InputManager::removeShortcut(int action)
{
    m_shortcuts.erase(action);
}

void InputManager::clearShortcuts()
{
    m_shortcuts.clear();
}

void InputManager::captureNextInput(int action)
{
    // A second call before any input arrives replaces the waiting action; captures do not queue.
    m_capturing = true;
    m_captureAction = action;
}

void InputManager::onWindowEvent(const sf::Event& event)
{
    // The captured event is not swallowed. A joystick button that has just been bound is also
    // passed to its joystick below, so the action can already read Pressed in this frame.
    if (m_capturing)
        capture(event);

    switch (event.type)
    {
        case sf::Event::JoystickConnected:
        {
            const int id = static_cast<int>(event.joystickConnect.joystickId);
            // A connection event may name a joystick that initDevices has already made; that
            // object and its states are kept.
            if (m_joysticks.count(id) == 0)
                m_joysticks[id] = new Joystick(id);
            break;
        }
        case sf::Event::JoystickDisconnected:
        {
            auto found = m_joysticks.find(static_cast<int>(event.joystickConnect.joystickId));
            if (found != m_joysticks.end())
            {
                // Bindings to this id stay in place. They read None while the joystick is away and
                // work again once a new object is made under the same id.
                delete found->second;
                m_joysticks.erase(found);
            }
            break;
        }
        case sf::Event::JoystickButtonPressed:
        case sf::Event::JoystickButtonReleased:
            // Events of an id that is not in the map are dropped.
            if (Joystick* joystick = getJoystick(static_cast<int>(event.joystickButton.joystickId)))
                joystick->onWindowEvent(event);
            break;
        case sf::Event::JoystickMoved:
            if (Joystick* joystick = getJoystick(static_cast<int>(event.joystickMove.joystickId)))
                joystick->onWindowEvent(event);
            break;
        default:
            break;
    }
}

void InputManager::capture(const sf::Event& event)
{
    switch (event.type)
    {
        case sf::Event::KeyPressed:
            finishCapture(Shortcut::Keyboard, 0, event.key.code);
            break;
        case sf::Event::MouseButtonPressed:
            finishCapture(Shortcut::Mouse, 0, event.mouseButton.button);
            break;
        case sf::Event::JoystickButtonPressed:
            finishCapture(Shortcut::Joystick, static_cast<int>(event.joystickButton.joystickId),
                          static_cast<int>(event.joystickButton.button));
            break;
        case sf::Event::JoystickMoved:
        {
            const int axis = static_cast<int>(event.joystickMove.axis);
            const int id = static_cast<int>(event.joystickMove.joystickId);
            // Axis 1 at -60 gives key 33 and at 60 gives key 41. At exactly 20 or -20 neither
            // branch runs and the capture keeps waiting.
            if (event.joystickMove.position < -captureThreshold)
                finishCapture(Shortcut::Joystick, id, firstNegativeDirection + axis);
            else if (event.joystickMove.position > captureThreshold)
                finishCapture(Shortcut::Joystick, id, firstPositiveDirection + axis);
            break;
        }
        // Releases and connection changes leave the capture armed.
        default:
            break;
    }
}

void InputManager::finishCapture(int device, int deviceId, int key)
{
    // The action has to be used before it is reset below.
    setShortcut(m_captureAction, device, deviceId, key, false);
    m_capturing = false;
    m_captureAction = 0;
}

void InputManager::writeShortcuts(TiXmlElement* parent) const
{
    if (parent == nullptr || m_shortcuts.empty())
        return;
    TiXmlElement keys("keys");
    for (const auto& entry : m_shortcuts)
    {
        const Shortcut& shortcut = entry.second;
        TiXmlElement element("shortcut");
        element.SetAttribute("action", shortcut.action);
        element.SetAttribute("device", shortcut.device);
        element.SetAttribute("deviceId", shortcut.deviceId);
        element.SetAttribute("key", shortcut.key);
        // InsertEndChild stores a copy, so the local element may go out of scope. For the same
        // reason keys is filled completely before it is inserted into parent.
        keys.InsertEndChild(element);
    }
    parent->InsertEndChild(keys);
}

void InputManager::readShortcuts(TiXmlElement* parent)
{
    if (parent == nullptr)
        return;
    TiXmlElement* keys = parent->FirstChildElement("keys");
    if (keys == nullptr)
        return;
    for (TiXmlElement* element = keys->FirstChildElement("shortcut"); element != nullptr;
         element = element->NextSiblingElement())
    {
        int action = 0;
        int device = 0;
        int deviceId = 0;
        int key = 0;
        // All four values are read before anything is changed, so an incomplete element leaves its
        // binding untouched instead of half updated.
        if (element->QueryIntAttribute("action", &action) != TIXML_SUCCESS ||
            element->QueryIntAttribute("device", &device) != TIXML_SUCCESS ||
            element->QueryIntAttribute("deviceId", &deviceId) != TIXML_SUCCESS ||
            element->QueryIntAttribute("key", &key) != TIXML_SUCCESS)
            continue;
        // Bindings must exist before the configuration is read, as entries for unbound actions
        // have no effect. If an action occurs twice, the later element wins.
        setShortcut(action, device, deviceId, key, false);
    }
}

} // namespace ombel
