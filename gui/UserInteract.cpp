/*
 * Turns window events into activation and deactivation of a widget. After enableInteraction the
 * event manager's events reach onWindowEvent, which picks a handler; a mouse press is tested
 * against the hit shape and ends in activate or deactivate, and both announce themselves through
 * raiseInteractEvent. A press counts only while the widget is enabled and has a shape; enable and
 * disable both drop the shape, so setHitShape has to come after them.
 */
#include "gui/UserInteract.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/InputManager.h"
#include "Core/Mouse.h"

namespace ombel
{

namespace
{

// Subscription order of the window event kinds.
constexpr int kWindowEvents[] = {EventType::MouseButtonPressed, EventType::MouseButtonReleased, EventType::MouseMoved,
                                 EventType::MouseWheelMoved,    EventType::KeyPressed,          EventType::KeyReleased,
                                 EventType::TextEntered};

} // namespace

UserInteract* UserInteract::s_active = nullptr;

UserInteract::UserInteract() = default;

UserInteract::~UserInteract()
{
    if (m_registered)
    {
        if (EventManager* events = EventManager::getExistingInstance())
        {
            for (const int type : kWindowEvents)
                events->removeObserver(type, this);
        }
        m_registered = false;
    }
    m_hitShape.reset();
    if (m_active)
        deactivate();
    // Covers a deactivate that returned early, so the process-wide pointer does not outlive this
    // widget.
    if (s_active == this)
        s_active = nullptr;
}

void UserInteract::onWindowEvent(const sf::Event& event)
{
    switch (EventType::fromWindowEvent(event.type))
    {
        case EventType::TextEntered:
            onTextEntered(event);
            break;
        case EventType::KeyPressed:
            onKeyPressed(event);
            break;
        case EventType::KeyReleased:
            onKeyReleased(event);
            break;
        case EventType::MouseWheelMoved:
            onMouseWheelMoved(event);
            break;
        case EventType::MouseButtonPressed:
            onMousePressed(event);
            break;
        case EventType::MouseButtonReleased:
            onMouseReleased(event);
            break;
        case EventType::MouseMoved:
            onMouseMoved(event);
            break;
        default:
            break;
    }
}

void UserInteract::releaseShape()
{
    // Clears the flag directly, so observers get no 151 as they would from deactivate.
    m_active = false;
    if (s_active == this)
        s_active = nullptr;
    m_hitShape.reset();
}

void UserInteract::enable()
{
    releaseShape();
    m_enabled = true;
}

void UserInteract::disable()
{
    releaseShape();
    m_enabled = false;
}

void UserInteract::enableInteraction()
{
    // Called while disabled, this does nothing, and a later enable does not make up for it.
    if (!m_enabled || m_registered)
        return;
    EventManager* events = EventManager::getInstance();
    for (const int type : kWindowEvents)
        events->addObserver(type, this);
    m_registered = true;
}

void UserInteract::disableInteraction()
{
    if (!m_registered)
        return;
    if (EventManager* events = EventManager::getExistingInstance())
    {
        for (const int type : kWindowEvents)
            events->removeObserver(type, this);
    }
    m_registered = false;
}

void UserInteract::onKeyReleased(const sf::Event&) {}
void UserInteract::onKeyPressed(const sf::Event&) {}
void UserInteract::onTextEntered(const sf::Event&) {}
void UserInteract::onMouseReleased(const sf::Event&) {}
void UserInteract::onMouseWheelMoved(const sf::Event&) {}
void UserInteract::onMouseMoved(const sf::Event&) {}
void UserInteract::onInteractEvent(Event&) {}

void UserInteract::onMousePressed(const sf::Event&)
{
    if (!m_enabled || m_hitShape == nullptr)
        return;
    if (isPointerInside())
        activate();
    else
        deactivate();
}

void UserInteract::setHitShape(const kinra::GeomShape<float>& shape)
{
    // The copy is made before the old shape is dropped, so the widget's own shape may be passed
    // in.
    m_hitShape.reset(shape.clone());
}

bool UserInteract::isPointerInside() const
{
    if (m_hitShape == nullptr)
        return false;
    InputManager* input = InputManager::getExistingInstance();
    const Mouse* mouse = input != nullptr ? input->getMouse(0) : nullptr;
    if (mouse == nullptr)
        return false;
    return m_hitShape->contains(mouse->getWindowPosition());
}

bool UserInteract::raiseInteractEvent(int type)
{
    // Held on the stack, so it can still be asked after a handler has deleted the widget; once it
    // has expired no member may be touched.
    const std::weak_ptr<const void> alive = getLifetime();
    Event event(this, type, this);
    notify(event);
    if (alive.expired())
        return false;
    onInteractEvent(event);
    if (alive.expired())
        return false;
    dispatch(event);
    return !alive.expired();
}

void UserInteract::activate()
{
    if (m_active)
        return;
    // Both are set before the event goes out, so handlers of 150 already see this widget active.
    // The previously active widget keeps its own flag until it is deactivated itself.
    s_active = this;
    m_active = true;
    raiseInteractEvent(EventType::InteractActivated);
}

void UserInteract::deactivate()
{
    if (!m_active)
        return;
    // Handlers of 151 still see the widget active, as the flag falls afterwards.
    if (!raiseInteractEvent(EventType::InteractDeactivated))
        return;
    m_active = false;
    // Another widget may have taken over: if B handles a press before A, s_active is already B
    // when A deactivates, and stays B.
    if (s_active == this)
        s_active = nullptr;
}

} // namespace ombel
