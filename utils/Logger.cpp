/*
 * Routes printf-style messages to an installed hook or else to vfprintf, and closes file streams
 * on destruction.
 */
#include "utils/Logger.h"

#include <fstream>
#include <iostream>

namespace tools
{

namespace
{
void closeIfFile(std::ostream* stream)
{
    // The cast succeeds just for file streams; std::cout and std::cerr fail it and stay open.
    if (auto* file = dynamic_cast<std::ofstream*>(stream))
        file->close();
}
} // namespace

Logger::Logger() : m_printHook(nullptr), m_infoStream(&std::cout), m_errorStream(&std::cerr) {}

Logger::~Logger()
{
    closeIfFile(m_errorStream);
    closeIfFile(m_infoStream);
}

int Logger::print(std::FILE* file, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const PrintHook hook = getInstance()->getPrintHook();
    const int written = hook ? hook(file, format, arguments) : std::vfprintf(file, format, arguments);
    va_end(arguments);
    return written;
}

} // namespace tools
