#ifndef DATAGEN_ANIMATIONOUT_H
#define DATAGEN_ANIMATIONOUT_H

#include "datagen/AssetRow.h"

#include <string>

namespace datagen
{

/// Writes an animation row under an output folder: the animation text file (or a folder's "infoAnim") with one
/// PNG a frame beside it, or an animation atlas with its one page. Frame and page file names are the animation's
/// name with the frame number ("Rideau_03.png", "effect_fireball_page.png"), unique in the tree as the names are.
class AnimationOut
{
public:
    /// The file name of frame index of the row.
    static std::string frameName(const AssetRow& row, int index);
    /// The page file name of an atlas row.
    static std::string pageName(const AssetRow& row);
    /// The text of an animation file: "Animation <name>" alone on line 1, a frame line (file, transparency r g b,
    /// pause) a frame, LF line ends.
    static std::string animationText(const AssetRow& row);
    /// The text of an atlas: an empty first line, the page line, then a region a frame.
    static std::string atlasText(const AssetRow& row);

    /// Writes the row's files below outDir (which stands for "../../../"); false when a file could not be written.
    [[nodiscard]] static bool write(const AssetRow& row, const std::string& outDir);
};

} // namespace datagen

#endif
