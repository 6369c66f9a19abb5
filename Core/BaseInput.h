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
    /// Ages the states: pressed becomes held, released becomes none (before the frame's window events). A press
    /// and its release within one frame read pressed in that frame and released in the next.
    virtual void update() = 0;

protected:
    /// Kept for a code pressed and released again before the frame aged it (a tap shorter than a frame): reads
    /// Pressed, and ages to Released, so the press and then the release are each seen for one frame.
    static constexpr int Tapped = 3;

    /// The state kept for code; none when nothing is kept.
    static int stateOf(const std::map<int, int>& states, int code)
    {
        const auto found = states.find(code);
        if (found == states.end())
            return KeyState::None;
        return found->second == Tapped ? KeyState::Pressed : found->second;
    }

    /// A release of code: Released, or Tapped when the code was pressed during this frame.
    static void release(std::map<int, int>& states, int code)
    {
        int& state = states[code];
        state = state == KeyState::Pressed || state == Tapped ? Tapped : KeyState::Released;
    }

    /// One frame of ageing for a state: pressed becomes held, tapped becomes released.
    static void age(int& state)
    {
        if (state == KeyState::Pressed)
            state = KeyState::Held;
        else if (state == Tapped)
            state = KeyState::Released;
    }

    /// One frame of ageing for devices that keep a released state for one more frame as none: released becomes
    /// none and none is dropped; the rest as age.
    static void ageKeepingNone(std::map<int, int>& states)
    {
        for (auto it = states.begin(); it != states.end();)
        {
            if (it->second == KeyState::None)
            {
                it = states.erase(it);
                continue;
            }
            if (it->second == KeyState::Released)
                it->second = KeyState::None;
            else
                age(it->second);
            ++it;
        }
    }
};

} // namespace ombel

#endif
