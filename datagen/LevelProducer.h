#ifndef DATAGEN_LEVELPRODUCER_H
#define DATAGEN_LEVELPRODUCER_H

#include "datagen/AssetRow.h"

#include <string>
#include <vector>

namespace datagen
{

/// The level list and one section for each designed section (the names the loading screen switches to), all
/// derived from the sections' layouts (LevelLayout::of): the section file, one SVG of ground shapes per screen
/// (collider group 3) and the pictures of GroundPainter, each side view's ground picture with its mask beside it.
class LevelProducer
{
public:
    /// The section names, in list order: the designed ones (LevelDesigns::sectionNames).
    static const std::vector<std::string>& sectionNames();
    static std::string listPath();
    static std::string sectionPath(const std::string& section);
    /// Screen j's SVG, "screen<j>.svg" in the section's folder.
    static std::string svgPath(const std::string& section, int zone);
    /// A picture of the section's folder by its file name.
    static std::string picturePath(const std::string& section, const std::string& file);
    /// The mask written beside a ground picture that has one (GroundPainter::mask), a file the game does not load:
    /// "ground3.png" gives "ground3.mask.png".
    static std::string maskPath(const std::string& picture)
    {
        const std::string png = ".png";
        const bool named =
            picture.size() >= png.size() && picture.compare(picture.size() - png.size(), png.size(), png) == 0;
        return (named ? picture.substr(0, picture.size() - png.size()) : picture) + ".mask.png";
    }
    /// The table rows of the list, then per section its file, its pictures and its screens' SVGs.
    static std::vector<AssetRow> rows();

    static std::string listText();
    static std::string sectionText(const std::string& section);

    /// Writes a row made by rows() below outDir; false for another row or a failed write.
    [[nodiscard]] static bool write(const AssetRow& row, const std::string& outDir);
};

} // namespace datagen

#endif
