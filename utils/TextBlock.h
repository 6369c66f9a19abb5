#ifndef TOOLS_TEXTBLOCK_H
#define TOOLS_TEXTBLOCK_H

#include <functional>
#include <istream>
#include <memory>
#include <string>

namespace tools
{

class Scriptable;

/// Reads one line (the line feed is consumed, not stored) into line, cut at its first "//" unless
/// keepComments is set; returns a copy. At the end of input the line is empty.
std::string getLine(std::istream& stream, std::string& line, bool keepComments = false);

/// Re-indents a script text with one tab per open block and writes it to path, truncating the file.
/// Returns false when the file could not be written.
[[nodiscard]] bool saveIndented(const std::string& text, const std::string& path);

/// Reads one item of a block for object: a nested block goes to its addChild, a "key value" line to its
/// setAttribute, and a nested block of unknown class is kept with keepUnknownBlock. Blank lines are skipped.
/// At a "}" line or at the end of input the stream is put back before that line and false is returned.
[[nodiscard]] bool readAttributeOrChild(std::istream& stream, Scriptable& object);

/// Reads every item of a block with readAttributeOrChild, then its closing "}" line.
void readBlockItems(std::istream& stream, Scriptable& object);

/// Feeds one line of a block read one step behind: the child block the line opened goes to the object's
/// addChild, any other "key value" line to its setAttribute; empty lines and brace lines are passed over.
void feedBlockLine(Scriptable& object, const std::string& line, std::unique_ptr<Scriptable> child);

/// Reads a block's lines one step behind, so that a header is known to open a child block: the script loader reads
/// each child block, and every line goes to object through feedBlockLine. After each line, ends(line, atEnd) says
/// whether the block is over; line is trimmed (empty after a child block), atEnd tells the stream had no more lines.
void readBlockLines(std::istream& stream, Scriptable& object,
                    const std::function<bool(const std::string& line, bool atEnd)>& ends);

/// Number of "{" minus number of "}" in line.
long braceBalance(const std::string& line);

/// True when the stream is readable and not at its end.
bool hasMoreLines(std::istream& stream);

/// True when text begins with prefix.
bool startsWith(const std::string& text, const std::string& prefix);

} // namespace tools

#endif
