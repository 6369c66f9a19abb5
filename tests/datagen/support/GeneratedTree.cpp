/*
 * Gives tests a shared generated data tree and tools to list, read and copy from it. The tree is
 * made on first request and its path kept for the life of the process, while a file lock and a
 * stamp let parallel processes share one result. Tests that need a working directory build their
 * own folder of links over the tree, and so leave the shared files as they are.
 */
#include "support/GeneratedTree.h"

#include "datagen/DataGenerator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport
{

namespace fs = std::filesystem;

namespace
{

// Returns the folder's path, or an empty string when generation fails. The stamp is examined only
// once the lock is held: a second process waits for the first, then finds the new stamp and reuses
// the tree instead of deleting it.
std::string makeTree()
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string folder = program.string() + "_tree";
    const std::string stamp = folder + "/" + datagen::DataGenerator::StampName;
    // The lock file sits beside the folder, not in it, because remove_all below would delete it.
    // If it can't be opened, the work goes on without a lock.
    const int lock = ::open((program.string() + "_tree.lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    std::error_code error;
    // A missing stamp or one older than the program makes the tree stale, so rebuilding the
    // program also renews the tree.
    const bool current = std::filesystem::exists(stamp, error) && std::filesystem::last_write_time(stamp, error) >
                                                                      std::filesystem::last_write_time(program, error);
    bool made = current;
    if (!current)
    {
        std::filesystem::remove_all(folder, error);
        made = datagen::DataGenerator::run(datagen::AssetTable::standard(), folder, 4);
    }
    if (lock >= 0)
    {
        ::flock(lock, LOCK_UN);
        ::close(lock);
    }
    return made ? folder : std::string();
}

} // namespace

const std::string& generatedTree()
{
    // Initialised once even with several threads; a failure is kept too, so later calls get the
    // same empty string and don't try again.
    static const std::string folder = makeTree();
    return folder;
}

std::vector<std::string> filesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // The error code replaces exceptions: a missing folder yields an empty list, and a failed step
    // ends the walk with what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file(error))
            files.push_back(std::filesystem::relative(it->path(), folder, error).string());
    }
    // Directory order is unspecified, so sorting makes lists comparable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

fs::path freshFolder(const fs::path& root, const fs::path& tree, bool linkEachFile)
{
    // Removing a link doesn't follow it, so clearing an earlier folder leaves the shared tree
    // intact.
    fs::remove_all(root);
    // Three levels deep, so that "../../../Data/" from here leads to root / "Data".
    const fs::path cwd = root / "run" / "game" / "cwd";
    fs::create_directories(cwd);
    if (linkEachFile)
    {
        // The walk yields a folder before its contents, so the parent exists when a file is
        // linked. The links store the tree's path as given, so a relative tree path would be
        // resolved from each link's own folder.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree / "Data"))
        {
            const fs::path copy = root / "Data" / fs::relative(entry.path(), tree / "Data");
            if (entry.is_directory())
                fs::create_directories(copy);
            else
                fs::create_symlink(entry.path(), copy);
        }
    }
    else
        fs::create_directory_symlink(tree / "Data", root / "Data");
    for (const char* file : {"ombel.cfg", "resources.cfg"})
        fs::copy_file(tree / "run" / "game" / "cwd" / file, cwd / file);
    return cwd;
}

std::map<std::string, datagen::Rgba> manifestColours(const fs::path& tree)
{
    std::map<std::string, datagen::Rgba> colours;
    std::istringstream manifest(readBytes((tree / "manifest.tsv").string()));
    const std::string prefix = "../../../Data/";
    for (std::string line; std::getline(manifest, line);)
    {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        // Skips rows that are too short, lie outside the data folder or have no seven-character
        // colour.
        if (cells.size() < 11 || cells[1].rfind(prefix, 0) != 0 || cells[10].size() != 7)
            continue;
        // The first character is skipped and the other six read as hex: ff8000 gives 255, 128, 0.
        // If a path appears twice, the last row wins.
        const unsigned long rgb = std::strtoul(cells[10].c_str() + 1, nullptr, 16);
        colours[cells[1].substr(prefix.size())] =
            datagen::Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                          static_cast<std::uint8_t>(rgb), 255};
    }
    return colours;
}

} // namespace testsupport
