#ifndef OMBEL_USERINTERACT_H
#define OMBEL_USERINTERACT_H

#include "Core/EventObservable.h"
#include "Physics/GeomShape.h"
#include "gui/EventDispatcher.h"

#include <SFML/Window/Event.hpp>

#include <memory>

namespace ombel
{

/// What makes a widget react to the mouse and keyboard: subscribed to the event manager's window events (by the
/// engine's window event numbers) once enableInteraction is called, it routes each to one handler per kind and
/// hit-tests presses against its shape (window pixels, the first mouse's last position). Activation and
/// deactivation raise 150 and 151 to the observers, onInteractEvent and the callbacks. The process-wide active
/// widget is the one last activated, null when it deactivates or goes. Main thread only.
class UserInteract : public EventDispatcher, public EventObservable
{
public:
    UserInteract();
    /// Unsubscribes when subscribed (through the existing event manager, if any), drops the shape, and
    /// deactivates when active (observers receive 151).
    ~UserInteract() override;

    UserInteract(const UserInteract&) = delete;
    UserInteract& operator=(const UserInteract&) = delete;

    using EventDispatcher::onEvent;
    /// Routes text entered, key pressed and released, wheel, button pressed and released and mouse moved.
    void onWindowEvent(const sf::Event& event) override;

    /// Drops the active state (and the process-wide pointer when it is this widget) and the hit shape.
    virtual void releaseShape();
    /// releaseShape, then enabled.
    virtual void enable();
    /// releaseShape, then disabled: mouse events are ignored.
    virtual void disable();
    /// When enabled and not subscribed, subscribes to the seven window event kinds.
    virtual void enableInteraction();
    /// When subscribed, unsubscribes.
    virtual void disableInteraction();

    virtual void onKeyReleased(const sf::Event& event);
    virtual void onKeyPressed(const sf::Event& event);
    virtual void onTextEntered(const sf::Event& event);
    /// The hit test: activate when the shape contains the pointer, else deactivate; only when enabled and shaped.
    virtual void onMousePressed(const sf::Event& event);
    virtual void onMouseReleased(const sf::Event& event);
    virtual void onMouseWheelMoved(const sf::Event& event);
    virtual void onMouseMoved(const sf::Event& event);
    /// Called with every activation and deactivation event this widget raises.
    virtual void onInteractEvent(Event& event);

    /// Keeps a copy of shape, replacing the old one.
    void setHitShape(const kinra::GeomShape<float>& shape);
    /// The widget's own, valid until the next change; null when none.
    const kinra::GeomShape<float>* getHitShape() const { return m_hitShape.get(); }
    bool isInteractActive() const { return m_active; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_registered; }
    /// When not active: becomes the process-wide active widget and raises 150.
    void activate();
    /// When active: raises 151, then stops being active (and the process-wide one when it is this widget).
    void deactivate();

    /// The widget last activated, null when none; not owned.
    static UserInteract* getActiveWidget() { return s_active; }

protected:
    /// Whether the hit shape contains the first mouse's window position (false without shape or mouse).
    bool isPointerInside() const;
    /// Observers, onInteractEvent, callbacks; false when the widget was destroyed meanwhile.
    bool raiseInteractEvent(int type);

private:
    bool m_active = false;
    bool m_enabled = true;
    bool m_registered = false;
    std::unique_ptr<kinra::GeomShape<float>> m_hitShape;

    static UserInteract* s_active;
};

} // namespace ombel

#endif
