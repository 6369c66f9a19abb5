#include "datagen/LevelProducer.h"

#include "datagen/AssetTable.h"
#include "datagen/AtomicFile.h"
#include "datagen/PictureProducer.h"
#include "datagen/PngOut.h"
#include "datagen/XmlOut.h"

#include <sstream>

namespace datagen
{

namespace
{

const std::string kSections = "../../../Data/Level/Sections/";

/// The section a path of rows() belongs to: the folder after the sections folder.
std::string sectionOf(const std::string& path)
{
    if (path.compare(0, kSections.size(), kSections) != 0)
        return std::string();
    const std::string rest = path.substr(kSections.size());
    return rest.substr(0, rest.find('/'));
}

} // namespace

const std::vector<std::string>& LevelProducer::sectionNames()
{
    static const std::vector<std::string> names{"level1",    "labyrinth", "level2-1",     "mirror",   "level2-2",
                                                "level3ISO", "level3",    "level3Stairs", "levelBoss"};
    return names;
}

std::string LevelProducer::listPath()
{
    return "../../../Data/Level/levels";
}

std::string LevelProducer::sectionPath(const std::string& section)
{
    return kSections + section + "/section.txt";
}

std::string LevelProducer::backdropPath(const std::string& section)
{
    return kSections + section + "/backdrop.png";
}

std::string LevelProducer::svgPath(const std::string& section)
{
    return kSections + section + "/screen0.svg";
}

std::vector<AssetRow> LevelProducer::rows()
{
    auto row = [](AssetKind kind, const std::string& path, const std::string& loader)
    {
        AssetRow made;
        made.kind = kind;
        made.path = path;
        made.loader = loader;
        return made;
    };
    std::vector<AssetRow> rows{row(AssetKind::LevelList, listPath(), "LevelRegistry::loadList")};
    for (const std::string& section : sectionNames())
    {
        AssetRow file = row(AssetKind::LevelSection, sectionPath(section), "LevelRegistry::addSection");
        file.names = {section};
        rows.push_back(file);
        AssetRow backdrop = row(AssetKind::Image, backdropPath(section), "LevelSection::loadGraphics");
        backdrop.names = {backdropPath(section)};
        backdrop.figure = Figure::Prop;
        backdrop.width = 1280;
        backdrop.height = 720;
        backdrop.frames = 1;
        backdrop.action = "backdrop";
        rows.push_back(backdrop);
        AssetRow svg = row(AssetKind::Svg, svgPath(section), "LevelSection::loadColliders");
        svg.width = 1280;
        svg.height = 720;
        rows.push_back(svg);
    }
    return rows;
}

std::string LevelProducer::listText()
{
    std::ostringstream text;
    text << "parallaxe_count=" << sectionNames().size() << ";\n";
    for (std::size_t i = 0; i < sectionNames().size(); ++i)
        text << "parallaxe_" << i << "_file=" << sectionPath(sectionNames()[i]) << ";\n";
    return text.str();
}

std::string LevelProducer::sectionText(const std::string& section)
{
    std::ostringstream text;
    text << "name=" << section << ";\nphysic_group_id=3;\nelement_count=1;\n"
         << "element_0_x=0;\nelement_0_y=0;\nelement_0_z=100;\nelement_0_width=1280;\nelement_0_height=720;\n"
         << "element_0_origin_x=0;\nelement_0_origin_y=0;\nelement_0_file=" << backdropPath(section)
         << ";\nelement_0_anim=NULL;\n"
         << "svg_count=1;\nsvg_0_x=0;\nsvg_0_y=0;\nsvg_0_direction=0;\nsvg_0_file=" << svgPath(section) << ";\n";
    return text.str();
}

bool LevelProducer::write(const AssetRow& row, const std::string& outDir)
{
    const std::string file = outDir + "/" + AssetTable::relativePath(row.path);
    const std::string section = sectionOf(row.path);
    switch (row.kind)
    {
        case AssetKind::LevelList:
            return row.path == listPath() && AtomicFile::write(file, listText());
        case AssetKind::LevelSection:
            return !section.empty() && AtomicFile::write(file, sectionText(section));
        case AssetKind::Svg:
            return !section.empty() && XmlOut::write(file, XmlOut::groundSvgText(1280, 720, GroundTop));
        case AssetKind::Image:
            return !section.empty() && PngOut::write(PictureProducer::backdrop(section, GroundTop), file);
        default:
            return false;
    }
}

} // namespace datagen
