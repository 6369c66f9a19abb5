#include "support/OwnXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace testsupport
{

OwnXServer::OwnXServer()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
    {
        m_error = "no pipe";
        return;
    }
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0)
    {
        // The server goes with the test that started it, even one killed at its timeout.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent)
            ::_exit(127);
        // dup clears close-on-exec: the server inherits the writing end alone. Its chatter goes nowhere.
        const int write = ::dup(ends[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        if (write < 0 || null < 0)
            ::_exit(127);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string fd = std::to_string(write);
        // A screen of the game's 1280 x 720 definition: on a bigger one the software renderer fills a window
        // scaled up to it, which nearly doubles a run's processor time.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    if (m_pid < 0)
    {
        ::close(ends[0]);
        m_error = "no fork";
        return;
    }
    // The server writes its display number and a newline once it accepts clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(StartTimeout);
    while (number.empty() || number.back() != '\n')
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd reading{ends[0], POLLIN, 0};
        const int polled = left.count() > 0 ? ::poll(&reading, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        char bytes[16];
        const ssize_t got = polled > 0 ? ::read(ends[0], bytes, sizeof bytes) : 0;
        if (got <= 0)
            break;
        number.append(bytes, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    if (number.size() < 2 || number.back() != '\n' ||
        number.find_first_not_of("0123456789") != number.size() - 1)
    {
        m_error = "Xvfb did not tell its display within " + std::to_string(StartTimeout) + " s";
        stop();
        return;
    }
    number.pop_back();
    m_display = ":" + number;
}

OwnXServer::~OwnXServer()
{
    stop();
}

void OwnXServer::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    m_pid = -1;
    m_display.clear();
}

} // namespace testsupport
