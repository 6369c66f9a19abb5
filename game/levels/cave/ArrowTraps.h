#ifndef GAME_ARROWTRAPS_H
#define GAME_ARROWTRAPS_H

#include <array>

/// The cave's three wall arrow traps: while the hero is in their band of x, each one's timer runs
/// and a trap whose timer passes its period shoots an arrow left (into the game manager's objects) and starts
/// again. Owned by the level; main thread only.
class ArrowTraps
{
public:
    /// Runs the timers and shoots. Read once a frame while not paused.
    void update();

    /// Seconds gathered towards each trap's next arrow.
    const std::array<float, 3>& timers() const { return m_timers; }

private:
    std::array<float, 3> m_timers{};
};

#endif
