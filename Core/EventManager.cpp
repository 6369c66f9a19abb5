/*
 * Collects all pending window events before dispatching any. clearEvents has to run between polls,
 * or events still listed are dispatched again.
 */
#include "Core/EventManager.h"

#include "Core/SFMLManager.h"

#include <utility>

namespace ombel
{

void EventManager::pollEvents()
{
    sf::Event event;
    while (nextEvent(event))
        m_events.push_back(event);

    // By index: an observer may clear the list from its hook.
    for (std::size_t i = 0; i < m_events.size(); ++i)
    {
        // A copy, because an observer that clears the list would leave a reference dangling during
        // dispatch.
        const sf::Event current = m_events[i];
        dispatchWindowEvent(current);
    }
}

void EventManager::clearEvents()
{
    m_events.clear();
}

void EventManager::setEventSource(EventSource source)
{
    m_source = std::move(source);
}

bool EventManager::nextEvent(sf::Event& event)
{
    if (m_source)
        return m_source(event);
    sf::RenderWindow* window = SFMLManager::getInstance()->getWindow();
    return window != nullptr && window->pollEvent(event);
}

} // namespace ombel
