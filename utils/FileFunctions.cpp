/*
 * Reports the free address space and does file-system jobs through POSIX calls: making
 * directories, testing names, listing a folder by extension and stripping extensions. Listing and
 * stripping both cut names at the dots with tools::split. A failed system call shows as a return
 * value, a fallback or an empty listing, not as an exception.
 */
#include "utils/FileFunctions.h"

#include "utils/StringFunctions.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

/// Size of the user address space when no limit is set (47-bit).
const uint64_t userAddressSpace = uint64_t(1) << 47;

/// The process's virtual size in bytes (VmSize), 0 when unknown.
uint64_t currentVirtualSize()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.compare(0, 7, "VmSize:") == 0)
        {
            // For a line "VmSize: 1234 kB" the stream skips the blanks and stops before the unit,
            // and 1234 * 1024 = 1263616 is returned.
            std::istringstream fields(line.substr(7));
            uint64_t kiloBytes = 0;
            if (fields >> kiloBytes)
                return kiloBytes * 1024;
            return 0;
        }
    }
    return 0;
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    // stat follows symbolic links, so a link to a directory counts as one.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeOneDirectory(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0;
}

} // namespace

namespace ombel
{

float getAvailableMemory(MemoryUnit::_MemoryUnit_ unit)
{
    uint64_t limit = userAddressSpace;
    struct rlimit addressSpace;
    if (::getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY)
        limit = static_cast<uint64_t>(addressSpace.rlim_cur);
    const uint64_t used = currentVirtualSize();
    // Both are unsigned: without the test, usage above the limit would wrap to a huge number.
    const uint64_t available = limit > used ? limit - used : 0;
    return static_cast<float>(static_cast<double>(available) / static_cast<double>(unit));
}

std::string getFileExtension(const std::string& fileName)
{
    if (fileName.size() > 1 && fileName.rfind('.') == 0)
        return fileName.substr(1);
    const std::vector<std::string> segments = tools::split(".", fileName);
    if (segments.size() > 1)
        return segments.back();
    return std::string();
}

bool makeDirectoryTree(const std::string& directoryPath)
{
    // Both separators are accepted; the system takes only "/".
    std::string path = directoryPath;
    std::replace(path.begin(), path.end(), '\\', '/');

    if (isDirectory(path))
        return false;
    // For a/b/c with only a present, this fails, the recursion makes a/b, and the last step makes
    // a/b/c. If the parent exists already, the recursion returns false and so does this call.
    if (makeOneDirectory(path))
        return true;

    std::string trimmed = path;
    // Left in place, the last "/" of a/b/ would make a/b its own parent, and the retry would fail
    // because it exists.
    if (!trimmed.empty() && trimmed.back() == '/')
        trimmed.pop_back();
    const std::string::size_type separator = trimmed.rfind('/');
    if (separator == std::string::npos)
        return false;

    if (makeDirectoryTree(trimmed.substr(0, separator)))
        return makeOneDirectory(path);
    return false;
}

bool alwaysTrue()
{
    return true;
}

} // namespace ombel

bool createDirectory(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) != 0;
}

bool fileIsInDirectory(const std::string& directory, const std::string& fileName)
{
    return ::access((directory + fileName).c_str(), F_OK) == 0;
}

void parseDirectoryFilesWithExt(const std::string& directory, std::vector<std::string>& names,
                                const std::string& extension, bool strip)
{
    std::string path = directory;
    if (!path.empty() && path.back() == '/')
        path.pop_back();

    // Listed by path, so the working directory is never changed; sorted, as the system lists in no order.
    if (DIR* listing = ::opendir(path.c_str()))
    {
        std::vector<std::string> found;
        while (const dirent* entry = ::readdir(listing))
        {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            if (ombel::getFileExtension(name) == extension)
                found.push_back(name);
        }
        ::closedir(listing);
        std::sort(found.begin(), found.end());
        // Only the new names are sorted; those the caller passed in keep their place in front.
        names.insert(names.end(), found.begin(), found.end());
    }

    // Runs on the whole vector even when the directory could not be opened.
    if (strip)
        removeExtensionFromFilesNames(names, extension);
}

void removeExtensionFromFilesNames(std::vector<std::string>& names, const std::string& /*extension*/)
{
    for (std::string& name : names)
    {
        const std::vector<std::string> segments = tools::split(".", name);
        if (segments.size() <= 2)
        {
            name = segments.empty() ? std::string() : segments.front();
        }
        else
        {
            // The dots are not put back, so a.b.png and ab.png both end as ab.
            std::string stem;
            for (std::size_t i = 0; i + 1 < segments.size(); ++i)
                stem += segments[i];
            name = stem;
        }
    }
}
