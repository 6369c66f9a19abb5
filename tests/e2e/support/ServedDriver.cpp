/*
 * Pairs each driver run with an X server of its own, so that several runs can go on at once; the
 * server must outlive its driver, which the ServedDriver holding both ensures.
 */
#include "support/ServedDriver.h"

#include "support/GeneratedTree.h"

namespace testsupport
{

ServedDriver startServedDriver(const std::filesystem::path& driver, const std::filesystem::path& tree,
                               const std::filesystem::path& root, const std::filesystem::path& script, bool replay)
{
    ServedDriver started;
    started.server = std::make_unique<OwnXServer>();
    if (!started.server->ready())
    {
        ADD_FAILURE() << started.server->error();
        // With pid still -1, finishDriver returns without waiting and reports exit code -1.
        started.driver.outDir = root / "out";
        return started;
    }
    DriverOptions options;
    options.replay = replay;
    options.display = started.server->display();
    const std::filesystem::path cwd = freshFolder(root / "folder", tree);
    started.driver = startDriver(driver, cwd, script, root / "out", options);
    return started;
}

std::vector<DriverRun> runTwiceSideBySide(const std::filesystem::path& driver, const std::filesystem::path& tree,
                                          const std::filesystem::path& root, const std::filesystem::path& script)
{
    std::vector<ServedDriver> started;
    for (const char* name : {"first", "second"})
        started.push_back(startServedDriver(driver, tree, root / name, script, false));
    // Both drivers already run, so waiting for them in turn costs no more than the longer run. The
    // servers stop when started is destroyed, after both waits.
    std::vector<DriverRun> runs;
    for (const ServedDriver& run : started)
        runs.push_back(finishDriver(run.driver));
    return runs;
}

} // namespace testsupport
