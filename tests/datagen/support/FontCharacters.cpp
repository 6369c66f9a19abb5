/*
 * Loads a font file into memory and answers questions about it through stb_truetype. The
 * constructor does all the reading and records whether it worked; the queries test that flag
 * first, so an object made from a bad file can still be asked and gives false or zero ink.
 */
#include "support/FontCharacters.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace testsupport
{

struct FontCharacters::Face
{
    // stb_truetype keeps a pointer into this buffer instead of copying it, so the bytes must stay
    // unchanged and live as long as info.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ready = false;
};

FontCharacters::FontCharacters(const std::string& path) : m_face(std::make_unique<Face>())
{
    std::ifstream stream(path, std::ios::binary);
    m_face->bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (m_face->bytes.empty())
        return;
    // The offset is negative when the data is no font, and must be tested before it is handed to
    // stbtt_InitFont.
    const int offset = stbtt_GetFontOffsetForIndex(m_face->bytes.data(), 0);
    m_face->ready = offset >= 0 && stbtt_InitFont(&m_face->info, m_face->bytes.data(), offset) != 0;
}

// Defined here because unique_ptr needs the complete Face to delete it, and the header only
// declares it.
FontCharacters::~FontCharacters() = default;

bool FontCharacters::loaded() const
{
    return m_face->ready;
}

bool FontCharacters::maps(std::uint32_t codePoint) const
{
    // Glyph index 0 is the font's missing-glyph entry.
    return m_face->ready && stbtt_FindGlyphIndex(&m_face->info, static_cast<int>(codePoint)) != 0;
}

FontCharacters::Ink FontCharacters::inkOf(const std::string& text, float pixelSize) const
{
    Ink ink;
    if (!m_face->ready || text.empty())
        return ink;
    const float scale = stbtt_ScaleForMappingEmToPixels(&m_face->info, pixelSize);
    float pen = 0.f;
    int previous = 0;
    bool first = true;
    for (const char character : text)
    {
        // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes code point 233,
        // not a negative number.
        const int codePoint = static_cast<unsigned char>(character);
        // Kerning belongs to a pair, so it moves the pen before the second glyph's box is placed.
        if (!first)
            pen += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&m_face->info, previous, codePoint));
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&m_face->info, codePoint, scale, scale, &x0, &y0, &x1, &y1);
        const Ink glyph{pen + static_cast<float>(x0), pen + static_cast<float>(x1), static_cast<float>(y0),
                        static_cast<float>(y1)};
        // The first glyph replaces the zero box instead of being merged with it; otherwise a left
        // edge above 0 or a bottom above the baseline would be lost.
        ink = first ? glyph
                    : Ink{std::min(ink.left, glyph.left), std::max(ink.right, glyph.right),
                          std::min(ink.top, glyph.top), std::max(ink.bottom, glyph.bottom)};
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&m_face->info, codePoint, &advance, &bearing);
        pen += scale * static_cast<float>(advance);
        previous = codePoint;
        first = false;
    }
    return ink;
}

} // namespace testsupport
