#ifndef OMBEL_EVENTOBSERVER_H
#define OMBEL_EVENTOBSERVER_H

#include <SFML/Window/Event.hpp>

namespace ombel
{

class Event;

/// Receives engine events from EventObservable::notify and window events from the event manager's
/// dispatch. Both hooks do nothing by default.
class EventObserver
{
public:
    virtual ~EventObserver() = default;

    virtual void onEvent(const Event& event);
    /// The event is SFML's own, so its type follows sf::Event::EventType.
    virtual void onWindowEvent(const sf::Event& event);
};

} // namespace ombel

#endif
