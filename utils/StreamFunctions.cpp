/*
 * Turns single values into text on a standard stream and back. The writers add no separator, so
 * the caller must put white space between values, because each reader takes one word delimited by
 * white space. Malformed input is not reported through the value: a word without digits becomes 0
 * and an unknown blend word becomes 3.
 */
#include "utils/StreamFunctions.h"

#include <cstdlib>
#include <string>

namespace ombel
{

namespace
{

/// The next word of the stream ("" at the end), converted like strtol in base 10.
long readLong(std::istream& stream)
{
    std::string word;
    stream >> word;
    return std::strtol(word.c_str(), nullptr, 10);
}

/// The words of the blend mode numbers 0 to 2; every other number is "None", which reads as 3.
const char* const BlendModeWords[] = {"Alpha", "Add", "Multiply"};
constexpr int NamedBlendModes = 3;

} // namespace

std::ostream& writeBool(std::ostream& stream, bool value)
{
    return stream << (value ? "1" : "0");
}

std::ostream& writeUInt8(std::ostream& stream, uint8_t value)
{
    // Streamed as it is, a uint8_t would come out as a character: 65 as "A".
    return stream << static_cast<unsigned>(value);
}

std::ostream& writeUInt16(std::ostream& stream, uint16_t value)
{
    return stream << static_cast<unsigned>(value);
}

std::ostream& writeInt32(std::ostream& stream, int32_t value)
{
    return stream << value;
}

std::ostream& writeNegatedFlag(std::ostream& stream, int32_t value)
{
    return writeBool(stream, value == 0);
}

std::ostream& writeBlendMode(std::ostream& stream, int mode)
{
    return stream << (mode >= 0 && mode < NamedBlendModes ? BlendModeWords[mode] : "None");
}

std::istream& readBool(std::istream& stream, bool& value)
{
    std::string word;
    stream >> word;
    value = word != "0";
    return stream;
}

std::istream& readUInt8(std::istream& stream, uint8_t& value)
{
    // The cast keeps the low eight bits, so "300" gives 44 and "-1" gives 255.
    value = static_cast<uint8_t>(readLong(stream));
    return stream;
}

std::istream& readInt16(std::istream& stream, int16_t& value)
{
    value = static_cast<int16_t>(readLong(stream));
    return stream;
}

std::istream& readInt32(std::istream& stream, int32_t& value)
{
    value = static_cast<int32_t>(readLong(stream));
    return stream;
}

std::istream& readBlendMode(std::istream& stream, int& mode)
{
    std::string word;
    stream >> word;
    mode = 0;
    // Without a match the count stops at 3, the number of "None", which therefore needs no table
    // entry.
    while (mode < NamedBlendModes && word != BlendModeWords[mode])
        ++mode;
    return stream;
}

} // namespace ombel
