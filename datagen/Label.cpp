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
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ready = false;
};

const LoadedFont& font()
{
    static const LoadedFont loaded = []
    {
        LoadedFont made;
        std::ifstream stream(Label::FontPath, std::ios::binary);
        made.bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        made.ready = !made.bytes.empty() && stbtt_InitFont(&made.info, made.bytes.data(), 0) != 0;
        return made;
    }();
    return loaded;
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
    const float scale = stbtt_ScaleForPixelHeight(&loaded.info, pixelHeight);
    int width = 0;
    for (const char c : text)
    {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&loaded.info, static_cast<unsigned char>(c), &advance, &bearing);
        width += static_cast<int>(std::lround(advance * scale));
    }
    return width;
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
    const int baseline = y + static_cast<int>(std::lround(ascent * scale));
    int penX = x;
    for (const char c : text)
    {
        const int codepoint = static_cast<unsigned char>(c);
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

void Label::drawCentred(Canvas& canvas, const std::vector<std::string>& lines, int x, int y, int width, int height,
                        Rgba colour, float maxHeight)
{
    if (lines.empty())
        return;
    float lineHeight = std::min(maxHeight, static_cast<float>(height) / static_cast<float>(lines.size()));
    for (const std::string& line : lines)
    {
        const int measured = measure(line, lineHeight);
        if (measured > width && measured > 0)
            lineHeight = std::floor(lineHeight * static_cast<float>(width) / static_cast<float>(measured));
    }
    if (lineHeight < 6.f)
        return;
    const int total = static_cast<int>(lineHeight * lines.size());
    int top = y + (height - total) / 2;
    const Rgba shadow{0, 0, 0, colour.a};
    for (const std::string& line : lines)
    {
        const int left = x + (width - measure(line, lineHeight)) / 2;
        draw(canvas, line, left + 1, top + 1, lineHeight, shadow);
        draw(canvas, line, left, top, lineHeight, colour);
        top += static_cast<int>(lineHeight);
    }
}

} // namespace datagen
