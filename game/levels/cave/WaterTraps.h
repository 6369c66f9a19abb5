#ifndef GAME_WATERTRAPS_H
#define GAME_WATERTRAPS_H

/// The cave's two sewer water traps. Each has its own timer, running while the hero is in its area; from 5 s to
/// 10 s of it the trap sprays every frame: three jets (particles with bodies that fall to the trap's floor) every
/// 0.5 s of a timer both traps share, 30 mist particles, and one drop in ten frames, all tinted blue-green by the
/// game's draws. At 10 s the timer starts again. What it sprays goes to the game manager's objects. Owned by the
/// level; main thread only.
class WaterTraps
{
public:
    /// Seconds: each trap's own timer and the shared jet timer.
    struct Timers
    {
        float first = 0.f;
        float second = 0.f;
        float jet = 0.f;
    };
    /// A trap's place: its jet columns, its row, its floor; defined with the traps' table.
    struct Trap;

    /// Runs the timers and sprays. Read once a frame while not paused.
    void update();

    /// Writable, for a run that starts the traps at a given time.
    Timers& timers() { return m_timers; }
    const Timers& timers() const { return m_timers; }

private:
    /// One frame of trap's spray by dt seconds.
    void spray(const Trap& trap, float dt);
    void launchJets(const Trap& trap);

    Timers m_timers;
};

#endif
