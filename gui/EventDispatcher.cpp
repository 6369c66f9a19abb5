/*
 * Keeps callbacks per event type and calls those that match an event.
 */
#include "gui/EventDispatcher.h"

#include "Core/Event.h"

#include <vector>

namespace ombel
{

EventDispatcher::EventDispatcher() : m_alive(std::make_shared<char>(0)) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::onEvent(const Event& event)
{
    dispatch(event);
}

void EventDispatcher::dispatch(const Event& event)
{
    // Because of the copy, a callback added during a dispatch first runs at the next one, and one
    // removed meanwhile still runs in this one.
    std::vector<Callback> callbacks;
    const auto range = m_callbacks.equal_range(event.getType());
    for (auto it = range.first; it != range.second; ++it)
        callbacks.push_back(it->second);
    const std::weak_ptr<const void> alive = m_alive;
    // The loop uses only locals, so it can outlive the dispatcher.
    for (const Callback& callback : callbacks)
    {
        if (alive.expired())
            return;
        callback(event);
    }
}

void EventDispatcher::addCallback(int type, Callback callback)
{
    if (callback)
        m_callbacks.emplace(type, std::move(callback));
}

void EventDispatcher::removeCallbacks(int type)
{
    m_callbacks.erase(type);
}

} // namespace ombel
