/*
 * Converts between stream text and the values of the action classes, so that their print and read
 * methods share one format.
 */
#include "scripting/ActionText.h"

#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

namespace ombel
{
namespace actiontext
{

namespace
{

// Takes a whole word before converting it. Extracting a number directly would set the stream's
// fail state on a word like "abc" and end the caller's read loop.
template <typename T>
void readWordAsNumber(std::istream& stream, T& value)
{
    std::string word;
    if (stream >> word)
        tools::fromString(value, word, std::dec);
}

} // namespace

void readNumber(std::istream& stream, float& value)
{
    readWordAsNumber(stream, value);
}

void readNumber(std::istream& stream, int& value)
{
    readWordAsNumber(stream, value);
}

bool readOneFlag(std::istream& stream)
{
    std::string word;
    return stream >> word && word == "1";
}

// Uses up the whole line, so a closing "}" must stand on a later one.
std::string readQuoted(std::istream& stream)
{
    std::string line;
    tools::getLine(stream, line);
    tools::trim(line);
    const std::size_t first = line.find('"');
    if (first == std::string::npos)
        return line;
    const std::size_t last = line.rfind('"');
    if (last == first)
        return line.substr(first + 1);
    // For "ab" with its quotes, first is 0 and last is 3, so two characters from index 1 are kept.
    // Inner quotes survive because only the outermost pair is cut.
    return line.substr(first + 1, last - first - 1);
}

void writeEntityName(std::ostream& stream, const std::string& name)
{
    if (!name.empty())
        stream << "\tentityName " << name << "\n";
}

void writeBasis(std::ostream& stream, int basis)
{
    // The numbers match ActionEntitySeek::Local (1) and World (0).
    stream << (basis == 1 ? "LOCAL" : "WORLD");
}

void readBasis(std::istream& stream, int& basis)
{
    std::string word;
    if (!(stream >> word))
        return;
    if (word == "LOCAL")
        basis = 1;
    else if (word == "WORLD")
        basis = 0;
}

void writeQuoted(std::ostream& stream, const char* key, const std::string& value)
{
    stream << '\t' << key << " \"" << value << "\"\n";
}

} // namespace actiontext
} // namespace ombel
