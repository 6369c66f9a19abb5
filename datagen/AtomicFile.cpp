/*
 * Replaces files through a temporary in the same folder, so the final name shows the old content
 * or the new, not a half-written mix. The calls run in one order: make the folder, fill the
 * temporary, then commit it by renaming.
 */
#include "datagen/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace datagen
{

std::string AtomicFile::temporaryPath(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    // A leading dot does not start an extension: ".cfg" gives "..cfg.part", while "a/hero.png"
    // gives "a/.hero.part.png".
    if (dot == std::string::npos || dot == 0)
        return folder + "." + name + ".part";
    return folder + "." + name.substr(0, dot) + ".part" + name.substr(dot);
}

bool AtomicFile::makeParent(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.substr(0, slash)), error);
    // create_directories returns false for a folder that already exists, so the folder itself is
    // asked.
    return std::filesystem::is_directory(std::filesystem::path(path.substr(0, slash)), error);
}

bool AtomicFile::commit(const std::string& temporary, const std::string& path)
{
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool AtomicFile::write(const std::string& path, const std::string& bytes)
{
    if (!makeParent(path))
        return false;
    const std::string temporary = temporaryPath(path);
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Bytes still in the buffer must go out before the test, or a full disk would go unnoticed
        // until after it.
        stream.flush();
        if (!stream)
        {
            stream.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    return commit(temporary, path);
}

} // namespace datagen
