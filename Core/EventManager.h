#ifndef OMBEL_EVENTMANAGER_H
#define OMBEL_EVENTMANAGER_H

#include "Core/EventObservable.h"
#include "utils/Singleton.h"

#include <SFML/Window/Event.hpp>

#include <functional>
#include <vector>

namespace ombel
{

/// The process-wide observable that pumps the window's events once per frame and hands each to the observers
/// of its engine window event number (EventType). It also carries engine events that have no object of their
/// own to come from (camera shake, controller switches, cutscene requests). Main thread only.
class EventManager : public EventObservable, public tools::Singleton<EventManager>
{
public:
    /// Fills event with the next pending window event and returns true, or returns false when none is left.
    using EventSource = std::function<bool(sf::Event&)>;

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    /// Appends every pending window event to this frame's list, then dispatches each event of the list in
    /// arrival order.
    void pollEvents();
    /// Empties the list; called at the end of each frame's draw step.
    void clearEvents();
    /// This frame's window events, in arrival order.
    const std::vector<sf::Event>& getEvents() const { return m_events; }

    /// Replaces where pollEvents takes its events from; an empty source restores polling the window manager's
    /// window (no events while no window exists).
    void setEventSource(EventSource source);

private:
    EventManager() = default;
    ~EventManager() override = default;

    bool nextEvent(sf::Event& event);

    friend class tools::Singleton<EventManager>;

    std::vector<sf::Event> m_events;
    EventSource m_source;
};

} // namespace ombel

#endif
