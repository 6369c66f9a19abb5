#ifndef FUZZ_FUZZSUPPORT_H
#define FUZZ_FUZZSUPPORT_H

#include "utils/Logger.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzzsupport
{

/// A log hook that drops every message.
inline int discard(std::FILE*, const char*, std::va_list)
{
    return 0;
}

/// Makes a scratch directory of the run's own and works in it, with the log silenced.
inline void enterScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "keoli-fuzz-XXXXXX").string();
    std::filesystem::current_path(::mkdtemp(pattern.data()));
    tools::Logger::getInstance()->setPrintHook(discard);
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

/// Files are named relative to the scratch directory; text that could name anything outside it (a separator, "..",
/// an XML character reference or a dependency path) is skipped.
inline bool leavesScratch(const std::string& text)
{
    for (const char* mark : {"..", "/", "\\", "&#"})
    {
        if (text.find(mark) != std::string::npos)
            return true;
    }
    return namesOutsidePath(text);
}

/// Writes the input as file in the working directory, for the script loader to read; false (nothing written) when
/// it names a path outside the scratch directory.
inline bool writeScriptInput(const std::uint8_t* data, std::size_t size, const char* file)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (namesOutsidePath(text))
        return false;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return true;
}

} // namespace fuzzsupport

#endif
