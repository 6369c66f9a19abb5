#ifndef DATAGEN_LABEL_H
#define DATAGEN_LABEL_H

#include "datagen/Canvas.h"

#include <string>
#include <vector>

namespace datagen
{

/// Text drawn with DejaVu Sans Bold (fonts-dejavu-core) through stb_truetype. The font is read once, on first use;
/// drawing is safe from several threads.
class Label
{
public:
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// False when the font file could not be read (labels then draw nothing).
    static bool available();
    /// Width in pixels of text at that pixel height.
    static int measure(const std::string& text, float pixelHeight);
    /// Draws text with its top-left at (x, y).
    static void draw(Canvas& canvas, const std::string& text, int x, int y, float pixelHeight, Rgba colour);
    /// Draws the lines centred in the box (x, y, width, height), as large as fits (at most maxHeight a line);
    /// nothing when a line would be under 6 pixels high.
    static void drawCentred(Canvas& canvas, const std::vector<std::string>& lines, int x, int y, int width, int height,
                            Rgba colour, float maxHeight = 48.f);
};

} // namespace datagen

#endif
