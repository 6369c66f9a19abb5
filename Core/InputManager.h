#ifndef OMBEL_INPUTMANAGER_H
#define OMBEL_INPUTMANAGER_H

#include "Core/EventObserver.h"
#include "Core/Shortcut.h"
#include "utils/Singleton.h"

#include <map>
#include <vector>

class TiXmlElement;

namespace ombel
{

class Joystick;
class Keyboard;
class Mouse;

/// The process-wide owner of the input devices and of the key bindings ("shortcuts") that map a game action
/// to one key of one device. Ages the devices once per frame and releases keyboards and mice while the window
/// lacks the focus, follows joystick connections, can capture the next input as an action's binding, and
/// reads and writes the bindings as the configuration's "keys" element. Main thread only.
class InputManager : public EventObserver, public tools::Singleton<InputManager>
{
public:
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    /// Makes one keyboard, one mouse and a joystick for each connected id, then subscribes to the event
    /// manager for key presses, mouse button presses and the joystick events.
    void initDevices();
    /// Once per frame, before the window events are polled: ages every device, then releases the keyboards'
    /// and mice's keys when the window has no focus (joysticks are not released).
    void update();

    /// The devices and bindings handed out are the manager's own, valid until removed or the manager's
    /// destruction. Null when out of range.
    Keyboard* getKeyboard(int index) const;
    Mouse* getMouse(int index) const;
    /// Null when that joystick is not connected.
    Joystick* getJoystick(int id) const;
    /// Appends a new device and returns its index.
    int addKeyboard();
    int addMouse();

    /// KeyState of the key bound to action; None when unbound or when the device is missing.
    int getActionState(int action) const;

    /// The stored binding of action, or null.
    Shortcut* getShortcut(int action);
    /// Binds action when it has no binding yet and returns the binding; null (nothing changed) otherwise.
    Shortcut* addShortcut(int action, int device, int deviceId, int key);
    /// Rebinds an existing binding (true); without one, make adds it (true), else nothing happens (false).
    bool setShortcut(int action, int device, int deviceId, int key, bool make);
    void removeShortcut(int action);
    void clearShortcuts();
    const std::map<int, Shortcut>& getShortcuts() const { return m_shortcuts; }

    /// The next key press, mouse button press, joystick button press or joystick move beyond 20 rebinds
    /// action; an action without binding stays unbound but the capture ends all the same.
    void captureNextInput(int action);
    bool isCapturing() const { return m_capturing; }

    void onWindowEvent(const sf::Event& event) override;

    /// Appends to parent a "keys" element with one "shortcut" element per binding in ascending action order;
    /// nothing when there is no binding.
    /// parent is used during the call only (in the caller's document).
    void writeShortcuts(TiXmlElement* parent) const;
    /// Rebinds existing bindings from the first "keys" child of parent: its first "shortcut" child and every
    /// element after it, whatever its name, when it carries the four integer attributes. Makes no binding.
    void readShortcuts(TiXmlElement* parent);

private:
    InputManager();
    ~InputManager() override;

    void capture(const sf::Event& event);
    void finishCapture(int device, int deviceId, int key);

    friend class tools::Singleton<InputManager>;

    std::vector<Keyboard*> m_keyboards;
    std::vector<Mouse*> m_mice;
    std::map<int, Joystick*> m_joysticks;
    std::map<int, Shortcut> m_shortcuts;
    bool m_capturing;
    int m_captureAction;
};

} // namespace ombel

#endif
