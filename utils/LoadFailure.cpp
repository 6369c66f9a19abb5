/*
 * Turns a failed load into one logged line. report() asks reason(), which puts what fileProblem()
 * finds about the path ahead of the loader's own complaint, so a missing file is not called
 * corrupt. The file tests run in order and the first match wins.
 */
#include "utils/LoadFailure.h"

#include "utils/Logger.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tools
{

std::string LoadFailure::fileProblem(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (path.empty() || !fs::exists(status))
        return "missing";
    if (fs::is_directory(status))
        return "a directory, not a file";
    if (!fs::is_regular_file(status))
        return "not a regular file";
    // A failing file_size sets error, so a file of unknown size goes on to the open test.
    if (fs::file_size(path, error) == 0 && !error)
        return "empty";
    if (!std::ifstream(path, std::ios::binary).is_open())
        return "cannot be read";
    return std::string();
}

std::string LoadFailure::reason(const std::string& path, const std::string& contentProblem)
{
    const std::string problem = fileProblem(path);
    if (!problem.empty())
        return problem;
    return contentProblem.empty() ? BadContent : contentProblem;
}

void LoadFailure::report(const std::string& kind, const std::string& path, const std::string& contentProblem)
{
    Logger::print(stderr, "Unable to load %s %s: %s\n", kind.c_str(), path.c_str(),
                  reason(path, contentProblem).c_str());
}

} // namespace tools
