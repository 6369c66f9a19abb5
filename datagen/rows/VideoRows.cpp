// The cinematics' videos.
#include "datagen/rows/RowGroups.h"

#include "datagen/rows/TableEntries.h"

namespace datagen
{

namespace
{

using namespace table;

// Only the path varies between clips; the VideoEntry overload of add supplies the size and loader
// text. The begin and end cinematics each have a plain, an _EN and an _FR entry.
const VideoEntry kVideos[] = {
    {"Cinematic/Logo_Vanta.ogv"},    {"Cinematic/Cine_Credit.ogv"},   {"Cinematic/Cine_Begin.ogv"},
    {"Cinematic/Cine_Begin_EN.ogv"}, {"Cinematic/Cine_Begin_FR.ogv"}, {"Cinematic/Cine_End.ogv"},
    {"Cinematic/Cine_End_EN.ogv"},   {"Cinematic/Cine_End_FR.ogv"},
};

} // namespace

std::vector<AssetRow> videoRows()
{
    std::vector<AssetRow> rows;
    table::add(rows, kVideos);
    return rows;
}

} // namespace datagen
