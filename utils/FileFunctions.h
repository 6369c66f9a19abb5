#ifndef OMBEL_FILEFUNCTIONS_H
#define OMBEL_FILEFUNCTIONS_H

#include <string>
#include <vector>

#define OMBEL_EXPORT __attribute__((visibility("default")))

namespace ombel
{

namespace MemoryUnit
{
/// Bytes per unit.
enum _MemoryUnit_
{
    Byte = 1,
    KiloByte = 1024,
    MegaByte = 1024 * 1024,
    GigaByte = 1024 * 1024 * 1024
};
} // namespace MemoryUnit

/// The process's available virtual address space, in the given unit.
OMBEL_EXPORT float getAvailableMemory(MemoryUnit::_MemoryUnit_ unit);

/// The extension of fileName without its dot ("" when none): a.b.c gives c, .png gives png, readme gives "".
OMBEL_EXPORT std::string getFileExtension(const std::string& fileName);

/// Makes directoryPath and its missing parents ("/" or "\" separated, trailing separator allowed).
/// Returns true when the directory was made, false when it existed already or could not be made.
bool makeDirectoryTree(const std::string& directoryPath);

bool alwaysTrue();

} // namespace ombel

extern "C"
{

    /// Makes one directory; returns true when that FAILED and false when the directory was made.
    OMBEL_EXPORT bool createDirectory(const std::string& path);

    /// True when directory + fileName names an existing file or directory; the caller supplies the separator.
    OMBEL_EXPORT bool fileIsInDirectory(const std::string& directory, const std::string& fileName);

    /// Appends the entries of directory whose extension equals extension exactly, sorted by name; when strip is set,
    /// then removes the extensions of all names in the vector. Nothing is appended when the directory cannot be listed.
    OMBEL_EXPORT void parseDirectoryFilesWithExt(const std::string& directory, std::vector<std::string>& names,
                                                 const std::string& extension, bool strip);

    /// Replaces every name by its name without extension (a.b.png gives ab); extension is not used.
    OMBEL_EXPORT void removeExtensionFromFilesNames(std::vector<std::string>& names, const std::string& extension);
}

#endif
