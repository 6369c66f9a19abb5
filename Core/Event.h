#ifndef OMBEL_EVENT_H
#define OMBEL_EVENT_H

namespace ombel
{

class EventObservable;

/// An engine event handed to observers by EventObservable::notify: its type number, an untyped payload
/// whose meaning depends on the type (see EventType) and the observable that made it. An event lives for one
/// notification: observers must not keep its source or payload pointers beyond onEvent.
class Event
{
public:
    Event(EventObservable* source, int type);
    Event(EventObservable* source, int type, void* data);
    virtual ~Event() = default;

    int getType() const { return type; }
    void setType(int newType) { type = newType; }
    EventObservable* getSource() const { return source; }

    int type;
    /// Payload, not owned; null when the type carries none.
    void* data;
    /// Spare flag, never consulted by the engine.
    bool flag;
    /// May be null; not owned.
    EventObservable* source;
};

} // namespace ombel

#endif
