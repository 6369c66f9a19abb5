/*
 * Reads script text made of header lines and brace blocks into Scriptable objects, and writes such
 * text back indented. There are two ways to read a block, both taking their lines from the
 * ScriptLoader. readBlockItems looks one line ahead to tell an attribute from a block and puts
 * that line back through a StreamMark. readBlockLines goes forward only and hands each line on one
 * step late, once the next read has shown whether it opened a child.
 */
#include "utils/TextBlock.h"

#include "utils/ScriptLoader.h"
#include "utils/Scriptable.h"
#include "utils/StreamMark.h"
#include "utils/StringFunctions.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace tools
{

std::string getLine(std::istream& stream, std::string& line, bool keepComments)
{
    std::getline(stream, line);
    if (!keepComments)
    {
        // The cut ignores context, so a value such as "a//b" is shortened to "a".
        const std::string::size_type comment = line.find("//");
        if (comment != std::string::npos)
            line.erase(comment);
    }
    return line;
}

bool saveIndented(const std::string& text, const std::string& path)
{
    std::istringstream input(text);
    std::ostringstream output;
    int depth = 0;
    std::string line;
    while (hasMoreLines(input))
    {
        getLine(input, line, true);
        trim(line);
        // A closing brace lowers the depth before its line is written and an opening one raises it
        // afterwards, so the lines "A", "{", "b", "}" get 0, 0, 1 and 0 tabs.
        if (startsWith(line, "}"))
            --depth;
        output << std::string(std::max(depth, 0), '\t') << line << '\n';
        if (startsWith(line, "{"))
            ++depth;
    }

    std::ofstream file(path, std::ios_base::out | std::ios_base::trunc);
    if (!file)
        return false;
    file << output.str();
    return static_cast<bool>(file);
}

void readBlockItems(std::istream& stream, Scriptable& object)
{
    while (readAttributeOrChild(stream, object))
    {
    }
    std::string closing;
    getLine(stream, closing);
}

bool readAttributeOrChild(std::istream& stream, Scriptable& object)
{
    ScriptLoader& loader = *ScriptLoader::getInstance();
    std::unique_ptr<Scriptable> child;

    // Blank and comment-only lines carry nothing.
    std::optional<StreamMark> beforeFirst;
    std::string first;
    do
    {
        // A StreamMark holds a reference and cannot be assigned, so each pass builds a new one in
        // place.
        beforeFirst.emplace(stream);
        first = loader.readObject(stream, child, std::string());
        trim(first);
    } while (first.empty() && hasMoreLines(stream));
    if (first.empty() || startsWith(first, "}"))
    {
        beforeFirst->restore();
        return false;
    }

    // Taken between the two reads, so that a second line that opens no block can go back.
    const StreamMark beforeSecond(stream);
    bool consumed = false;
    const std::string second = loader.readObject(stream, child, first, &consumed);
    if (child)
    {
        // Fetched before the call, since the move into addChild could otherwise empty child first.
        const std::string className = child->getClassName();
        object.addChild(className, std::move(child));
        return true;
    }
    if (consumed)
        return true;

    std::string key, value;
    splitFirstWord(first, key, value);
    if (startsWith(second, "{"))
    {
        // A nested block of a class nobody registered: keep it whole for writing back.
        object.keepUnknownBlock(stream, key, value);
        return true;
    }
    object.setAttribute(key, value);
    // The line after an attribute is the next item and becomes the first line of the next call.
    beforeSecond.restore();
    return true;
}

void feedBlockLine(Scriptable& object, const std::string& line, std::unique_ptr<Scriptable> child)
{
    if (line.empty() || startsWith(line, "{") || startsWith(line, "}"))
        return;
    if (child)
    {
        const std::string childName = child->getClassName();
        object.addChild(childName, std::move(child));
        return;
    }
    std::string key, value;
    splitFirstWord(line, key, value);
    object.setAttribute(key, value);
}

void readBlockLines(std::istream& stream, Scriptable& object,
                    const std::function<bool(const std::string& line, bool atEnd)>& ends)
{
    ScriptLoader& loader = *ScriptLoader::getInstance();
    std::string previous;
    for (;;)
    {
        const bool atEnd = !hasMoreLines(stream);
        std::unique_ptr<Scriptable> child;
        std::string line;
        if (!atEnd)
            line = loader.readObject(stream, child, previous);

        // Feeding before the test for the end gets the last line through too. When ends returns
        // true, the line just read has not been fed.
        feedBlockLine(object, previous, std::move(child));

        if (ends(line, atEnd))
            return;
        previous = line;
    }
}

long braceBalance(const std::string& line)
{
    return static_cast<long>(std::count(line.begin(), line.end(), '{')) -
           static_cast<long>(std::count(line.begin(), line.end(), '}'));
}

bool hasMoreLines(std::istream& stream)
{
    // Peeking at the end sets the end-of-input state, which StreamMark::restore clears again.
    return stream.good() && stream.peek() != std::istream::traits_type::eof();
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace tools
