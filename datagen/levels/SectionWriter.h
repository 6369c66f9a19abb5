#ifndef DATAGEN_LEVELS_SECTIONWRITER_H
#define DATAGEN_LEVELS_SECTIONWRITER_H

#include "datagen/levels/ScreenCutter.h"

#include <string>
#include <utility>
#include <vector>

namespace datagen
{

/// A level-section file built key by key: "name" first, each key once, one "key=value;" a line without blanks.
/// The game finds a key at its first occurrence anywhere in the text, so a value holding "=", ";" or a key of
/// the file is refused, and so is a key that would be found before its own entry.
class SectionWriter
{
public:
    explicit SectionWriter(const std::string& name);

    void add(const std::string& key, const std::string& value);
    void add(const std::string& key, int value);

    /// The file's text; false (text untouched) when a key repeats or a value or key would be misread.
    [[nodiscard]] bool text(std::string& out) const;

    /// A screen's SVG: the root sized 1280 x 720 px, one rect or polygon per piece with its id, points "x,y x,y".
    static std::string svgText(const std::vector<CutPiece>& pieces);
    /// A coordinate in at most two decimals, without trailing zeros.
    static std::string number(float value);

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

} // namespace datagen

#endif
