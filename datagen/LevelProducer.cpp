/*
 * Describes the level files as table rows and later produces the content of a row on request.
 * Nothing is kept between the two steps: both derive the layout from the section name again, and
 * writing finds its screen or picture by matching the row's path against the same path builders.
 * The section text numbers elements and screens in the order of the same lists, so the names it
 * refers to are those of the rows. Changing a path builder or the order of zones therefore changes
 * rows, text and written files together.
 */
#include "datagen/LevelProducer.h"

#include "datagen/AssetTable.h"
#include "datagen/AtomicFile.h"
#include "datagen/PngOut.h"
#include "datagen/XmlOut.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelDesigns.h"
#include "datagen/levels/LevelLayout.h"
#include "datagen/levels/ScreenCutter.h"
#include "datagen/levels/SectionWriter.h"

#include <sstream>

namespace datagen
{

namespace
{

// Built during static initialisation, so the path functions must not be called from another source
// file's static initialisers.
const std::string kSections = "../../../Data/Level/Sections/";

/// The section a path of rows() belongs to: the folder after the sections folder.
std::string sectionOf(const std::string& path)
{
    // A path outside the sections folder, the level list's among them, yields an empty name, which
    // write rejects for the kinds other than the list.
    if (path.compare(0, kSections.size(), kSections) != 0)
        return std::string();
    const std::string rest = path.substr(kSections.size());
    // Without a further slash find gives npos and the whole rest is taken; "cave/section.txt"
    // gives "cave".
    return rest.substr(0, rest.find('/'));
}

} // namespace

const std::vector<std::string>& LevelProducer::sectionNames()
{
    return LevelDesigns::sectionNames();
}

std::string LevelProducer::listPath()
{
    return "../../../Data/Level/levels";
}

std::string LevelProducer::sectionPath(const std::string& section)
{
    return kSections + section + "/section.txt";
}

std::string LevelProducer::svgPath(const std::string& section, int zone)
{
    return kSections + section + "/screen" + std::to_string(zone) + ".svg";
}

std::string LevelProducer::picturePath(const std::string& section, const std::string& file)
{
    return kSections + section + "/" + file;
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
        // The row carries the section name, while a picture row is named by its full path.
        file.names = {section};
        rows.push_back(file);
        const LevelLayout layout = LevelLayout::of(section);
        for (const PaintedElement& element : GroundPainter::elements(layout))
        {
            const std::string path = picturePath(section, element.file);
            AssetRow picture = row(AssetKind::Image, path, "LevelSection::loadGraphics");
            picture.names = {path};
            picture.figure = Figure::Prop;
            // The picture is painted smaller than it is shown: an element 800 wide at scale 2 gets
            // a row 400 wide, while sectionText writes the full 800.
            picture.width = element.width / element.scale;
            picture.height = element.height / element.scale;
            picture.frames = 1;
            picture.action = "backdrop";
            rows.push_back(picture);
        }
        for (std::size_t j = 0; j < layout.zones().size(); ++j)
        {
            // The zone's index goes into the file name, and write recovers the zone by rebuilding
            // that name, so both must count from 0 in layout order.
            AssetRow svg = row(AssetKind::Svg, svgPath(section, static_cast<int>(j)), "LevelSection::loadColliders");
            svg.width = LevelLayout::ScreenWidth;
            svg.height = LevelLayout::ScreenHeight;
            rows.push_back(svg);
        }
    }
    return rows;
}

std::string LevelProducer::listText()
{
    std::ostringstream text;
    // The count comes first and the entries are numbered from 0, so two sections give
    // parallaxe_0_file and parallaxe_1_file.
    text << "parallaxe_count=" << sectionNames().size() << ";\n";
    for (std::size_t i = 0; i < sectionNames().size(); ++i)
        text << "parallaxe_" << i << "_file=" << sectionPath(sectionNames()[i]) << ";\n";
    return text.str();
}

std::string LevelProducer::sectionText(const std::string& section)
{
    const LevelLayout layout = LevelLayout::of(section);
    SectionWriter writer(section);
    writer.add("physic_group_id", 3);
    const std::vector<PaintedElement> elements = GroundPainter::elements(layout);
    // The count must equal the number of element_<i>_ groups that follow, so both come from the
    // same list.
    writer.add("element_count", static_cast<int>(elements.size()));
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        const PaintedElement& element = elements[i];
        const std::string key = "element_" + std::to_string(i) + "_";
        writer.add(key + "x", element.x);
        writer.add(key + "y", element.y);
        writer.add(key + "z", element.depth);
        writer.add(key + "width", element.width);
        writer.add(key + "height", element.height);
        writer.add(key + "origin_x", 0);
        writer.add(key + "origin_y", 0);
        // The full path as in rows(), so the entry and the picture's row name the same file.
        writer.add(key + "file", picturePath(section, element.file));
        writer.add(key + "anim", "NULL");
    }
    writer.add("svg_count", static_cast<int>(layout.zones().size()));
    for (std::size_t j = 0; j < layout.zones().size(); ++j)
    {
        const LevelZone& zone = layout.zones()[j];
        const std::string key = "svg_" + std::to_string(j) + "_";
        writer.add(key + "x", zone.x);
        writer.add(key + "y", zone.y);
        writer.add(key + "direction", zone.direction);
        writer.add(key + "file", svgPath(section, static_cast<int>(j)));
    }
    std::string text;
    // A failure of the writer becomes an empty string, which write takes as an error and so
    // creates no file.
    return writer.text(text) ? text : std::string();
}

bool LevelProducer::write(const AssetRow& row, const std::string& outDir)
{
    const std::string file = outDir + "/" + AssetTable::relativePath(row.path);
    const std::string section = sectionOf(row.path);
    // Comes before the section check because the list lies outside the sections folder and has no
    // section name.
    if (row.kind == AssetKind::LevelList)
        return row.path == listPath() && AtomicFile::write(file, listText());
    if (section.empty())
        return false;
    // The part after the last slash, the form in which PaintedElement holds its file.
    const std::string name = row.path.substr(row.path.rfind('/') + 1);
    if (row.kind == AssetKind::LevelSection)
    {
        const std::string text = sectionText(section);
        return !text.empty() && AtomicFile::write(file, text);
    }
    const LevelLayout layout = LevelLayout::of(section);
    if (row.kind == AssetKind::Svg)
    {
        // The path holds the only trace of the zone, so each zone's path is rebuilt and compared.
        // A path that matches none ends in false.
        for (std::size_t j = 0; j < layout.zones().size(); ++j)
            if (row.path == svgPath(section, static_cast<int>(j)))
                return XmlOut::write(file, SectionWriter::svgText(ScreenCutter::cut(layout, layout.zones()[j])));
        return false;
    }
    if (row.kind == AssetKind::Image)
    {
        for (const PaintedElement& element : GroundPainter::elements(layout))
            if (element.file == name)
                return PngOut::write(GroundPainter::paint(layout, element), file) &&
                       (!GroundPainter::masked(layout, element) ||
                        PngOut::write(GroundPainter::mask(layout, element), maskPath(file)));
    }
    // Reached by kinds this class doesn't produce and by a picture name that isn't among the
    // section's elements.
    return false;
}

} // namespace datagen
