#ifndef TESTS_E2E_SUPPORT_SERVEDDRIVER_H
#define TESTS_E2E_SUPPORT_SERVEDDRIVER_H

#include "support/DriverRun.h"
#include "support/OwnXServer.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace testsupport
{

/// A driver run started on an X server of its own and not yet waited for; the server lives as long as this does, so
/// keep it until finishDriver(driver) has returned.
struct ServedDriver
{
    std::unique_ptr<OwnXServer> server;
    /// pid -1 when the server or the driver did not start.
    StartedDriver driver;
};

/// Starts "driver [--replay] script root/out" on a new X server, in a fresh copy of the data tree below root/folder.
/// A server that does not start is a test failure (ADD_FAILURE); the driver is then not started.
ServedDriver startServedDriver(const std::filesystem::path& driver, const std::filesystem::path& tree,
                               const std::filesystem::path& root, const std::filesystem::path& script, bool replay);
/// Runs script twice at once, each run served as startServedDriver serves it, below root/"first" and root/"second";
/// returns once both have ended, their servers stopped.
std::vector<DriverRun> runTwiceSideBySide(const std::filesystem::path& driver, const std::filesystem::path& tree,
                                          const std::filesystem::path& root, const std::filesystem::path& script);

} // namespace testsupport

#endif
