// keoli_e2e SCRIPT OUTDIR: the shipped program (runProgram), run from its working directory with its clock,
// window events and display replaced by a script's; the trace and the screenshots go into OUTDIR. Exit code:
// the program's, 3 for a failed check or a script the game ended early, 4 at the frame cap, 2 for bad arguments.
#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "game/states/AudioTrace.h"
#include "game/states/ProgramEntry.h"
#include "game/states/StateManager.h"
#include "tests/e2e/E2eDriver.h"
#include "tests/e2e/Script.h"
#include "tests/e2e/ScriptedInput.h"
#include "tests/e2e/SteppedTime.h"
#include "tests/e2e/TestDisplay.h"
#include "tests/e2e/TraceRecorder.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: keoli_e2e SCRIPT OUTDIR\n");
        return 2;
    }
    e2e::Script script;
    std::string error;
    if (!script.load(argv[1], error))
    {
        std::fprintf(stderr, "keoli_e2e: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    const std::string outDir = argv[2];
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    e2e::TraceRecorder trace;
    if (!trace.open(outDir + "/trace.txt"))
    {
        std::fprintf(stderr, "keoli_e2e: cannot write %s/trace.txt\n", outDir.c_str());
        return 2;
    }

    e2e::SteppedTime clock;
    e2e::ScriptedInput input;
    e2e::E2eDriver driver(script, outDir, trace, input, clock);
    // The seams go in before the program makes anything else; each outlives the engine's shut-down.
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setTimeSource(&clock);
    window->setDisplayInfo(std::make_unique<e2e::TestDisplay>(input.pointer()));
    ombel::EventManager::getInstance()->setEventSource(input.source());
    AudioTrace::setRecorder(&trace);
    StateManager::getInstance()->setObserver(&driver);

    const int program = runProgram();

    AudioTrace::setRecorder(nullptr);
    const int failure = driver.verdict();
    const int code = failure != 0 ? failure : program;
    trace.line("exit " + std::to_string(code));
    return code;
}
