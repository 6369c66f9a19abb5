/*
 * Holds the subscription table and delivers events from it. Entries go in keyed by this object,
 * and the single removals look only under that key, so entries copied from another observable stay
 * until removeAll or destruction. Both delivery methods call the observers from a copy of the
 * type's entries, since a callback may change the table; dispatchWindowEvent also checks the live
 * table before each call.
 */
#include "Core/EventObservable.h"

#include "Core/Event.h"
#include "Core/EventObserver.h"
#include "Core/EventType.h"

#include <utility>
#include <vector>

namespace ombel
{

EventObservable::EventObservable(int type, EventObserver* observer)
{
    addObserver(type, observer);
}

EventObservable::EventObservable(const EventObservable& other) : m_observers(other.m_observers) {}

EventObservable& EventObservable::operator=(const EventObservable& other)
{
    m_observers = other.m_observers;
    return *this;
}

EventObservable::~EventObservable()
{
    removeAll();
}

void EventObservable::addObserver(int type, EventObserver* observer)
{
    // operator[] makes the type's map on its first subscription. emplace puts an equal key after
    // those already there, which gives the subscription order.
    m_observers[type].emplace(this, observer);
}

void EventObservable::removeObserver(int type, EventObserver* observer)
{
    auto found = m_observers.find(type);
    if (found == m_observers.end())
        return;
    ObserverMap& entries = found->second;
    auto range = entries.equal_range(this);
    // erase invalidates only the erased element, so range.second stays valid. The loop goes on
    // after a match because a double subscription has two entries.
    for (auto it = range.first; it != range.second;)
    {
        if (it->second == observer)
            it = entries.erase(it);
        else
            ++it;
    }
    // found may be erased by this call and must not be used after it.
    eraseIfEmpty(found);
}

void EventObservable::removeObservers(int type)
{
    auto found = m_observers.find(type);
    if (found == m_observers.end())
        return;
    found->second.erase(this);
    eraseIfEmpty(found);
}

void EventObservable::removeAll()
{
    m_observers.clear();
}

EventObservable::ObserverMap* EventObservable::getObservers(int type)
{
    auto found = m_observers.find(type);
    return found == m_observers.end() ? nullptr : &found->second;
}

const EventObservable::ObserverMap* EventObservable::getObservers(int type) const
{
    auto found = m_observers.find(type);
    return found == m_observers.end() ? nullptr : &found->second;
}

void EventObservable::notify(const Event& event)
{
    auto found = m_observers.find(event.type);
    if (found == m_observers.end())
        return;
    // Without the copy, a callback that unsubscribes the last observer would drop the map being
    // walked.
    const ObserverMap entries = found->second;

    auto own = entries.equal_range(this);
    for (auto it = own.first; it != own.second; ++it)
        it->second->onEvent(event);
    auto keyless = entries.equal_range(nullptr);
    for (auto it = keyless.first; it != keyless.second; ++it)
        it->second->onEvent(event);
}

void EventObservable::dispatchWindowEvent(const sf::Event& event)
{
    const int type = EventType::fromWindowEvent(event.type);
    auto found = m_observers.find(type);
    if (found == m_observers.end())
        return;

    // An observer may unsubscribe others (and delete them) from its hook, so each entry is checked against the
    // live table before it is served.
    const std::vector<std::pair<EventObservable*, EventObserver*>> entries(found->second.begin(), found->second.end());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // hasEntry looks the type up anew, as a callback may have dropped its map, and compares
        // pointers without following them. With entries A, B and C where A removes B, the event
        // reaches A and C.
        if (hasEntry(type, entries[i].first, entries[i].second))
            entries[i].second->onWindowEvent(event);
    }
}

std::weak_ptr<const void> EventObservable::getLifetime() const
{
    // The char only gives the shared_ptr something to own; the weak tokens hang on the reference
    // kept in m_lifetime.
    if (m_lifetime == nullptr)
        m_lifetime = std::make_shared<char>(0);
    return m_lifetime;
}

bool EventObservable::hasEntry(int type, EventObservable* key, EventObserver* observer) const
{
    const ObserverMap* entries = getObservers(type);
    if (entries == nullptr)
        return false;
    auto range = entries->equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second == observer)
            return true;
    }
    return false;
}

void EventObservable::eraseIfEmpty(std::map<int, ObserverMap>::iterator found)
{
    if (found->second.empty())
        m_observers.erase(found);
}

} // namespace ombel
