#ifndef TESTS_E2E_SUPPORT_DRIVERRUN_H
#define TESTS_E2E_SUPPORT_DRIVERRUN_H

#include <filesystem>
#include <string>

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

/// The whole file, or empty.
std::string readFile(const std::filesystem::path& path);

} // namespace testsupport

#endif
