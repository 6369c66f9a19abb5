#ifndef DATAGEN_LABEL_H
#define DATAGEN_LABEL_H

#include "datagen/Canvas.h"

#include <string>
#include <vector>

namespace datagen
{

/// UTF-8 text drawn with DejaVu Sans Bold (fonts-dejavu-core) through stb_truetype, white on a 1-pixel black shadow
/// where centred. The font is read once, on first use; drawing is safe from several threads.
class Label
{
public:
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Type smaller than this is not drawn: it could not be read.
    static constexpr float MinHeight = 8.f;

    /// False when the font file could not be read (labels then draw nothing).
    static bool available();
    /// Width in pixels of the text's ink, from its first glyph's left edge to its last one's right, at that pixel
    /// height (a line is pixelHeight tall).
    static int measure(const std::string& text, float pixelHeight);
    /// Draws text in a line box whose top-left is (x, y).
    static void draw(Canvas& canvas, const std::string& text, int x, int y, float pixelHeight, Rgba colour);
    /// Draws the lines, with their shadow, centred in the box (x, y, width, height), as large as fits (at most
    /// maxHeight a line); false, drawing nothing, when a line would be under MinHeight.
    static bool drawCentred(Canvas& canvas, const std::vector<std::string>& lines, int x, int y, int width, int height,
                            Rgba colour, float maxHeight = 48.f);
    /// Draws text centred in the box: on one line, or on the two lines of twoLines when that gives larger type;
    /// false when neither fits at MinHeight.
    static bool drawFitted(Canvas& canvas, const std::string& text, int x, int y, int width, int height, Rgba colour,
                           float maxHeight = 48.f);
    /// The text broken in two at the blank, "_", lower-to-capital or letter-to-digit change nearest its middle; one
    /// line when there is no such place.
    static std::vector<std::string> twoLines(const std::string& text);
    /// The line height at which all lines fit the box (the shadow included), at most maxHeight; 0 when none.
    static float fittingHeight(const std::vector<std::string>& lines, int width, int height, float maxHeight);
};

} // namespace datagen

#endif
