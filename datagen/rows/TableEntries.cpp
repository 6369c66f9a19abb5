/*
 * Turns the typed entries of the row lists into AssetRow values and appends them to the caller's
 * vector. Every add overload gets its row from makeRow, which fills in the kind, path, names and
 * loader. The image and animation overloads then copy size, figure and frame data, and derive the
 * role from the figure. The array template in the header calls these overloads entry by entry, so
 * rows keep the order of their list.
 */
#include "datagen/rows/TableEntries.h"

#include "datagen/AssetTable.h"

#include <string>

namespace datagen::table
{

namespace
{

// Splits at commas without trimming, so "imageB1,new" gives "imageB1" and "new". Two commas in a
// row give an empty name between them, while a trailing comma adds nothing.
std::vector<std::string> splitNames(const char* names)
{
    std::vector<std::string> split;
    std::string current;
    for (const char* c = names; *c != '\0'; ++c)
    {
        if (*c == ',')
        {
            split.push_back(current);
            current.clear();
        }
        else
            current += *c;
    }
    // The last name has no comma after it to push it, so it is added here.
    if (!current.empty())
        split.push_back(current);
    return split;
}

AssetRow makeRow(AssetKind kind, const char* path, const char* names, const char* loader)
{
    AssetRow row;
    row.kind = kind;
    row.path = std::string(AssetTable::DataPrefix) + path;
    row.names = splitNames(names);
    row.loader = loader;
    return row;
}

Role roleOf(Figure figure, Role creatures)
{
    switch (figure)
    {
        case Figure::Item:
            return Role::Item;
        case Figure::Humanoid:
        case Figure::Quadruped:
        case Figure::Flyer:
        case Figure::Crawler:
        case Figure::Tentacle:
        case Figure::Blob:
            return creatures;
        // Ui, Prop and Effect figures end here, so a menu picture is scenery whatever creature
        // role the caller passes.
        default:
            return Role::Scenery;
    }
}

void setSize(AssetRow& row, const Size& size)
{
    row.width = size.width;
    row.height = size.height;
    row.ground = size.ground;
    row.figureHeight = size.figureHeight;
    row.figureWidth = size.figureWidth;
    row.figureShift = size.figureShift;
    row.biteBelow = size.biteBelow;
}

} // namespace

void add(std::vector<AssetRow>& rows, const ImageEntry& entry, Role creatures)
{
    AssetRow row = makeRow(AssetKind::Image, entry.path, entry.names, "DataManager::loadImage");
    row.figure = entry.figure;
    setSize(row, entry.size);
    // Button states share the frames field with animation frames: an entry with 3 states gives a
    // row with 3 frames.
    row.frames = entry.states;
    row.action = "idle";
    row.role = roleOf(entry.figure, creatures);
    row.colour = entry.colour;
    row.look = entry.look;
    rows.push_back(row);
}

void add(std::vector<AssetRow>& rows, const AnimationEntry& entry, Role creatures)
{
    // The kind comes from the entry because one entry type serves animation files, folders and
    // atlases.
    AssetRow row = makeRow(entry.kind, entry.path, entry.name, "DataManager::loadAnimation");
    row.figure = entry.figure;
    setSize(row, entry.size);
    row.frames = entry.frames;
    row.loops = entry.loops;
    row.pause = entry.pause;
    row.action = entry.action;
    row.facesLeft = entry.facesLeft;
    row.role = roleOf(entry.figure, creatures);
    row.colour = entry.colour;
    rows.push_back(row);
}

void add(std::vector<AssetRow>& rows, const SoundEntry& entry, Role)
{
    rows.push_back(makeRow(AssetKind::Sound, entry.path, entry.names,
                           entry.managed ? "DataManager::loadSound" : "sf::SoundBuffer"));
}

void add(std::vector<AssetRow>& rows, const MusicEntry& entry, Role)
{
    rows.push_back(makeRow(AssetKind::Music, entry.path, entry.names, "sf::Music"));
}

void add(std::vector<AssetRow>& rows, const VideoEntry& entry, Role)
{
    AssetRow row = makeRow(AssetKind::Video, entry.path, "", "video clip");
    // VideoEntry carries only a path, so every clip gets this same frame size.
    row.width = 640;
    row.height = 368;
    rows.push_back(row);
}

void add(std::vector<AssetRow>& rows, const FontEntry& entry, Role)
{
    rows.push_back(makeRow(AssetKind::Font, entry.path, entry.names, "DataManager::loadFont"));
}

} // namespace datagen::table
