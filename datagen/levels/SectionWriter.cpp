/*
 * Collects key and value pairs in order and turns them into a section file's text, and separately
 * writes a screen's cut pieces as SVG. Adding checks nothing; text judges the whole set at once,
 * because whether a value is acceptable depends on keys that may be added after it.
 */
#include "datagen/levels/SectionWriter.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace datagen
{

SectionWriter::SectionWriter(const std::string& name)
{
    add("name", name);
}

void SectionWriter::add(const std::string& key, const std::string& value)
{
    m_entries.emplace_back(key, value);
}

void SectionWriter::add(const std::string& key, int value)
{
    add(key, std::to_string(value));
}

bool SectionWriter::text(std::string& out) const
{
    std::set<std::string> keys;
    for (const auto& entry : m_entries)
    {
        const std::string& key = entry.first;
        if (key.empty() || !keys.insert(key).second || key.find_first_of("=; \t\r\n") != std::string::npos)
            return false;
        if (entry.second.find_first_of("=;") != std::string::npos)
            return false;
    }
    // Needs the complete key set, hence a second loop. With a key "zone" in the file, a value
    // "zone1" is refused wherever it stands.
    for (const auto& entry : m_entries)
        for (const std::string& key : keys)
            if (entry.second.find(key) != std::string::npos)
                return false;
    std::string made;
    std::vector<std::size_t> starts;
    for (const auto& entry : m_entries)
    {
        // Remembers where each entry begins for the check below. If "bigmap" comes before "map",
        // searching for "map=" hits inside "bigmap=" first and the text is refused; the opposite
        // order passes.
        starts.push_back(made.size());
        made += entry.first + "=" + entry.second + ";\n";
    }
    // Each key must be found at its own entry, not inside an earlier one.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (made.find(m_entries[i].first + "=") != starts[i])
            return false;
    out = made;
    return true;
}

std::string SectionWriter::number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string made(text);
    // Stops at the decimal point at the latest, so zeros of the whole part survive: "100.00"
    // becomes "100." and then "100", while "12.50" becomes "12.5".
    while (made.back() == '0')
        made.pop_back();
    if (made.back() == '.')
        made.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    return made == "-0" ? "0" : made;
}

std::string SectionWriter::svgText(const std::vector<CutPiece>& pieces)
{
    std::ostringstream text;
    // The fixed size repeats LevelLayout's screen size and must change with it, since the pieces'
    // coordinates are relative to such a screen.
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280px\" height=\"720px\">\n";
    for (const CutPiece& piece : pieces)
    {
        if (piece.isRect)
        {
            text << "    <rect x=\"" << number(piece.x) << "\" y=\"" << number(piece.y) << "\" width=\""
                 << number(piece.width) << "\" height=\"" << number(piece.height) << "\" id=\"" << piece.id
                 << "\" />\n";
            continue;
        }
        text << "    <polygon points=\"";
        for (std::size_t i = 0; i < piece.points.size(); ++i)
            text << (i == 0 ? "" : " ") << number(piece.points[i].x) << "," << number(piece.points[i].y);
        text << "\" id=\"" << piece.id << "\" />\n";
    }
    text << "</svg>\n";
    return text.str();
}

} // namespace datagen
