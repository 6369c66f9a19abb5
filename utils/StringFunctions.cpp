/*
 * Trims and splits strings; the trim functions change their argument in place, the splitting ones
 * work on copies.
 */
#include "utils/StringFunctions.h"

namespace tools
{

namespace
{
const char* const whiteSpace = " \t\n\v\f\r";
}

std::string& trimLeft(std::string& text)
{
    // In a text of white space alone nothing is found, and erasing up to npos empties it.
    text.erase(0, text.find_first_not_of(whiteSpace));
    return text;
}

std::string& trimRight(std::string& text)
{
    const std::string::size_type last = text.find_last_not_of(whiteSpace);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::string& trim(std::string& text)
{
    return trimLeft(trimRight(text));
}

bool splitFirstWord(const std::string& text, std::string& word, std::string& rest)
{
    std::string trimmed = text;
    trim(trimmed);
    // Only a blank separates here, so words joined by a tab stay one word.
    const std::string::size_type blank = trimmed.find(' ');
    word = trimmed.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : trimmed.substr(blank + 1);
    trim(rest);
    return blank != std::string::npos;
}

std::vector<std::string> split(std::string delimiter, std::string text)
{
    std::vector<std::string> pieces;
    if (delimiter.empty())
    {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    std::string::size_type begin = 0;
    while (begin <= text.size())
    {
        // With "," the text "a,,b" gives "a", skips the empty range at 2, gives "b", and ends as
        // begin becomes 5, past the size 4.
        std::string::size_type end = text.find(delimiter, begin);
        if (end == std::string::npos)
            end = text.size();
        if (end > begin)
            pieces.push_back(text.substr(begin, end - begin));
        begin = end + delimiter.size();
    }
    return pieces;
}

} // namespace tools
