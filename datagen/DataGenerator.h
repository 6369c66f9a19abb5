#ifndef DATAGEN_DATAGENERATOR_H
#define DATAGEN_DATAGENERATOR_H

#include "datagen/AssetTable.h"

#include <string>

namespace datagen
{

/// Makes the whole tree below an output folder:
///   DIR/Data/...            every row of the table (the game's "../../../Data/")
///   DIR/run/game/cwd/       the game's working directory: ombel.cfg (written only when absent), resources.cfg
///   DIR/manifest.tsv        the table with key colours
///   DIR/datagen.stamp       written last, removed first: present only over a complete tree
class DataGenerator
{
public:
    static constexpr const char* StampName = "datagen.stamp";
    static constexpr const char* ManifestName = "manifest.tsv";
    /// The face copied as the game's text font (fonts-yanone-kaffeesatz): a condensed one, so that a dialogue line
    /// of a twelfth of its box's width in characters fits the box at the game's sizes.
    static constexpr const char* GameFontPath =
        "/usr/share/fonts/opentype/yanone-kaffeesatz/YanoneKaffeesatz-SemiBold.otf";

    static std::string workingDirectory(const std::string& outDir) { return outDir + "/run/game/cwd"; }

    /// Generates every row of table with jobs threads; false (and no stamp) when a file could not be made.
    [[nodiscard]] static bool run(const AssetTable& table, const std::string& outDir, int jobs);
    /// Writes one row's files below outDir.
    [[nodiscard]] static bool writeRow(const AssetRow& row, const std::string& outDir);
};

} // namespace datagen

#endif
