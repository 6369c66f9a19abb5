#ifndef OMBEL_EVENTDISPATCHER_H
#define OMBEL_EVENTDISPATCHER_H

#include "Core/EventObserver.h"

#include <functional>
#include <map>
#include <memory>

namespace ombel
{

/// Calls the callbacks registered per engine event type, in registration order. Callbacks may add callbacks or
/// destroy the dispatcher: dispatch walks a copy and stops once the dispatcher is gone. Main thread only.
class EventDispatcher : public EventObserver
{
public:
    using Callback = std::function<void(const Event&)>;

    EventDispatcher();
    ~EventDispatcher() override;

    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Dispatches event to the callbacks of its type.
    void onEvent(const Event& event) override;
    void dispatch(const Event& event);

    /// Registers callback under type; an empty callback is refused.
    void addCallback(int type, Callback callback);
    /// Drops every callback of type.
    void removeCallbacks(int type);
    std::size_t getCallbackCount(int type) const { return m_callbacks.count(type); }

    /// A token that expires when the dispatcher is destroyed.
    std::weak_ptr<const void> getDispatcherLifetime() const { return m_alive; }

private:
    std::multimap<int, Callback> m_callbacks;
    std::shared_ptr<const void> m_alive;
};

} // namespace ombel

#endif
