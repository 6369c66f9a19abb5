#ifndef TESTS_DATAGEN_FONTCHARACTERS_H
#define TESTS_DATAGEN_FONTCHARACTERS_H

#include <cstdint>
#include <memory>
#include <string>

namespace testsupport
{

/// The character map of a font file (TrueType or OpenType, its first face), read with stb_truetype.
class FontCharacters
{
public:
    /// Reads the file; loaded() is false when it cannot be read or is no font.
    explicit FontCharacters(const std::string& path);
    ~FontCharacters();

    FontCharacters(const FontCharacters&) = delete;
    FontCharacters& operator=(const FontCharacters&) = delete;

    bool loaded() const;
    /// The font maps the code point to a glyph of its own (not the missing-glyph one); false when not loaded.
    bool maps(std::uint32_t codePoint) const;

private:
    struct Face;
    std::unique_ptr<Face> m_face;
};

} // namespace testsupport

#endif
