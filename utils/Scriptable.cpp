/*
 * Gives script objects their default text output and keeps content that no class understood, so it
 * can be written back. Unmatched attributes go into a map and print in key order, while unknown
 * child blocks are stored as raw lines in reading order. The print methods don't call one another,
 * so the caller sets the output order.
 */
#include "utils/Scriptable.h"

#include "utils/TextBlock.h"

#include <algorithm>

namespace tools
{

void Scriptable::printHeader(std::ostream& stream) const
{
    stream << m_className << "\n{\n";
}

void Scriptable::printFooter(std::ostream& stream) const
{
    stream << "}\n";
}

void Scriptable::print(std::ostream&) const {}

void Scriptable::read(std::istream&) {}

void Scriptable::addChild(const std::string&, std::unique_ptr<Scriptable>) {}

void Scriptable::setAttribute(const std::string& key, const std::string& value)
{
    // A repeated objectName overwrites the last, but emplace keeps the first value of a repeated
    // unknown key.
    if (key == "objectName")
        m_objectName = value;
    else if (key != m_className && key != "{" && key != "}")
        m_unknownAttributes.emplace(key, value);
}

void Scriptable::printUnknownAttributes(std::ostream& stream, int depth) const
{
    if (m_unknownAttributes.empty())
        return;
    // Clamped because a negative depth would convert to a huge string length.
    const std::string indent(std::max(depth, 0), '\t');
    for (const auto& [key, value] : m_unknownAttributes)
        stream << indent << key << ' ' << value << '\n';
    stream << indent << '\n';
}

std::size_t Scriptable::printUnknownBlocks(std::ostream& stream) const
{
    for (const std::string& line : m_unknownBlockLines)
        stream << line << '\n';
    return m_unknownBlockLines.size();
}

void Scriptable::keepUnknownBlock(std::istream& stream, const std::string& word, const std::string& name)
{
    std::string line;
    getLine(stream, line, false);

    // The block is re-indented one level less than its first body line.
    const std::string::size_type lastTab = line.rfind('\t');
    const std::string indent =
        (lastTab == std::string::npos || lastTab == 0) ? std::string() : line.substr(0, lastTab - 1);

    m_unknownBlockLines.push_back(indent + word + (name.empty() ? std::string() : " " + name));
    m_unknownBlockLines.push_back(indent + "{");
    m_unknownBlockLines.push_back(line);

    // Starts at 1 for the "{" the caller already consumed; a first line of "}" gives 0 and skips
    // the loop.
    long depth = 1 + braceBalance(line);
    while (depth > 0 && hasMoreLines(stream))
    {
        getLine(stream, line, false);
        m_unknownBlockLines.push_back(line);
        depth += braceBalance(line);
    }
    // This separator line also counts in printUnknownBlocks' result.
    m_unknownBlockLines.push_back(indent);
}

} // namespace tools
