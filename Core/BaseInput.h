#ifndef OMBEL_BASEINPUT_H
#define OMBEL_BASEINPUT_H

#include "Core/EventObserver.h"

namespace ombel
{

/// An input device: turns window events into per-key states (KeyState) and ages them once per frame.
class BaseInput : public EventObserver
{
public:
    /// Ages the states: pressed becomes held, released becomes none (before the frame's window events).
    virtual void update() = 0;
};

} // namespace ombel

#endif
