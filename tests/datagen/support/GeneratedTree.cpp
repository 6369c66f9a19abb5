#include "support/GeneratedTree.h"

#include "datagen/DataGenerator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport
{

namespace
{

std::string makeTree()
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string folder = program.string() + "_tree";
    const std::string stamp = folder + "/" + datagen::DataGenerator::StampName;
    const int lock = ::open((program.string() + "_tree.lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    std::error_code error;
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
    static const std::string folder = makeTree();
    return folder;
}

std::vector<std::string> filesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file(error))
            files.push_back(std::filesystem::relative(it->path(), folder, error).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

} // namespace testsupport
