/*
 * Starts the driver program as a child process, collects its exit code and output files into a
 * DriverRun, and judges the trace text it left. startDriver forks and returns at once;
 * finishDriver waits for that child and only then reads the files, so the trace is complete. The
 * assertion functions work on the finished DriverRun alone: they search its trace line by line for
 * a marker word and build their failure message from what follows it.
 */
#include "support/DriverRun.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace testsupport
{

namespace fs = std::filesystem;

std::string failureLines(const DriverRun& run)
{
    std::istringstream lines(run.trace);
    std::string found;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find(" failed: ") != std::string::npos)
            found += line + "\n";
    }
    return found;
}

bool tracedCleanExit(const DriverRun& run)
{
    // The newline is part of the match, so a trace cut off in its last line does not count. The
    // size test comes first because the subtraction would wrap around on a shorter trace.
    const std::string last = "exit 0\n";
    return run.trace.size() >= last.size() && run.trace.compare(run.trace.size() - last.size(), last.size(), last) == 0;
}

::testing::AssertionResult cleanExit(const DriverRun& run)
{
    // Both are needed: the process status tells how the program ended, the trace whether it got as
    // far as writing its last line.
    if (run.exitCode == 0 && tracedCleanExit(run))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit code " << run.exitCode << ", see " << run.outDir << "\n"
                                         << failureLines(run);
}

::testing::AssertionResult drewEveryPicturePlaced(const DriverRun& run)
{
    const std::string mark = " unplaced ";
    // Keyed by the text after the mark; the map's order keeps the message the same however the
    // lines were ordered.
    std::map<std::string, int> counts;
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);)
    {
        const std::size_t at = line.find(mark);
        if (at != std::string::npos)
            ++counts[line.substr(at + mark.size())];
    }
    if (counts.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << "pictures drawn before they were placed, in " << run.outDir << ":";
    for (const auto& [picture, count] : counts)
        result << "\n  " << picture << " x" << count;
    return result;
}

::testing::AssertionResult drewEveryBodyUnderItsPicture(const DriverRun& run)
{
    const std::string mark = " offbody ";
    // "NAME SIDE" or "NAME bare" (or "undrawn NAME", "bodiless NAME"): frames, and the excess farthest from 0.
    std::map<std::string, std::pair<int, long>> found;
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);)
    {
        const std::size_t at = line.find(mark);
        if (at == std::string::npos)
            continue;
        const std::string what = line.substr(at + mark.size());
        // The last word is the excess in pixels: "door left -12" gives the key "door left" and px
        // -12. Unpaired lines carry no number, so their whole text is the key and px stays 0.
        const std::size_t last = what.rfind(' ');
        const bool unpaired = what.rfind("undrawn ", 0) == 0 || what.rfind("bodiless ", 0) == 0;
        const std::string key = unpaired || last == std::string::npos ? what : what.substr(0, last);
        const long px = unpaired || last == std::string::npos ? 0 : std::strtol(what.c_str() + last + 1, nullptr, 10);
        std::pair<int, long>& entry = found[key];
        ++entry.first;
        // Compares sizes but stores the sign: after -12, a 5 changes nothing and a 15 replaces it.
        if (std::labs(px) > std::labs(entry.second))
            entry.second = px;
    }
    if (found.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << "bodies off their pictures, in " << run.outDir << ":";
    for (const auto& [what, entry] : found)
        result << "\n  " << what << (entry.second != 0 ? " up to " + std::to_string(entry.second) + " px" : "") << " x"
               << entry.first;
    return result;
}

std::string readFile(const fs::path& path)
{
    // A file that cannot be opened yields no bytes, so the result is empty, the same as for an
    // empty file.
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

DriverRun runDriver(const fs::path& driver, const fs::path& cwd, const fs::path& script, const fs::path& outDir,
                    const DriverOptions& options)
{
    return finishDriver(startDriver(driver, cwd, script, outDir, options));
}

StartedDriver startDriver(const fs::path& driver, const fs::path& cwd, const fs::path& script, const fs::path& outDir,
                          const DriverOptions& options)
{
    // Clears the last run's files, so finishDriver cannot read an old trace when the driver writes
    // none.
    fs::remove_all(outDir);
    fs::create_directories(outDir);
    const std::string log = (outDir / "log.txt").string();
    const std::string errorLog = (outDir / "errors.txt").string();
    // Read before the fork, so that the child can tell whether its parent died before prctl took
    // effect; the death signal would not come for that.
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The driver goes with the test that started it, even one killed at its timeout.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent)
            ::_exit(127);
        // Opened before chdir, so a relative outDir is resolved here against the test's folder,
        // but by the driver against cwd. Absolute paths mean the same place to both.
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Sharing one descriptor shares its file offset too, so output and errors follow each
        // other in log.txt instead of overwriting one another.
        const int errors =
            options.separateErrors ? ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : output;
        // _exit leaves the test's exit handlers and its copied stdio buffers alone in the child.
        // The status 127 reaches finishDriver as an ordinary exit code.
        if (output < 0 || errors < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        if (!options.display.empty())
            ::setenv("DISPLAY", options.display.c_str(), 1);
        ::dup2(output, 1);
        ::dup2(errors, 2);
        if (options.replay)
            ::execl(driver.c_str(), driver.c_str(), "--replay", script.c_str(), outDir.c_str(),
                    static_cast<char*>(nullptr));
        else
            ::execl(driver.c_str(), driver.c_str(), script.c_str(), outDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    StartedDriver started;
    // A failed fork leaves -1 here, which finishDriver takes as nothing to wait for.
    started.pid = child;
    started.outDir = outDir;
    started.separateErrors = options.separateErrors;
    return started;
}

DriverRun finishDriver(const StartedDriver& started)
{
    DriverRun run;
    run.outDir = started.outDir;
    int status = 0;
    pid_t waited = -1;
    // Waits again when a signal interrupts the call. The pid test matters: waitpid with -1 would
    // reap any child of the test, such as another driver or an X server.
    while (started.pid > 0 && (waited = ::waitpid(started.pid, &status, 0)) < 0 && errno == EINTR)
    {
    }
    // A driver killed by a signal did not exit by itself, so exitCode keeps its -1.
    if (started.pid > 0 && waited == started.pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.trace = readFile(started.outDir / "trace.txt");
    if (started.separateErrors)
        run.errors = readFile(started.outDir / "errors.txt");
    return run;
}

} // namespace testsupport
