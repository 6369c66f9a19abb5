#ifndef TOOLS_LOGGER_H
#define TOOLS_LOGGER_H

#include "utils/Singleton.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace tools
{

/// The process-wide log record through which printf-style messages are written.
/// Without a print hook, messages go straight to the file they are addressed to (stdout or stderr).
class Logger : public Singleton<Logger>
{
public:
    /// Same shape as vfprintf: output file, format, arguments.
    using PrintHook = int (*)(std::FILE*, const char*, std::va_list);

    PrintHook getPrintHook() const { return m_printHook; }
    void setPrintHook(PrintHook hook) { m_printHook = hook; }

    std::ostream& getInfoStream() const { return *m_infoStream; }
    std::ostream& getErrorStream() const { return *m_errorStream; }

    /// Formats a message for file through the hook when one is installed, else writes it to file directly.
    static int print(std::FILE* file, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    friend class Singleton<Logger>;

    Logger();
    ~Logger();

    PrintHook m_printHook;
    std::ostream* m_infoStream;
    std::ostream* m_errorStream;
};

} // namespace tools

#endif
