/*
 * Plays a run of the game frame by frame, from a script's commands or from a recorded input log,
 * and traces what happens. The game's loop calls the hooks; updated is the centre, where a
 * finished frame is counted and traced, pending waits are advanced and the next input is sent.
 * m_frame counts finished updates, so input sent or logged now belongs to frame m_frame + 1. A
 * command that waits leaves its state in a member and stops the command loop until a later updated
 * finds the wait over. The first failure is kept in m_failure, stops the script and closes the
 * window, and verdict returns it at the end.
 */
#include "tests/e2e/E2eDriver.h"

#include "Core/Image.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/SFMLManager.h"
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/LoadingState.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "support/display/GraphicsDrivers.h"
#include "tests/e2e/FrameTimes.h"
#include "tests/e2e/Probes.h"
#include "tests/e2e/ScriptedInput.h"
#include "tests/e2e/StateNames.h"
#include "tests/e2e/SteppedTime.h"
#include "tests/game/support/WorldCensus.h"
#include "tests/shared/PictureNames.h"
#include "utils/TimeSource.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <typeinfo>

namespace e2e
{

namespace
{

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The null test comes first because typeid on a dereferenced null pointer throws. The demangled
// name is allocated with malloc, hence std::free as its deleter; if demangling fails the raw name
// is used.
std::string className(const MotherState* state)
{
    if (state == nullptr)
        return "none";
    const char* mangled = typeid(*state).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string joined(const std::vector<std::string>& words, std::size_t from, const std::string& between = " ")
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (i > from ? between : "") + words[i];
    return text;
}

int toInt(const std::string& text)
{
    int value = 0;
    Script::toInt(text, -1000000, 1000000, value);
    return value;
}

float toFloat(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}

} // namespace

// The callbacks set here capture this, so the driver must stay at its address while they are in
// place. It must be built on the main thread, whose id is taken here to tell the loader's textures
// from the main thread's. Without a wall clock the frequency of 1 just fills the argument, since
// timeFrame then measures nothing.
E2eDriver::E2eDriver(const Script& script, std::string outDir, TraceRecorder& trace, ScriptedInput& input,
                     SteppedTime& clock, const Probes& probes, const InputLog::Frames* replay, tools::TimeSource* wall)
    : m_script(script), m_outDir(std::move(outDir)), m_trace(trace), m_input(input), m_clock(clock), m_probes(probes),
      m_replay(replay), m_wall(wall),
      m_frameLengths(wall != nullptr ? wall->frequency() : 1, static_cast<double>(SteppedTime::FrameMs)),
      m_offBody(trace), m_mainThread(std::this_thread::get_id())
{
    if (!m_log.open(m_outDir + "/inputs.log"))
        std::fprintf(stderr, "keoli_e2e: cannot write %s/inputs.log\n", m_outDir.c_str());
    // The events go into the log as the game receives them, in the frame after the driver's last update.
    m_input.setRecorder(
        [this](const sf::Event& event)
        {
            const std::string entry = InputLog::describe(event);
            if (!entry.empty())
                m_log.write(m_frame + 1, entry);
        });
    // A replay has no cap command, so its cap is the last logged frame plus a margin: a log ending
    // at frame 500 stops at 500 + ReplayMargin. The empty test is needed because rbegin of an
    // empty map must not be read.
    if (m_replay != nullptr)
        m_cap = (m_replay->empty() ? 0 : m_replay->rbegin()->first) + ReplayMargin;
    m_offBody.setCensus(&m_census);
    ombel::Sprite::setDrawObserver(
        [this](const ombel::Sprite& sprite)
        {
            if (!sprite.isPlaced())
                m_trace.line("unplaced " + picturenames::shown(sprite));
            m_offBody.drawn(sprite);
        });
    ombel::Shape::setDrawObserver([this](const ombel::Shape& shape, const sf::Transform& transform)
                                  { m_offBody.drawnShape(shape, transform); });
    ombel::Image::setPixelsObserver(
        [this](const std::string& path, const std::uint8_t* rgba, unsigned width, unsigned height)
        {
            // A loading screen's thread makes textures too: only the main thread's time is the driver's.
            const bool main = std::this_thread::get_id() == m_mainThread;
            if (main)
                ownWorkStarted();
            m_offBody.decoded(path, rgba, static_cast<int>(width), static_cast<int>(height));
            if (main)
                ownWorkEnded();
        });
}

E2eDriver::~E2eDriver()
{
    // The observers belong to the classes, not to this driver, and hold its address: a sprite
    // drawn after it is gone would otherwise call into a dead object.
    ombel::Image::setPixelsObserver(nullptr);
    ombel::Shape::setDrawObserver(nullptr);
    ombel::Sprite::setDrawObserver(nullptr);
}

void E2eDriver::initialised()
{
    // The engine seeded the generator with the time while it started.
    std::srand(RandomSeed);
    // Frames follow each other as fast as they are made; the clock alone says how long one lasts.
    ombel::SFMLManager::getInstance()->setFramerateLimit(0);
    // The window is open, so is the OpenGL driver: kept for the leak check at exit.
    testsupport::keepGraphicsDriversLoaded();
    // What is traced before the first updated belongs to frame 1. A replay's entries for that
    // frame must be sent now, as updated runs too late for them; a script sends its first input
    // from the first updated.
    m_trace.setFrame(1);
    if (m_replay != nullptr)
        replayNext();
}

void E2eDriver::switched(int flag)
{
    ownWorkStarted();
    // Collected rather than overwritten: several switches may come in one frame, and an until must
    // see each of them.
    m_switchesThisFrame.push_back(flag);
    if (flag == STATE_LOADING)
    {
        // The update in progress is not counted yet, hence the + 1. Seeding again here makes the
        // random numbers after a load independent of how many were drawn before it.
        m_loadingBuiltIn = m_frame + 1;
        std::srand(RandomSeed);
    }
    m_offBody.switched();
    m_trace.line("switch " + stateFlagName(flag) + " " + className(StateManager::getInstance()->currentState));
    traceProbes();
    ownWorkEnded();
}

void E2eDriver::updated(bool /*running*/)
{
    ownWorkStarted();
    timeFrame();
    ++m_frame;
    // A connected joystick's sticks rest at the centre whatever the machine has plugged in.
    if (ombel::InputManager* devices = ombel::InputManager::getExistingInstance())
    {
        for (unsigned int id : m_joysticks)
        {
            if (ombel::Joystick* joystick = devices->getJoystick(static_cast<int>(id)))
                joystick->setAxisSource([](unsigned int, unsigned int) { return 0.f; });
        }
    }
    // Counts updates from the one that built the loading screen: built in frame 100, with a
    // LoadedBeforeUpdate of N, the wait comes at the end of frame 99 + N, so the next update finds
    // the loader done. The cast skips the wait if another state has taken over by then.
    if (m_loadingBuiltIn >= 0 && m_frame - m_loadingBuiltIn == LoadedBeforeUpdate - 1 &&
        dynamic_cast<LoadingState*>(StateManager::getInstance()->currentState) != nullptr)
        waitForLoader();
    // Traced before any command runs, so the fields show the frame just finished and not the
    // effect of new input.
    m_trace.fields(snapshot());
    if (m_frame % ProbeEvery == 0)
        traceProbes();

    if (m_failure == 0 && m_replay != nullptr)
    {
        if (m_frame >= m_cap)
            fail(FrameCap, "frame cap " + std::to_string(m_cap) + " reached");
        else
            replayNext();
    }
    else if (m_failure == 0)
    {
        // stepping stays true while a command is still waiting, which keeps runCommands from going
        // on. At most one kind of wait is pending, because a waiting command ends the command
        // loop.
        bool stepping = false;
        // A "wait 3" run at the end of frame 10 leaves 2 after frame 11, 1 after 12 and 0 after
        // 13, where the following commands run.
        if (m_stepsLeft > 0)
            stepping = --m_stepsLeft > 0;
        else if (m_untilFlag != 0)
        {
            ++m_waited;
            bool reached = false;
            for (int flag : m_switchesThisFrame)
                reached = reached || flag == m_untilFlag;
            // The flag is looked at before the limit, so a switch in the last allowed frame still
            // counts.
            if (reached)
                m_untilFlag = 0;
            else if (m_waited >= m_untilMax)
                fail(FailedCheck, "until " + stateFlagName(m_untilFlag) + ": not reached in " +
                                      std::to_string(m_untilMax) + " frames");
            stepping = m_untilFlag != 0;
        }
        else if (m_waitCommand != nullptr)
            stepping = !conditionStep();
        else if (m_judgedCommand != nullptr)
            stepping = !judgedStep();
        // Tested after the waits so that a wait's own, more telling failure is kept when both fall
        // in the same frame.
        if (m_failure == 0 && m_frame >= m_cap)
            fail(FrameCap, "frame cap " + std::to_string(m_cap) + " reached");
        if (m_failure == 0 && !stepping)
            runCommands();
    }
    // Cleared after the waits have looked at it and before the next frame's switches. The clock
    // moves one step per update, whatever time the frame really took.
    m_switchesThisFrame.clear();
    m_clock.step();
    m_trace.setFrame(m_frame + 1);
    ownWorkEnded();
}

void E2eDriver::drawStarting()
{
    if (m_frameTimes == nullptr)
        return;
    // A loading screen runs under its destination's flag: named apart.
    const StateManager* states = StateManager::getInstance();
    m_frameTimes->setLevel(dynamic_cast<const LoadingState*>(states->currentState) != nullptr
                               ? stateFlagName(STATE_LOADING)
                               : stateFlagName(states->currentStateFlag));
    m_frameTimes->start(FrameTimes::Column::StateDraw);
}

void E2eDriver::drawFinished()
{
    // The state's timer ends before the driver's own work starts, so that the offbody check is not
    // counted as the game's draw time; the update hooks keep the same order.
    if (m_frameTimes != nullptr)
        m_frameTimes->end(FrameTimes::Column::StateDraw);
    ownWorkStarted();
    m_offBody.afterDraw();
    ownWorkEnded();
}

void E2eDriver::updateStarting()
{
    ownWorkStarted();
    m_offBody.beforeUpdate();
    ownWorkEnded();
    if (m_frameTimes != nullptr)
        m_frameTimes->start(FrameTimes::Column::StateUpdate);
}

void E2eDriver::updateFinished()
{
    if (m_frameTimes != nullptr)
        m_frameTimes->end(FrameTimes::Column::StateUpdate);
    ownWorkStarted();
    m_offBody.afterUpdate();
    ownWorkEnded();
}

// A run passes when nothing failed and nothing was left undone. A replay is undone if its log has
// entries for frames after the last one reached; a script, if commands remain or a wait is
// pending.
int E2eDriver::verdict()
{
    if (m_replay != nullptr)
    {
        if (m_failure == 0 && !m_replay->empty() && m_replay->rbegin()->first > m_frame)
            fail(FailedCheck, "the game ended before the replay, at frame " + std::to_string(m_frame));
        return m_failure;
    }
    if (m_failure == 0 && (m_next < m_script.commands().size() || m_stepsLeft > 0 || m_untilFlag != 0 ||
                           m_waitCommand != nullptr || m_judgedCommand != nullptr))
    {
        // When all commands have been taken, the one still waiting is the last, and that one is
        // named. The subtraction cannot wrap: with no commands there is nothing left and no wait,
        // so this is not reached.
        const std::size_t at = m_next < m_script.commands().size() ? m_next : m_script.commands().size() - 1;
        fail(FailedCheck, "the game ended before the script, at " + m_script.commands()[at].where());
    }
    return m_failure;
}

bool E2eDriver::writeFrameLengths() const
{
    return m_wall != nullptr && m_frameLengths.write(m_outDir + "/frames.txt");
}

void E2eDriver::ownWorkStarted()
{
    if (m_frameTimes != nullptr)
        m_frameTimes->start(FrameTimes::Column::Driver);
}

void E2eDriver::ownWorkEnded()
{
    if (m_frameTimes != nullptr)
        m_frameTimes->end(FrameTimes::Column::Driver);
}

// A frame's length is the time between two updates and is booked to the screen current at the
// first of them. With readings of 1000 and 1016, 16 ticks go to the screen seen at 1000. The first
// call has no earlier reading and just stores one.
void E2eDriver::timeFrame()
{
    if (m_wall == nullptr)
        return;
    const std::int64_t now = m_wall->now();
    if (m_lastUpdate >= 0)
        m_frameLengths.add(m_lastScreen, now - m_lastUpdate);
    m_lastUpdate = now;
    m_lastScreen = screenName();
}

std::string E2eDriver::screenName()
{
    const StateManager* states = StateManager::getInstance();
    if (dynamic_cast<const LoadingState*>(states->currentState) != nullptr)
        return "STATE_LOADING";
    return stateFlagName(states->currentStateFlag);
}

// Commands that need no wait run one after another in the same frame. m_next moves on before
// execute, so that closeRepeat can set it back without the step undoing the jump.
void E2eDriver::runCommands()
{
    const std::vector<Command>& commands = m_script.commands();
    while (m_failure == 0 && m_next < commands.size())
    {
        const Command& command = commands[m_next++];
        if (!execute(command))
            return;
    }
}

// Returns true when the next command may run in this frame, false when this one has to wait. The
// words are used unchecked, so the script must have been validated when it was read.
bool E2eDriver::execute(const Command& command)
{
    const std::vector<std::string>& w = command.words;
    const std::string& verb = w[0];
    // An "expect traced" searches from this mark on, so lines traced before the latest wait do not
    // satisfy it.
    if (verb == "wait" || verb == "until" || verb == "hold")
        m_traceCursor = m_trace.size();
    // Taken before the plain wait, which would read "until" as a number of frames. hold shares the
    // path: its keys go down first and stay in m_held until conditionStep releases them.
    if ((verb == "wait" && w[1] == "until") || verb == "hold")
    {
        for (std::size_t i = 1; verb == "hold" && w[i] != "until"; ++i)
        {
            sf::Keyboard::Key key = sf::Keyboard::Unknown;
            ScriptedInput::keyFromName(w[i], key);
            m_input.key(key, true);
            m_held.push_back(key);
        }
        m_untilMax = toInt(w.back());
        m_waited = 0;
        // Points into the script's command list, which must therefore stay unchanged while the run
        // lasts.
        m_waitCommand = &command;
        return false;
    }
    // With a partner this until closes a repeat; without one it waits for a state flag further
    // down.
    if (verb == "until" && command.partner >= 0)
        return closeRepeat(command);
    if (verb == "judged")
    {
        m_traceCursor = m_trace.size();
        offbody::Role role = offbody::Role::Character;
        KindCensus::roleFromName(w[2], role);
        // The count so far is the base, so a judgement made earlier is not enough: from 7, the
        // wait ends at 8 or more.
        m_judgedBefore = m_census.judgedNow(w[1], role);
        m_untilMax = toInt(w[4]);
        m_waited = 0;
        m_judgedCommand = &command;
        return false;
    }
    if (verb == "repeat")
        m_passes.push_back(0);
    else if (verb == "wait")
    {
        m_stepsLeft = toInt(w[1]);
        // "wait 0" does not end the frame; the next command runs at once.
        return m_stepsLeft == 0;
    }
    if (verb == "until")
    {
        // A nonzero m_untilFlag is what marks this wait as pending, and updated sets it back to 0
        // when the state is reached.
        stateFlagFromName(w[1], m_untilFlag);
        m_untilMax = toInt(w[3]);
        m_waited = 0;
        return false;
    }
    if (verb == "phase")
    {
        const int period = toInt(w[2]);
        // emplace keeps an existing mark, so the first phase of a name sets it and goes on, and
        // later ones wait for a whole number of periods since then. With a mark at 100, a period
        // of 60 and frame 130, the wait is 30 frames, to 160. The outer % turns a full period into
        // 0 when the frame is already in phase.
        const auto mark = m_phaseMarks.emplace(w[1], m_frame);
        m_stepsLeft = mark.second ? 0 : (period - (m_frame - mark.first->second) % period) % period;
        return m_stepsLeft == 0;
    }
    if (verb == "cap")
        m_cap = toInt(w[1]);
    else if (verb == "key")
    {
        sf::Keyboard::Key key = sf::Keyboard::Unknown;
        ScriptedInput::keyFromName(w[2], key);
        m_input.key(key, w[1] == "down");
    }
    else if (verb == "mouse" && w[1] == "move")
        m_input.moveMouse(static_cast<float>(toInt(w[2])), static_cast<float>(toInt(w[3])));
    else if (verb == "mouse" && w[1] == "wheel")
        m_input.mouseWheel(toInt(w[2]));
    else if (verb == "aim")
        aim(toFloat(w[1]), toFloat(w[2]));
    else if (verb == "mouse")
    {
        // Move and wheel were taken by the branches above, so this is a button going down or up.
        sf::Mouse::Button button = sf::Mouse::Left;
        ScriptedInput::mouseButtonFromName(w[2], button);
        m_input.mouseButton(button, w[1] == "down");
    }
    else if (verb == "joystick" && (w[1] == "connect" || w[1] == "disconnect"))
    {
        const auto id = static_cast<unsigned int>(toInt(w[2]));
        m_input.joystickConnection(id, w[1] == "connect");
        // Remembered so that updated can hold the sticks of this joystick at the centre.
        if (w[1] == "connect")
            m_joysticks.insert(id);
        else
            m_joysticks.erase(id);
    }
    else if (verb == "joystick")
        m_input.joystickButton(static_cast<unsigned int>(toInt(w[2])), static_cast<unsigned int>(toInt(w[3])),
                               w[1] == "down");
    else if (verb == "close")
        m_input.closeWindow();
    else if (verb == "shot")
    {
        char prefix[16];
        // The running number keeps shots in the order taken and apart when a name is used twice:
        // "01-menu.png", "02-menu.png".
        std::snprintf(prefix, sizeof prefix, "%02d-", ++m_shots);
        shot(prefix + w[1] + ".png");
    }
    else if (verb == "census")
        traceCensus(command);
    else if (verb == "expect")
    {
        std::string actual;
        if (!holds(command, actual))
        {
            // Traced before the failure line, so the trace shows the probes as they were when the
            // expectation failed.
            traceProbes();
            fail(FailedCheck, command.where() + ": expect " + joined(w, 1) + ", read " + actual);
        }
    }
    return true;
}

// Returns true when the wait is over, whether met or failed; the caller then looks at m_failure
// before running more commands. The condition is tested before the limit, so being met in the last
// allowed frame passes. Held keys are released on both ways out, or they would stay down for the
// commands that follow.
bool E2eDriver::conditionStep()
{
    ++m_waited;
    const Command& command = *m_waitCommand;
    std::string reading;
    if (command.condition.holds(m_probes, reading))
    {
        releaseHeld();
        m_waitCommand = nullptr;
        return true;
    }
    if (m_waited >= m_untilMax)
    {
        releaseHeld();
        m_waitCommand = nullptr;
        traceProbes();
        fail(FailedCheck, command.where() + ": " + command.words[0] + " until " + command.condition.text() +
                              ": not met in " + std::to_string(m_untilMax) + " frames, read " + reading);
        return true;
    }
    return false;
}

// Works as conditionStep does, but waits for the census count of one kind and role to rise above
// the count taken when the command started.
bool E2eDriver::judgedStep()
{
    ++m_waited;
    const Command& command = *m_judgedCommand;
    offbody::Role role = offbody::Role::Character;
    KindCensus::roleFromName(command.words[2], role);
    if (m_census.judgedNow(command.words[1], role) > m_judgedBefore)
    {
        m_judgedCommand = nullptr;
        return true;
    }
    if (m_waited >= m_untilMax)
    {
        m_judgedCommand = nullptr;
        traceProbes();
        fail(FailedCheck, command.where() + ": judged " + command.words[1] + " " + command.words[2] + ": not in " +
                              std::to_string(m_untilMax) + " frames");
        return true;
    }
    return false;
}

void E2eDriver::releaseHeld()
{
    for (sf::Keyboard::Key key : m_held)
        m_input.key(key, false);
    // Emptied so that the next hold does not release these keys again.
    m_held.clear();
}

// m_passes has one counter for each open repeat, the innermost last, so repeats can nest.
// Returning true lets the loop go on in the same frame: a body without a wait runs its passes with
// no update between them.
bool E2eDriver::closeRepeat(const Command& command)
{
    std::string reading;
    if (command.condition.holds(m_probes, reading))
    {
        m_passes.pop_back();
        return true;
    }
    const Command& repeat = m_script.commands()[static_cast<std::size_t>(command.partner)];
    const int most = toInt(repeat.words[2]);
    // With a limit of 3, the third pass that ends with the condition unmet fails.
    if (++m_passes.back() >= most)
    {
        traceProbes();
        fail(FailedCheck, command.where() + ": repeat until " + command.condition.text() + ": not met in " +
                              std::to_string(most) + " passes, read " + reading);
        return true;
    }
    // Jumps to the command after the repeat, not to the repeat itself, which would push a second
    // counter.
    m_next = static_cast<std::size_t>(command.partner) + 1;
    return true;
}

// Takes a point in the world and puts the mouse over it; without a camera or a window it does
// nothing. With the view's corner at (100, 50), a size of 640 x 360 and a definition of 1280 x
// 720, the point (420, 230) becomes 320 * 1280 / 640 = 640 and 180 * 720 / 360 = 360.
void E2eDriver::aim(float x, float y)
{
    const Camera* camera = Camera::getExistingInstance();
    const ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    if (camera == nullptr || window == nullptr)
        return;
    // The inverse of the mouse's world position: the view's corner and size over the definition.
    const sf::Vector2f size = camera->getSize();
    const sf::Vector2f corner = camera->getCenter() - size / 2.f;
    const sf::VideoMode definition = window->getDefinition();
    m_input.moveMouse((x - corner.x) * static_cast<float>(definition.width) / size.x,
                      (y - corner.y) * static_cast<float>(definition.height) / size.y);
}

void E2eDriver::shot(const std::string& file)
{
    StateManager::getInstance()->requestScreenshot(m_outDir + "/" + file, 1280, 720);
    m_trace.line("shot " + file);
    // Logged among the inputs so that a replay asks for the same picture at the same frame.
    m_log.write(m_frame + 1, "shot " + file);
}

void E2eDriver::replayNext()
{
    const auto found = m_replay->find(m_frame + 1);
    if (found == m_replay->end())
        return;
    for (const std::string& entry : found->second)
    {
        // A shot is the driver's own entry and not an event, so it is handled before the
        // conversion. The 5 skips "shot ": "shot 01-menu.png" gives "01-menu.png".
        if (entry.rfind("shot ", 0) == 0)
        {
            shot(entry.substr(5));
            continue;
        }
        sf::Event event;
        if (!InputLog::toEvent(entry, event))
            continue;
        // Keeps m_joysticks in step, as the joystick command does in a script, so that the sticks
        // are centred in a replay too.
        if (event.type == sf::Event::JoystickConnected)
            m_joysticks.insert(event.joystickConnect.joystickId);
        else if (event.type == sf::Event::JoystickDisconnected)
            m_joysticks.erase(event.joystickConnect.joystickId);
        m_input.send(event);
    }
}

void E2eDriver::traceProbes()
{
    m_trace.line("probes " + m_probes.line());
}

// An expect takes one of three forms: a condition on probes, a traced line, or a field whose whole
// text must match. For "expect volumes music 50 sound 40" the words from the third on are joined
// again and compared with the field. actual is filled for the failure message.
bool E2eDriver::holds(const Command& command, std::string& actual)
{
    const std::string& name = command.words[1];
    if (!command.condition.empty())
        return command.condition.holds(m_probes, actual);
    const std::string wanted = joined(command.words, 2);
    if (name == "traced")
    {
        actual = "no such line";
        return m_trace.find(m_traceCursor, wanted);
    }
    actual = field(name);
    return actual == wanted;
}

void E2eDriver::traceCensus(const Command& command)
{
    if (m_census.levels().empty())
    {
        fail(FailedCheck, command.where() + ": census: no level judged");
        return;
    }
    // The level judged last is the one counted last.
    const int level = m_census.level();
    // Traced before the check, so the counts are there to read when it fails.
    m_trace.lines(m_census.lines(level));
    const std::vector<std::string> never = m_census.neverJudged(level);
    if (!never.empty())
        fail(FailedCheck, command.where() + ": census: never judged in view: " + joined(never, 0, ", "));
}

// Closing the window through the input lets the game end by its own path instead of being cut off.
// Callers make sure no earlier failure is overwritten.
void E2eDriver::fail(int code, const std::string& why)
{
    m_failure = code;
    m_trace.line("failed: " + why);
    m_input.closeWindow();
}

TraceRecorder::Fields E2eDriver::snapshot() const
{
    TraceRecorder::Fields fields;
    for (const char* name : {"track", "playing", "bgmvolume", "volumes", "language", "loading"})
        fields.emplace_back(name, field(name));
    return fields;
}

// Gives a field as text, both for the trace and for expect. "-" stands for something that is not
// there, such as no music manager or no loading screen, and "?" for an unknown name. A missing
// music manager reads as not playing, "0".
std::string E2eDriver::field(const std::string& name) const
{
    const StateManager* states = StateManager::getInstance();
    const BgmManager* music = BgmManager::getExistingInstance();
    const ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    if (name == "state")
        return className(states->currentState);
    if (name == "flag")
        return stateFlagName(states->currentStateFlag);
    if (name == "track")
        return music == nullptr || music->trackName.empty() ? "-" : music->trackName;
    if (name == "playing")
        return music != nullptr && music->music.playing ? "1" : "0";
    if (name == "bgmvolume")
        return music == nullptr ? "-" : number(music->music.getVolume());
    if (name == "volumes")
        return window == nullptr
                   ? "-"
                   : "music " + number(window->getMusicVolume()) + " sound " + number(window->getSoundVolume());
    if (name == "language")
        return std::to_string(states->language);
    if (name == "loading")
    {
        const auto* loading = dynamic_cast<const LoadingState*>(states->currentState);
        return loading == nullptr ? "-" : "elapsed " + std::to_string(loading->getElapsed());
    }
    if (name == "waited")
        return std::to_string(m_waited);
    return "?";
}

void E2eDriver::waitForLoader()
{
    // The thread's own pace differs from machine to machine; from here on the screen sees it done. The wait is the
    // thread's time, not the driver's.
    ownWorkEnded();
    // The stepped clock is not advanced here, so however long the thread takes, the game sees no
    // time pass. The acquire load pairs with a release store, making what was written before it
    // visible to this thread.
    while (!loadingDone.load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ownWorkStarted();
    m_trace.line("loading done");
    m_offBody.sectionLoaded();
    // Between the two levels, the section switched and the next level not yet built: what is left alive.
    m_trace.line(testsupport::WorldCensus::line());
    for (const std::string& leftover : testsupport::WorldCensus::leftovers())
        m_trace.line("leftover " + leftover);
}

} // namespace e2e
