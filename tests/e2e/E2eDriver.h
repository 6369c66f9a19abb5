#ifndef TESTS_E2E_E2EDRIVER_H
#define TESTS_E2E_E2EDRIVER_H

#include "game/states/StateObserver.h"
#include "tests/e2e/FrameLengths.h"
#include "tests/e2e/FrameTimes.h"
#include "tests/e2e/InputLog.h"
#include "tests/e2e/KindCensus.h"
#include "tests/e2e/OffBodyCheck.h"
#include "tests/e2e/Script.h"
#include "tests/e2e/TraceRecorder.h"

#include <SFML/Window/Keyboard.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tools
{
class TimeSource;
}

namespace e2e
{

class FrameTimes;
class Probes;
class ScriptedInput;
class SteppedTime;

/// Runs a script against the game from the state manager's observer seat: after each frame's update it traces
/// what changed, steps the clock by one frame and carries out the script's commands up to the next one that
/// steps frames. A failed check, an until run out or the frame cap traces why and closes the window.
/// Reproducible runs: the C random generator is seeded with a fixed value once the engine has seeded it and again
/// whenever a loading screen becomes current, so a level draws the same numbers whether a route enters it by its
/// numpad key or the whole game reaches it; a loading screen's thread is waited for before that screen's 200th
/// update, the first that may leave it.
/// Once it is done, the trace gains the census of what lives between the two levels (testsupport::WorldCensus's
/// line) and a line "leftover ..." for each thing found there beyond what a level switch may leave.
/// Once the window is open the OpenGL driver is kept loaded to the process's end, for the leak check.
/// Every ProbeEvery frames and after each switch the trace gains a line "probes NAME VALUE ...". Each sprite drawn
/// before anything placed it (ombel::Graphic::isPlaced) gives a line "unplaced NAME" (its animation, file or image).
/// After each draw of a side-view level, each body that lies off its picture gives lines "offbody ..." (OffBodyCheck);
/// the pixels the engine decodes for a texture give the check their ink (ombel::Image's pixels observer). The check
/// tells a KindCensus the kinds of bodies each level makes and those it judged in view; the script's judged and census
/// commands read it.
/// The events the game receives and the screenshots asked for go into OUTDIR/inputs.log; a replay sends a log's entries
/// again on their frames, with no script and no checks. With a wall clock, the real length of each frame is summed by
/// screen for OUTDIR/frames.txt (FrameLengths), apart from the trace.
class E2eDriver : public StateObserver
{
public:
    /// Exit codes of a run the driver stopped.
    static constexpr int FailedCheck = 3;
    static constexpr int FrameCap = 4;
    /// A loading screen's thread is done before the screen's update of this number.
    static constexpr int LoadedBeforeUpdate = 200;
    static constexpr unsigned int RandomSeed = 20261;
    static constexpr int ProbeEvery = 40;
    /// Frames a replay may run past its log's last entry.
    static constexpr int ReplayMargin = 10;

    /// All are the caller's and must outlive the driver; screenshots and inputs.log go into outDir. replay, when
    /// not null, is played instead of the script. wall, when not null, times the frames.
    E2eDriver(const Script& script, std::string outDir, TraceRecorder& trace, ScriptedInput& input, SteppedTime& clock,
              const Probes& probes, const InputLog::Frames* replay = nullptr, tools::TimeSource* wall = nullptr);
    /// Stops watching the sprites' draws (the offbody check stops with it).
    ~E2eDriver() override;
    E2eDriver(const E2eDriver&) = delete;
    E2eDriver& operator=(const E2eDriver&) = delete;

    void initialised() override;
    void switched(int flag) override;
    void updated(bool running) override;
    /// The state's draw and update go to the frame times, when set, with the current state's flag as the level
    /// (STATE_LOADING for a loading screen). After the draw the offbody check runs, around the update it notes the
    /// bodies and their places; all as the driver's own work.
    void drawStarting() override;
    void drawFinished() override;
    void updateStarting() override;
    void updateFinished() override;
    /// Not owned; must outlive the driver's use (null: none). The driver's own work after each update and at each
    /// switch goes to its Driver column, a loading screen's wait for its thread left out.
    void setFrameTimes(FrameTimes* times) { m_frameTimes = times; }

    /// After the game has returned: 0 when the script ran to its end, else FailedCheck (also for a script the
    /// game ended before its end) or FrameCap.
    int verdict();
    /// Writes the frame lengths to OUTDIR/frames.txt; false without a wall clock or when it cannot be written.
    [[nodiscard]] bool writeFrameLengths() const;

private:
    /// Runs commands until one steps frames, the script ends or a check fails.
    void runCommands();
    /// Carries out command; false when it steps frames.
    bool execute(const Command& command);
    /// Whether an expect holds; actual is what was read.
    bool holds(const Command& command, std::string& actual);
    /// One frame of wait until or hold; false while it goes on.
    bool conditionStep();
    /// One frame of judged; false while it goes on.
    bool judgedStep();
    /// Leaves hold's keys.
    void releaseHeld();
    /// Closes a repeat; false when it fails the run.
    bool closeRepeat(const Command& command);
    /// Puts the pointer on the world point through the game camera's view.
    void aim(float x, float y);
    void shot(const std::string& name);
    /// Queues the replayed entries of the frame after this one.
    void replayNext();
    void traceProbes();
    /// The census command: the last level's kinds traced; fails the run when one was never judged in view.
    void traceCensus(const Command& command);
    void fail(int code, const std::string& why);
    /// The watched fields, in trace order.
    TraceRecorder::Fields snapshot() const;
    std::string field(const std::string& name) const;
    void waitForLoader();
    /// Adds the wall-clock time since the last update to the screen that was current then.
    void timeFrame();
    /// Around the driver's own work, for the frame times.
    void ownWorkStarted();
    void ownWorkEnded();
    /// The screen the frame times are summed under: the loading screen, else the current flag's name.
    static std::string screenName();

    const Script& m_script;
    std::string m_outDir;
    TraceRecorder& m_trace;
    ScriptedInput& m_input;
    SteppedTime& m_clock;
    const Probes& m_probes;
    const InputLog::Frames* m_replay;
    InputLog m_log;

    /// Frames whose update has finished.
    int m_frame = 0;
    int m_cap = 20000;
    std::size_t m_next = 0;
    int m_stepsLeft = 0;
    /// The flag an until waits for, 0 when none.
    int m_untilFlag = 0;
    int m_untilMax = 0;
    int m_waited = 0;
    /// The wait until or hold stepping, null when none.
    const Command* m_waitCommand = nullptr;
    /// The judged command stepping, null when none, and the judgements of its kind when it began.
    const Command* m_judgedCommand = nullptr;
    long m_judgedBefore = 0;
    std::vector<sf::Keyboard::Key> m_held;
    /// Passes made by each open repeat, innermost last.
    std::vector<int> m_passes;
    /// The frame each phase name was first met on.
    std::map<std::string, int> m_phaseMarks;
    std::vector<int> m_switchesThisFrame;
    /// The frame whose update built the current loading screen.
    int m_loadingBuiltIn = -1;
    std::set<unsigned int> m_joysticks;
    std::size_t m_traceCursor = 0;
    int m_shots = 0;
    int m_failure = 0;
    FrameTimes* m_frameTimes = nullptr;
    tools::TimeSource* m_wall;
    FrameLengths m_frameLengths;
    OffBodyCheck m_offBody;
    /// The kinds the offbody check judged in each level against those the level made.
    KindCensus m_census;
    /// The thread the driver was made on, the game's main thread.
    std::thread::id m_mainThread;
    std::int64_t m_lastUpdate = -1;
    std::string m_lastScreen;
};

} // namespace e2e

#endif
