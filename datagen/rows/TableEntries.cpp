#include "datagen/rows/TableEntries.h"

#include "datagen/AssetTable.h"

#include <string>

namespace datagen::table
{

namespace
{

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

} // namespace

void add(std::vector<AssetRow>& rows, const ImageEntry& entry)
{
    AssetRow row = makeRow(AssetKind::Image, entry.path, entry.names, "DataManager::loadImage");
    row.figure = entry.figure;
    row.width = entry.width;
    row.height = entry.height;
    row.frames = entry.states;
    row.action = "idle";
    rows.push_back(row);
}

void add(std::vector<AssetRow>& rows, const AnimationEntry& entry)
{
    AssetRow row = makeRow(entry.kind, entry.path, entry.name, "DataManager::loadAnimation");
    row.figure = entry.figure;
    row.width = entry.width;
    row.height = entry.height;
    row.frames = entry.frames;
    row.loops = entry.loops;
    row.pause = entry.pause;
    row.action = entry.action;
    row.facesLeft = entry.facesLeft;
    rows.push_back(row);
}

void add(std::vector<AssetRow>& rows, const SoundEntry& entry)
{
    rows.push_back(makeRow(AssetKind::Sound, entry.path, entry.names,
                           entry.managed ? "DataManager::loadSound" : "sf::SoundBuffer"));
}

void add(std::vector<AssetRow>& rows, const MusicEntry& entry)
{
    rows.push_back(makeRow(AssetKind::Music, entry.path, entry.names, "sf::Music"));
}

void add(std::vector<AssetRow>& rows, const VideoEntry& entry)
{
    AssetRow row = makeRow(AssetKind::Video, entry.path, "", "video clip");
    row.width = 640;
    row.height = 368;
    rows.push_back(row);
}

void add(std::vector<AssetRow>& rows, const FontEntry& entry)
{
    rows.push_back(makeRow(AssetKind::Font, entry.path, entry.names, "DataManager::loadFont"));
}

} // namespace datagen::table
