/*
 * Reads a whole file into a string and looks values up in it by plain text search. Each lookup
 * goes through findValue; getIntValue builds on getValue, and getCountValue on getIntValue.
 * Failure shows only in the returned value, so a caller that must tell a missing key from a real 0
 * asks hasValue.
 */
#include "game/common/KeyValueText.h"

#include "utils/Logger.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

std::string readFileToString(const std::string& path)
{
    std::error_code error;
    // A directory can open as a stream on some platforms, so it is turned away first.
    if (std::filesystem::is_directory(path, error))
        return std::string();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::string();
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::string();
    return text;
}

namespace
{

/// Where key's value starts in text and where its ";" is; false when text gives key no value.
bool findValue(const std::string& text, const std::string& key, std::size_t& start, std::size_t& end)
{
    const std::string marker = key + "=";
    const std::size_t found = text.find(marker);
    if (found == std::string::npos)
        return false;
    // For key "w" in "w=12;h=7;" start becomes 2 and end 4, which getValue cuts out as "12".
    start = found + marker.size();
    end = text.find(';', start);
    return end != std::string::npos;
}

} // namespace

bool hasValue(const std::string& text, const std::string& key)
{
    std::size_t start = 0;
    std::size_t end = 0;
    return findValue(text, key, start, end);
}

std::string getValue(const std::string& text, const std::string& key)
{
    std::size_t start = 0;
    std::size_t end = 0;
    if (!findValue(text, key, start, end))
        return "NULL";
    return text.substr(start, end - start);
}

int getIntValue(const std::string& text, const std::string& key)
{
    const std::string value = getValue(text, key);
    // The "NULL" of a missing key has no digits and gives 0; strtoll saturates on overflow, so
    // huge numbers still reach the clamps below.
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

int getCountValue(const std::string& text, const std::string& key)
{
    const int count = getIntValue(text, key);
    if (count > MaxListCount)
    {
        tools::Logger::print(stdout, "Count %s=%d refused: more than %d entries\n", key.c_str(), count, MaxListCount);
        return 0;
    }
    return count < 0 ? 0 : count;
}

std::string intToString(int value)
{
    return std::to_string(value);
}
