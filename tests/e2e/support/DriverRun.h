#ifndef TESTS_E2E_SUPPORT_DRIVERRUN_H
#define TESTS_E2E_SUPPORT_DRIVERRUN_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace testsupport
{

/// A run of keoli_e2e: its exit code (-1 when it did not exit by itself), trace and output folder.
struct DriverRun
{
    int exitCode = -1;
    std::string trace;
    std::filesystem::path outDir;
    /// The standard error, when it was kept apart from the standard output.
    std::string errors;
};

/// How runDriver starts the driver.
struct DriverOptions
{
    /// The standard error into OUTDIR/errors.txt rather than beside the output.
    bool separateErrors = false;
    /// "--replay": script is an inputs.log.
    bool replay = false;
    /// The DISPLAY the driver opens its window on; empty keeps the test's own.
    std::string display;
};

/// Runs "driver [--replay] script outDir" in cwd and waits for it; outDir is emptied first and receives the
/// program's output as log.txt.
DriverRun runDriver(const std::filesystem::path& driver, const std::filesystem::path& cwd,
                    const std::filesystem::path& script, const std::filesystem::path& outDir,
                    const DriverOptions& options = {});

/// A driver started and not yet waited for.
struct StartedDriver
{
    /// -1 when it could not be started.
    pid_t pid = -1;
    std::filesystem::path outDir;
    bool separateErrors = false;
};

/// runDriver in two halves, so that several drivers run side by side from one thread: starts the driver as
/// runDriver does, without waiting.
StartedDriver startDriver(const std::filesystem::path& driver, const std::filesystem::path& cwd,
                          const std::filesystem::path& script, const std::filesystem::path& outDir,
                          const DriverOptions& options = {});
/// Waits for a started driver and reads its run.
DriverRun finishDriver(const StartedDriver& started);

/// The lines of run's trace that tell why the driver stopped it, each ended by a newline.
std::string failureLines(const DriverRun& run);
/// Whether "exit 0" is the last line of run's trace.
bool tracedCleanExit(const DriverRun& run);
/// The run ended by itself with 0, and "exit 0" is its last line; else the exit code, the run's folder and the
/// lines saying why.
::testing::AssertionResult cleanExit(const DriverRun& run);

/// No "unplaced" line in run's trace (a picture drawn before anything placed it); else how many each picture gave.
::testing::AssertionResult drewEveryPicturePlaced(const DriverRun& run);
/// No "offbody" line in run's trace (a body off its drawn picture, a solid body nothing draws, a picture beyond its
/// bodies or drawn while they are off); else each picture's side with its frames and its worst excess, and each
/// unpaired body and bodiless picture.
::testing::AssertionResult drewEveryBodyUnderItsPicture(const DriverRun& run);

/// The whole file, or empty.
std::string readFile(const std::filesystem::path& path);

} // namespace testsupport

#endif
