#ifndef OMBEL_BASEINPUT_H
#define OMBEL_BASEINPUT_H

#include "Core/EventObserver.h"
#include "Core/KeyState.h"

#include <map>

namespace ombel
{

/// An input device: turns window events into per-key states (KeyState) and ages them once per frame.
class BaseInput : public EventObserver
{
public:
    /// Ages the states: pressed becomes held, released becomes none (before the frame's window events).
    virtual void update() = 0;

protected:
    /// The state kept for code; none when nothing is kept.
    static int stateOf(const std::map<int, int>& states, int code)
    {
        const auto found = states.find(code);
        return found == states.end() ? KeyState::None : found->second;
    }

    /// One frame of ageing for devices that keep a released state for one more frame as none: pressed becomes
    /// held, released becomes none, and none is dropped.
    static void ageKeepingNone(std::map<int, int>& states)
    {
        for (auto it = states.begin(); it != states.end();)
        {
            if (it->second == KeyState::None)
            {
                it = states.erase(it);
                continue;
            }
            if (it->second == KeyState::Pressed)
                it->second = KeyState::Held;
            else if (it->second == KeyState::Released)
                it->second = KeyState::None;
            ++it;
        }
    }
};

} // namespace ombel

#endif
