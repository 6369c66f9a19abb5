#ifndef DATAGEN_LEVELPRODUCER_H
#define DATAGEN_LEVELPRODUCER_H

#include "datagen/AssetRow.h"

#include <string>
#include <vector>

namespace datagen
{

/// The level list and one stand-in section for each of the nine section names the loading screen switches to:
/// a labelled 1280 x 720 backdrop at depth 100 and one screen whose SVG holds a ground rectangle (collider group 3).
class LevelProducer
{
public:
    static constexpr int GroundTop = 600;

    /// The section names, in list order.
    static const std::vector<std::string>& sectionNames();
    static std::string listPath();
    static std::string sectionPath(const std::string& section);
    static std::string backdropPath(const std::string& section);
    static std::string svgPath(const std::string& section);
    /// The table rows of the list, the sections, their backdrops and SVGs.
    static std::vector<AssetRow> rows();

    static std::string listText();
    static std::string sectionText(const std::string& section);

    /// Writes a row made by rows() below outDir; false for another row or a failed write.
    [[nodiscard]] static bool write(const AssetRow& row, const std::string& outDir);
};

} // namespace datagen

#endif
