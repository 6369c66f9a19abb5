#ifndef DATAGEN_ASSETTABLE_H
#define DATAGEN_ASSETTABLE_H

#include "datagen/AssetRow.h"
#include "datagen/Rgba.h"

#include <ostream>
#include <string>
#include <vector>

namespace datagen
{

/// The files the game loads, one row each, in a fixed order. Every path stays below "../../../Data/".
class AssetTable
{
public:
    static constexpr const char* DataPrefix = "../../../Data/";

    /// The game's table.
    static const AssetTable& standard();

    /// Appends a row; refuses (false, nothing added) a path outside the data folder or holding a ".."
    /// component beyond the prefix, and a path already in the table.
    [[nodiscard]] bool add(const AssetRow& row);

    const std::vector<AssetRow>& rows() const { return m_rows; }
    /// The row of that path, or null.
    const AssetRow* find(const std::string& path) const;

    /// True for "../../../Data/" followed by a relative path with no "." or ".." component and no empty one.
    static bool isDataPath(const std::string& path);
    /// The last component of a path, and the path up to its last "/" (empty without one).
    static std::string fileName(const std::string& path);
    static std::string folderOf(const std::string& path);
    /// The path below the output folder: "Data/..." for "../../../Data/...".
    static std::string relativePath(const std::string& dataPath);
    /// The character or thing a path belongs to: its first folder that names more than a category ("Data",
    /// "Asset", "Entity", "Mob", "Character", "Enemy", "Player", "Level"); "Skeleton" for the skeleton's files.
    static std::string entityKey(const std::string& path);
    /// The colour the row's art is keyed on: its own colour when it has one; for the hero, enemies, allies and
    /// items a hue of their role's range chosen by the character, else its figure's hue tinted by the thing;
    /// varied a little in lightness per path.
    static Rgba keyColour(const AssetRow& row);

    /// One tab-separated line a row: kind, path, names (comma-separated), loader, figure, width, height, frames,
    /// loops, pause, key colour as #rrggbb; a header line first.
    void writeManifest(std::ostream& stream) const;

private:
    std::vector<AssetRow> m_rows;
};

} // namespace datagen

#endif
