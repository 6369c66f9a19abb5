#ifndef FUZZ_FUZZSUPPORT_H
#define FUZZ_FUZZSUPPORT_H

#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string>

namespace fuzzsupport
{

/// A log hook that drops every message.
inline int discard(std::FILE*, const char*, std::va_list)
{
    return 0;
}

/// Dependency lines may name any path; inputs that name one outside the scratch directory are skipped.
inline bool namesOutsidePath(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.find("ependency") != std::string::npos && line.find('/') != std::string::npos)
            return true;
    }
    return false;
}

} // namespace fuzzsupport

#endif
