#ifndef GAME_FPSCOUNTER_H
#define GAME_FPSCOUNTER_H

/// The head-up display's frames-per-second number: refreshed once a second of game time (which stops while
/// paused), and on the first frame it is advanced.
class FpsCounter
{
public:
    /// Adds elapsed (game time, seconds); when a second has gathered, shows 1 / frameTime as a whole number (0 for
    /// a frame time that is not positive) and starts again. True when the number was refreshed.
    bool advance(float elapsed, float frameTime);
    int value() const { return m_value; }

    /// Seconds since the last refresh; a full second at first.
    float timer = 1.f;

private:
    int m_value = 0;
};

#endif
