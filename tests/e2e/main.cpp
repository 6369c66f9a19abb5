// keoli_e2e SCRIPT OUTDIR: the shipped program (runProgram), run from its working directory with its clock,
// window events and display replaced by a script's; the trace, the screenshots, inputs.log and frame-times.tsv (each
// frame's phases timed) go into OUTDIR.
// keoli_e2e --replay LOG OUTDIR: the same with the entries of an inputs.log sent again on their frames, unchecked.
// OUTDIR/frames.txt gets the real length of the frames, by screen.
// Exit code: the program's, 3 for a failed check or a script the game ended early, 4 at the frame cap, 2 for bad
// arguments.
#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "game/common/AudioTrace.h"
#include "game/states/ProgramEntry.h"
#include "game/states/StateManager.h"
#include "tests/e2e/E2eDriver.h"
#include "tests/e2e/FrameTimes.h"
#include "tests/e2e/InputLog.h"
#include "tests/e2e/LevelProbes.h"
#include "tests/e2e/Probes.h"
#include "tests/e2e/Script.h"
#include "tests/e2e/ScriptedInput.h"
#include "tests/e2e/SteppedTime.h"
#include "tests/e2e/TestDisplay.h"
#include "tests/e2e/TraceRecorder.h"
#include "utils/SteadyTimeSource.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    const bool replay = argc == 4 && std::string(argv[1]) == "--replay";
    if (argc != 3 && !replay)
    {
        std::fprintf(stderr, "usage: keoli_e2e SCRIPT OUTDIR\n       keoli_e2e --replay LOG OUTDIR\n");
        return 2;
    }
    e2e::Probes probes;
    e2e::registerLevelProbes(probes);
    e2e::Script script([&probes](const std::string& name) { return probes.has(name); });
    e2e::InputLog::Frames frames;
    std::string error;
    const char* input = argv[replay ? 2 : 1];
    if (replay ? !e2e::InputLog::load(input, frames, error) : !script.load(input, error))
    {
        std::fprintf(stderr, "keoli_e2e: %s: %s\n", input, error.c_str());
        return 2;
    }
    const std::string outDir = argv[replay ? 3 : 2];
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    e2e::TraceRecorder trace;
    if (!trace.open(outDir + "/trace.txt"))
    {
        std::fprintf(stderr, "keoli_e2e: cannot write %s/trace.txt\n", outDir.c_str());
        return 2;
    }

    e2e::SteppedTime clock;
    e2e::ScriptedInput events;
    e2e::E2eDriver driver(script, outDir, trace, events, clock, probes, replay ? &frames : nullptr,
                          &tools::SteadyTimeSource::getDefault());
    // The seams go in before the program makes anything else; each outlives the engine's shut-down.
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setTimeSource(&clock);
    window->setDisplayInfo(std::make_unique<e2e::TestDisplay>(events.pointer()));
    ombel::EventManager::getInstance()->setEventSource(events.source());
    AudioTrace::setRecorder(&trace);
    StateManager::getInstance()->setObserver(&driver);
    e2e::FrameTimes times;
    if (!times.open(outDir + "/frame-times.tsv"))
        std::fprintf(stderr, "keoli_e2e: cannot write %s/frame-times.tsv\n", outDir.c_str());
    driver.setFrameTimes(&times);
    trace.setFrameTimes(&times);
    StateManager::getInstance()->setFrameObserver(&times);

    const int program = runProgram();

    AudioTrace::setRecorder(nullptr);
    trace.setFrameTimes(nullptr);
    const int failure = driver.verdict();
    if (!driver.writeFrameLengths())
        std::fprintf(stderr, "keoli_e2e: cannot write %s/frames.txt\n", outDir.c_str());
    const int code = failure != 0 ? failure : program;
    trace.line("exit " + std::to_string(code));
    return code;
}
