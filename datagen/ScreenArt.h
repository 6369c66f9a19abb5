#ifndef DATAGEN_SCREENART_H
#define DATAGEN_SCREENART_H

#include "datagen/AssetRow.h"
#include "datagen/Canvas.h"

#include <string>

namespace datagen
{

/// The pictures of the menus, the screens around them and the head-up display, each showing what the player reads
/// there: buttons their action, the title the game's name, the controls screen the controls, icons their own shape.
class ScreenArt
{
public:
    static constexpr const char* GameName = "KEOLI";

    /// Draws the picture of such a row into canvas (the row's size) on the row's key colour; false, drawing
    /// nothing, for any other row.
    static bool draw(const AssetRow& row, Rgba key, Canvas& canvas);
    /// Draws frame index of such an animation row (the boss's gauge fills) into canvas on the row's key colour;
    /// false, drawing nothing, for any other row.
    static bool drawFrame(const AssetRow& row, int index, Rgba key, Canvas& canvas);
    /// What a menu button of that file name says; empty for another file.
    static std::string buttonText(const std::string& fileName);
    /// A vertical gradient of the whole canvas from the key at 0.6 at the top to 0.25 at the bottom: the backdrop
    /// of full-view pictures.
    static void backdrop(Canvas& canvas, Rgba key);
};

} // namespace datagen

#endif
