#ifndef TESTS_DATAGEN_FONTCHARACTERS_H
#define TESTS_DATAGEN_FONTCHARACTERS_H

#include <cstdint>
#include <memory>
#include <string>

namespace testsupport
{

/// The character map of a font file (TrueType or OpenType, its first face), read with stb_truetype, and the ink of a
/// line of text in it.
class FontCharacters
{
public:
    /// Where a line's glyphs put ink, in pixels: x from the pen's start, y from the baseline (down positive).
    struct Ink
    {
        float left = 0.f;
        float right = 0.f;
        float top = 0.f;
        float bottom = 0.f;
    };

    /// Reads the file; loaded() is false when it cannot be read or is no font.
    explicit FontCharacters(const std::string& path);
    ~FontCharacters();

    FontCharacters(const FontCharacters&) = delete;
    FontCharacters& operator=(const FontCharacters&) = delete;

    bool loaded() const;
    /// The font maps the code point to a glyph of its own (not the missing-glyph one); false when not loaded.
    bool maps(std::uint32_t codePoint) const;
    /// The ink of text (single-byte characters, one line) at pixelSize pixels to the em, laid out as SFML lays a
    /// line: each glyph's box (whole pixels, rounded outward) at the pen, which moves by the kerning and the advance.
    /// All zero when not loaded or for empty text.
    Ink inkOf(const std::string& text, float pixelSize) const;

private:
    struct Face;
    std::unique_ptr<Face> m_face;
};

} // namespace testsupport

#endif
