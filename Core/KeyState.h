#ifndef OMBEL_KEYSTATE_H
#define OMBEL_KEYSTATE_H

namespace ombel
{

/// The int state of a key, mouse button or joystick button or direction, as every input query returns it.
/// Devices age their states once per frame before the frame's window events: Pressed becomes Held and
/// Released becomes None, so a press reads Pressed for exactly the frame of its event and a release reads
/// Released for exactly the frame of its event. A press released again within the same frame reads Pressed in
/// that frame and Released in the next, so a tap shorter than a frame is still seen.
struct KeyState
{
    enum State : int
    {
        None = -1,    ///< never pressed, released more than a frame ago, unbound action or missing device
        Released = 0, ///< released during this frame
        Pressed = 1,  ///< pressed during this frame
        Held = 2,     ///< pressed in an earlier frame and not released
    };
};

} // namespace ombel

#endif
