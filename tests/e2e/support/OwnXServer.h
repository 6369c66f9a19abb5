#ifndef TESTS_E2E_SUPPORT_OWNXSERVER_H
#define TESTS_E2E_SUPPORT_OWNXSERVER_H

#include <string>
#include <sys/types.h>

namespace testsupport
{

/// An Xvfb server of a test's own, on the first free display number the server finds itself (-displayfd), so that
/// tests with a window each may run side by side without sharing one display. Started by the constructor, stopped
/// (SIGTERM, then waited for) by the destructor. Not copyable.
class OwnXServer
{
public:
    /// Seconds the server may take to say its display number: it starts in well under a second on a quiet machine,
    /// but took over 30 s on an 8-core machine at a load of 45.
    static constexpr int StartTimeout = 120;

    /// Starts "Xvfb -displayfd FD -screen 0 1280x720x24 -nolisten tcp -noreset"; check ready().
    OwnXServer();
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    /// Whether the server runs and told its display number.
    bool ready() const { return !m_display.empty(); }
    /// The value for DISPLAY, such as ":12"; empty when the server did not start.
    const std::string& display() const { return m_display; }
    /// Why the server is not ready.
    const std::string& error() const { return m_error; }

private:
    void stop();

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};

} // namespace testsupport

#endif
