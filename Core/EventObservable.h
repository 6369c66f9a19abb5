#ifndef OMBEL_EVENTOBSERVABLE_H
#define OMBEL_EVENTOBSERVABLE_H

#include <SFML/Window/Event.hpp>

#include <map>
#include <memory>

namespace ombel
{

class Event;
class EventObserver;

/// Keeps, per event type number, the observers subscribed to it (not owned). Each entry is keyed by an
/// observable: subscriptions made here are keyed by this object; notify also serves entries keyed by null.
/// Within one key, observers are served in subscription order. A type left without entries is dropped.
/// An observer must stay alive while subscribed: it unsubscribes itself before it goes (getLifetime tells it
/// whether the observable is still there to unsubscribe from).
class EventObservable
{
public:
    using ObserverMap = std::multimap<EventObservable*, EventObserver*>;

    EventObservable() = default;
    /// Starts with that one subscription.
    EventObservable(int type, EventObserver* observer);
    /// Copies every entry, keys included: they still name the copied observable, so the copy's notify does not
    /// reach them. The copy has its own lifetime token.
    EventObservable(const EventObservable& other);
    /// Copies the entries; the lifetime token stays this object's.
    EventObservable& operator=(const EventObservable& other);
    virtual ~EventObservable();

    /// Subscribes observer to type; subscribing twice gives two entries.
    void addObserver(int type, EventObserver* observer);
    /// Removes every entry of type keyed by this object whose observer is observer.
    void removeObserver(int type, EventObserver* observer);
    /// Removes every entry of type keyed by this object.
    void removeObservers(int type);
    void removeAll();

    /// The entries of type, or null when there are none; the observable's own, valid until its entries of type
    /// change.
    ObserverMap* getObservers(int type);
    const ObserverMap* getObservers(int type) const;

    /// Calls onEvent on the observers of event.type: those keyed by this object, then those keyed by null.
    /// Works on a copy of the entries, so observers may subscribe or unsubscribe meanwhile; an observer
    /// removed during the notification is still called if it comes later in the copy.
    void notify(const Event& event);

    /// Calls onWindowEvent on every observer of the event's engine number (EventType::fromWindowEvent), in
    /// entry order. An observer removed by an earlier one during the dispatch is not called; one added during
    /// the dispatch is not called for this event.
    void dispatchWindowEvent(const sf::Event& event);

    /// A token that expires when this object is destroyed, for holders of a plain pointer to it (an observer
    /// that must unsubscribe later). Made on first request; main thread only.
    std::weak_ptr<const void> getLifetime() const;

private:
    /// True while the type still has the entry (key, observer).
    bool hasEntry(int type, EventObservable* key, EventObserver* observer) const;
    void eraseIfEmpty(std::map<int, ObserverMap>::iterator found);

    std::map<int, ObserverMap> m_observers;
    mutable std::shared_ptr<const void> m_lifetime;
};

} // namespace ombel

#endif
