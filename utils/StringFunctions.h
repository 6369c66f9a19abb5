#ifndef TOOLS_STRINGFUNCTIONS_H
#define TOOLS_STRINGFUNCTIONS_H

#include <ios>
#include <sstream>
#include <string>
#include <vector>

namespace tools
{

/// Removes leading white space (blank, tab, line feed, vertical tab, form feed, carriage return); returns the string.
std::string& trimLeft(std::string& text);

/// Removes trailing white space; returns the string.
std::string& trimRight(std::string& text);

/// Removes white space from both ends; returns the string.
std::string& trim(std::string& text);

/// Trims text and splits it at its first blank into word and rest, both trimmed; returns false when there is no blank
/// (rest is then empty).
bool splitFirstWord(const std::string& text, std::string& word, std::string& rest);

/// The pieces of text between occurrences of delimiter, in order, without empty pieces.
std::vector<std::string> split(std::string delimiter, std::string text);

/// Parses one T from the start of text after applying manipulator (leading blanks skipped, trailing text ignored).
/// Returns false when nothing could be parsed, and then leaves target as it was.
template <typename T>
bool fromString(T& target, const std::string& text, std::ios_base& (*manipulator)(std::ios_base&))
{
    std::istringstream stream(text);
    T value{};
    stream >> manipulator >> value;
    if (stream.fail())
        return false;
    target = value;
    return true;
}

} // namespace tools

#endif
