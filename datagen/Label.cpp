/*
 * Turns text into blended pixels through one shared font, which is loaded on the first call that
 * needs it and only read afterwards. Sizing and drawing both walk the text as code points with the
 * same rounded pen steps, so a line measured to fit also fits when drawn. Fitting tries whole
 * pixel heights from the largest down, and the centred drawing takes the height that comes out of
 * it. Without a font the measurements are 0, the drawing leaves the canvas untouched and the
 * centred variants report false.
 */
#include "datagen/Label.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace datagen
{

namespace
{

struct LoadedFont
{
    // Must outlive info: stb_truetype keeps a pointer into these bytes and copies nothing, so they
    // may not be changed or freed while the font is in use.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ready = false;
};

const LoadedFont& font()
{
    // A function-local static is initialised exactly once even when several threads arrive
    // together; the others wait for the lambda to finish. After that the font is const, so it
    // needs no lock.
    static const LoadedFont loaded = []
    {
        LoadedFont made;
        std::ifstream stream(Label::FontPath, std::ios::binary);
        made.bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        made.ready = !made.bytes.empty() && stbtt_InitFont(&made.info, made.bytes.data(), 0) != 0;
        // Leaves by move or in place, never by copy, so the heap block that info points into stays
        // the same. A copy would give bytes a new block and leave info pointing at the old one.
        return made;
    }();
    return loaded;
}

/// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<int> codepoints(const std::string& text)
{
    std::vector<int> points;
    std::size_t i = 0;
    while (i < text.size())
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length. 0 marks a byte that can't start one,
        // such as a stray continuation byte.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        int point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The length check comes before any continuation byte is read, so a sequence cut off by
        // the end of the text is never read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next >> 6) == 0x2;
            // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 41 = 233,
            // which is é.
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid)
        {
            points.push_back(lead);
            // Steps over the lead byte alone, so the bytes after a broken sequence are decoded
            // afresh and none is lost.
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

/// Horizontal ink extent of a line relative to its pen start, at a scale.
struct Ink
{
    int left = 0;
    int right = 0;
};

Ink inkOf(const LoadedFont& loaded, const std::vector<int>& points, float scale)
{
    Ink ink;
    bool any = false;
    int penX = 0;
    for (const int point : points)
    {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&loaded.info, point, &advance, &bearing);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&loaded.info, point, scale, scale, &x0, &y0, &x1, &y1);
        // A blank has an empty box: it moves the pen but doesn't widen the ink. Text made only of
        // blanks keeps 0 to 0.
        if (x1 > x0)
        {
            ink.left = any ? std::min(ink.left, penX + x0) : penX + x0;
            ink.right = any ? std::max(ink.right, penX + x1) : penX + x1;
            any = true;
        }
        // Rounded per glyph exactly as in draw; changing one without the other would make the
        // measured width differ from the drawn one.
        penX += static_cast<int>(std::lround(advance * scale));
    }
    return ink;
}

} // namespace

bool Label::available()
{
    return font().ready;
}

int Label::measure(const std::string& text, float pixelHeight)
{
    const LoadedFont& loaded = font();
    if (!loaded.ready)
        return 0;
    const Ink ink = inkOf(loaded, codepoints(text), stbtt_ScaleForPixelHeight(&loaded.info, pixelHeight));
    return ink.right - ink.left;
}

void Label::draw(Canvas& canvas, const std::string& text, int x, int y, float pixelHeight, Rgba colour)
{
    const LoadedFont& loaded = font();
    if (!loaded.ready)
        return;
    const float scale = stbtt_ScaleForPixelHeight(&loaded.info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&loaded.info, &ascent, &descent, &gap);
    // Glyph offsets are relative to the baseline, so the box's top is moved down by the scaled
    // ascent.
    const int baseline = y + static_cast<int>(std::lround(ascent * scale));
    int penX = x;
    for (const int codepoint : codepoints(text))
    {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&loaded.info, codepoint, &advance, &bearing);
        int width = 0;
        int height = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* bitmap =
            stbtt_GetCodepointBitmap(&loaded.info, scale, scale, codepoint, &width, &height, &xoff, &yoff);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                const int coverage = bitmap[row * width + column];
                if (coverage > 0)
                    canvas.blend(penX + xoff + column, baseline + yoff + row,
                                 colour.withAlpha(static_cast<std::uint8_t>(colour.a * coverage / 255)));
            }
        stbtt_FreeBitmap(bitmap, nullptr);
        penX += static_cast<int>(std::lround(advance * scale));
    }
}

float Label::fittingHeight(const std::vector<std::string>& lines, int width, int height, float maxHeight)
{
    const LoadedFont& loaded = font();
    if (!loaded.ready || lines.empty())
        return 0.f;
    // The shadow takes one more pixel each way.
    float lineHeight =
        std::floor(std::min(maxHeight, static_cast<float>(height - 1) / static_cast<float>(lines.size())));
    while (lineHeight >= MinHeight)
    {
        bool fits = true;
        for (const std::string& line : lines)
            fits = fits && measure(line, lineHeight) + 1 <= width;
        if (fits)
            return lineHeight;
        // Heights stay whole numbers, so the first one that fits is the largest. A box 33 high
        // with two lines starts at 32 / 2 = 16 and goes down from there.
        lineHeight -= 1.f;
    }
    return 0.f;
}

bool Label::drawCentred(Canvas& canvas, const std::vector<std::string>& lines, int x, int y, int width, int height,
                        Rgba colour, float maxHeight)
{
    const float lineHeight = fittingHeight(lines, width, height, maxHeight);
    // Also catches the missing font and the empty list, for which fittingHeight gives 0, so the
    // font below is ready.
    if (lineHeight < MinHeight)
        return false;
    const LoadedFont& loaded = font();
    const float scale = stbtt_ScaleForPixelHeight(&loaded.info, lineHeight);
    const int step = static_cast<int>(lineHeight);
    int top = y + (height - 1 - step * static_cast<int>(lines.size())) / 2;
    const Rgba shadow{0, 0, 0, colour.a};
    for (const std::string& line : lines)
    {
        const Ink ink = inkOf(loaded, codepoints(line), scale);
        // Centres the ink, not the pen: in a width of 41, ink from 2 to 32 gives (40 - 30) / 2 - 2
        // = 3, so the ink starts at 5 and its shadow ends at 36.
        const int left = x + (width - 1 - (ink.right - ink.left)) / 2 - ink.left;
        // The shadow goes first so that the text covers it.
        draw(canvas, line, left + 1, top + 1, lineHeight, shadow);
        draw(canvas, line, left, top, lineHeight, colour);
        top += step;
    }
    return true;
}

bool Label::drawFitted(Canvas& canvas, const std::string& text, int x, int y, int width, int height, Rgba colour,
                       float maxHeight)
{
    const std::vector<std::string> split = twoLines(text);
    const float one = fittingHeight({text}, width, height, maxHeight);
    const float two = split.size() == 2 ? fittingHeight(split, width, height, maxHeight) : 0.f;
    // A tie stays on one line. When neither fits, both are 0 and the one-line call returns false.
    if (two > one)
        return drawCentred(canvas, split, x, y, width, height, colour, maxHeight);
    return drawCentred(canvas, {text}, x, y, width, height, colour, maxHeight);
}

std::vector<std::string> Label::twoLines(const std::string& text)
{
    std::size_t best = std::string::npos;
    std::size_t bestDistance = text.size();
    // Starts at 1 so that the first half is never empty and text[i - 1] exists.
    for (std::size_t i = 1; i < text.size(); ++i)
    {
        const char c = text[i];
        const char before = text[i - 1];
        const bool blank = c == ' ' || c == '_';
        const bool letter = (before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z');
        const bool capital = c >= 'A' && c <= 'Z' && before >= 'a' && before <= 'z';
        const bool digit = c >= '0' && c <= '9' && letter;
        if (!blank && !capital && !digit)
            continue;
        // Subtracts the smaller from the larger because the type is unsigned and would wrap below
        // zero.
        const std::size_t distance = i > text.size() / 2 ? i - text.size() / 2 : text.size() / 2 - i;
        // On equal distances the earlier place wins.
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    if (best == std::string::npos)
        return {text};
    const bool blank = text[best] == ' ' || text[best] == '_';
    // A blank or "_" is dropped at the break, while a capital or digit opens the second line:
    // "ArrowBundle" breaks at 5 into "Arrow" and "Bundle".
    return {text.substr(0, best), text.substr(blank ? best + 1 : best)};
}

} // namespace datagen
