/*
 * Keeps a resource's name, path and load flag, and reports results to its listeners and one
 * optional callback. Listeners are held as plain pointers and never deleted here, so each must
 * remove itself before it dies.
 */
#include "Core/Resource.h"

#include "Core/ResourceResult.h"

#include <algorithm>

namespace ombel
{

Resource::Listener::~Listener() = default;

void Resource::Listener::onResourceBegin(const ResourceResult&) {}

void Resource::Listener::onResourceEvent(const ResourceResult&) {}

void Resource::Listener::onResourceEnd(const ResourceResult&) {}

Resource::Resource() : m_backgroundLoad(false), m_callback(nullptr) {}

Resource::Resource(const std::string& name, const std::string& path)
    : m_backgroundLoad(false), m_callback(nullptr), m_name(name), m_path(path)
{
}

// The copy reports to the same listeners and callback; later additions or removals affect only one
// of the two.
Resource::Resource(const Resource& other)
    : tools::SharedFromThis(other), m_backgroundLoad(other.m_backgroundLoad), m_callback(other.m_callback),
      m_listeners(other.m_listeners), m_name(other.m_name), m_path(other.m_path)
{
}

Resource::~Resource() = default;

// A listener already in the list isn't added again, so one removeListener is enough to drop it.
void Resource::addListener(Listener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void Resource::setCallback(Callback callback)
{
    m_callback = callback;
}

void Resource::removeListener(Listener* listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

bool Resource::isBackgroundLoad() const
{
    return m_backgroundLoad;
}

// Listeners are told in the order they were added, then the callback. One added during the walk
// waits for the next result, but a callback set by a listener already gets this one.
void Resource::notifyListeners(const ResourceResult& result)
{
    // A listener may remove itself, or another, while it is told: walk a copy and skip the removed.
    const std::vector<Listener*> listeners = m_listeners;
    for (Listener* listener : listeners)
    {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->onResourceEvent(result);
    }
    if (m_callback != nullptr)
        m_callback(&result);
}

} // namespace ombel
