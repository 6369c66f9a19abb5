#ifndef DATAGEN_ATOMICFILE_H
#define DATAGEN_ATOMICFILE_H

#include <string>

namespace datagen
{

/// Files appear whole or not at all: each is written under a temporary name beside its final one and renamed
/// over it once complete. Paths are byte strings (no locale conversion).
class AtomicFile
{
public:
    /// The temporary name for path, keeping its extension last (writers that choose their format by extension
    /// see the right one): "dir/.name.part.ext".
    static std::string temporaryPath(const std::string& path);
    /// Makes the folders above path.
    [[nodiscard]] static bool makeParent(const std::string& path);
    /// Renames temporary over path; removes temporary and returns false when that fails.
    [[nodiscard]] static bool commit(const std::string& temporary, const std::string& path);
    /// Writes bytes to path through a temporary file.
    [[nodiscard]] static bool write(const std::string& path, const std::string& bytes);
};

} // namespace datagen

#endif
