#ifndef TOOLS_LOADFAILURE_H
#define TOOLS_LOADFAILURE_H

#include <string>

namespace tools
{

/// The one line that says a file could not be loaded, and why: "Unable to load <kind> <path>: <reason>", written
/// to the standard error through the Logger. Any thread.
class LoadFailure
{
public:
    /// The reason given when the file is readable but its content is not.
    static constexpr const char* BadContent = "corrupt or unsupported data";

    /// Why path cannot be loaded as a file: "missing", "a directory, not a file", "not a regular file", "empty" or
    /// "cannot be read"; empty when it is a readable regular file with content.
    static std::string fileProblem(const std::string& path);

    /// Why path did not load: its file problem when it has one, else contentProblem (what the loader found wrong in
    /// the content), else BadContent.
    static std::string reason(const std::string& path, const std::string& contentProblem = "");

    /// Logs the line for path with reason(path, contentProblem).
    static void report(const std::string& kind, const std::string& path, const std::string& contentProblem = "");
};

} // namespace tools

#endif
