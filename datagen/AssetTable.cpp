/*
 * Holds the list of assets to generate, checks the paths that enter it and derives a key colour
 * for each row. The standard table is assembled once from the row groups, and every row passes
 * through the same check for a well-formed, unused path. Path helpers split game paths and map
 * them below an output folder. Colours depend only on the row's contents, so the manifest comes
 * out the same for the same rows.
 */
#include "datagen/AssetTable.h"

#include "datagen/PathSeed.h"
#include "datagen/rows/RowGroups.h"

#include <cstdio>

namespace datagen
{

namespace
{

// Pairs a figure with its base hue, used for rows whose role has no entry in the role hues.
struct FigureHue
{
    Figure figure;
    Rgba colour;
};

// Scenery: a hue a figure kind.
const FigureHue kHues[] = {
    {Figure::None, {128, 128, 128, 255}},    {Figure::Humanoid, {60, 110, 220, 255}},
    {Figure::Quadruped, {150, 90, 40, 255}}, {Figure::Flyer, {150, 60, 190, 255}},
    {Figure::Crawler, {40, 150, 60, 255}},   {Figure::Tentacle, {200, 60, 140, 255}},
    {Figure::Blob, {230, 230, 210, 255}},    {Figure::Item, {240, 200, 30, 255}},
    {Figure::Prop, {120, 120, 130, 255}},    {Figure::Effect, {250, 110, 20, 255}},
    {Figure::Ui, {40, 170, 180, 255}},
};

/// The hues of a role, in degrees from first over span (each character kind takes one of them), and its saturation
/// and value.
struct RoleHues
{
    Role role;
    float first;
    // Added to first in proportion to a share below 1; 0 gives the whole role one hue.
    float span;
    float saturation;
    float value;
};

// Roles far apart on the colour wheel: the hero blue, allies green, items gold, enemies from violet through red.
const RoleHues kRoleHues[] = {
    {Role::Hero, 212.f, 0.f, 0.62f, 0.9f},
    {Role::Ally, 100.f, 40.f, 0.6f, 0.72f},
    {Role::Item, 44.f, 14.f, 0.85f, 0.95f},
    {Role::Enemy, 285.f, 95.f, 0.72f, 0.82f},
};

} // namespace

const char* kindName(AssetKind kind)
{
    // Indexed by the enum's value, so the order must follow AssetKind exactly; a kind added there
    // needs its name at the same place here.
    static const char* const names[] = {"image", "anim-file", "anim-folder", "anim-atlas",    "sound", "music",
                                        "video", "font",      "level-list",  "level-section", "svg"};
    return names[static_cast<int>(kind)];
}

const char* roleName(Role role)
{
    // Same order as Role.
    static const char* const names[] = {"scenery", "hero", "enemy", "ally", "item"};
    return names[static_cast<int>(role)];
}

const char* figureName(Figure figure)
{
    // Same order as Figure.
    static const char* const names[] = {"none", "humanoid", "quadruped", "flyer",  "crawler", "tentacle",
                                        "blob", "item",     "prop",      "effect", "ui"};
    return names[static_cast<int>(figure)];
}

namespace
{

std::vector<AssetRow> standardRows()
{
    std::vector<AssetRow> rows;
    // The group order becomes the table's order, and it decides which of two rows with the same
    // path is kept: the earlier one.
    for (std::vector<AssetRow> (*group)() :
         {menuRows, heroRows, enemyRows, bossRows, characterRows, levelRows, audioRows, videoRows})
    {
        const std::vector<AssetRow> part = group();
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

} // namespace

const AssetTable& AssetTable::standard()
{
    static const AssetTable table = []
    {
        AssetTable made;
        for (const AssetRow& row : standardRows())
        {
            // A refused row is reported and left out, and the rest of the table is still built.
            if (!made.add(row))
                std::fprintf(stderr, "asset row refused: %s\n", row.path.c_str());
        }
        return made;
    }();
    return table;
}

bool AssetTable::isDataPath(const std::string& path)
{
    const std::string prefix = DataPrefix;
    // The prefix alone names no file and is refused.
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
        return false;
    std::string::size_type start = prefix.size();
    // The bound includes path.size() so that a trailing slash yields one last empty part, which is
    // refused. Without a trailing slash, start ends at size + 1 and the loop stops.
    while (start <= path.size())
    {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // Refusing dot parts after the prefix keeps the path from climbing out of the data folder.
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

std::string AssetTable::fileName(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AssetTable::folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    // A bare file name gives an empty string, not ".".
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string AssetTable::relativePath(const std::string& dataPath)
{
    // Expects a path that isDataPath accepts: the prefix is cut off by length without being
    // compared.
    return "Data/" + dataPath.substr(std::string(DataPrefix).size());
}

bool AssetTable::add(const AssetRow& row)
{
    // Both checks come before the insertion, so a refused row leaves the table unchanged.
    if (!isDataPath(row.path) || find(row.path) != nullptr)
        return false;
    m_rows.push_back(row);
    return true;
}

const AssetRow* AssetTable::find(const std::string& path) const
{
    // Paths are compared byte for byte, so two spellings that differ in case count as different
    // files.
    for (const AssetRow& row : m_rows)
    {
        if (row.path == path)
            return &row;
    }
    return nullptr;
}

// Returns the first path part that is not a general category, so all files of one character share
// a key: "../Data/Entity/Mob/Wolf/run.png" gives "Wolf". When no folder qualifies, the file name
// itself is the key.
std::string AssetTable::entityKey(const std::string& path)
{
    static const char* const categories[] = {"Data", "Asset", "Entity", "Mob", "Character", "Enemy", "Player", "Level"};
    std::string::size_type start = 0;
    while (start < path.size())
    {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        bool category = part.empty() || part == "..";
        for (const char* name : categories)
            category = category || part == name;
        if (!category)
            return part;
        start = end + 1;
    }
    // Reached only when every part is a category or the path is empty.
    return path;
}

Rgba AssetTable::keyColour(const AssetRow& row)
{
    if (row.colour.a == 255)
        return row.colour;
    // Two sources are used on purpose: the whole path varies the brightness from file to file,
    // while the entity key fixes the hue that a character's files share.
    PathSeed seed(row.path);
    const std::uint64_t key = PathSeed::of(entityKey(row.path));
    // Scenery has no entry here and falls through to the figure hues below.
    for (const RoleHues& hues : kRoleHues)
    {
        if (hues.role == row.role)
        {
            // The character's hue within its role's, a little lighter or darker a file.
            const float share = static_cast<float>(key % 1000) / 1000.f;
            // An enemy whose key ends in 500 gets 285 + 95 * 0.5 = 332.5 degrees. Enemy hues can
            // pass 360, which fromHsv has to accept.
            return Rgba::fromHsv(hues.first + hues.span * share, hues.saturation, hues.value)
                .scaled(seed.range(0.9f, 1.1f));
        }
    }
    // The first entry, grey, stands in for a figure missing from the list.
    Rgba hue = kHues[0].colour;
    for (const FigureHue& entry : kHues)
    {
        if (entry.figure == row.figure)
            hue = entry.colour;
    }
    // Tinted toward a colour of the thing's own, a little lighter or darker a file.
    const Rgba tint{static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>((key >> 8) & 0xFF),
                    static_cast<std::uint8_t>((key >> 16) & 0xFF), 255};
    return hue.mixed(tint, 0.3f).scaled(seed.range(0.9f, 1.1f));
}

void AssetTable::writeManifest(std::ostream& stream) const
{
    // The columns must stay in step with the fields written for each row below.
    stream << "kind\tpath\tnames\tloader\tfigure\twidth\theight\tframes\tloops\tpause\tkey_colour\n";
    for (const AssetRow& row : m_rows)
    {
        std::string names;
        // Several names share one column, separated by commas.
        for (const std::string& name : row.names)
            names += (names.empty() ? "" : ",") + name;
        const Rgba key = keyColour(row);
        char colour[16];
        // Alpha is left out: {60, 110, 220} becomes "#3c6edc".
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", key.r, key.g, key.b);
        stream << kindName(row.kind) << '\t' << row.path << '\t' << names << '\t' << row.loader << '\t'
               << figureName(row.figure) << '\t' << row.width << '\t' << row.height << '\t' << row.frames << '\t'
               << row.loops << '\t' << row.pause << '\t' << colour << '\n';
    }
}

} // namespace datagen
