#include "support/FontCharacters.h"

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
    const int offset = stbtt_GetFontOffsetForIndex(m_face->bytes.data(), 0);
    m_face->ready = offset >= 0 && stbtt_InitFont(&m_face->info, m_face->bytes.data(), offset) != 0;
}

FontCharacters::~FontCharacters() = default;

bool FontCharacters::loaded() const
{
    return m_face->ready;
}

bool FontCharacters::maps(std::uint32_t codePoint) const
{
    return m_face->ready && stbtt_FindGlyphIndex(&m_face->info, static_cast<int>(codePoint)) != 0;
}

} // namespace testsupport
