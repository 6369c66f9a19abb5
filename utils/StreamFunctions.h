#ifndef OMBEL_STREAMFUNCTIONS_H
#define OMBEL_STREAMFUNCTIONS_H

#include <cstdint>
#include <istream>
#include <ostream>

namespace ombel
{

/// Writes "1" for true, "0" for false.
std::ostream& writeBool(std::ostream& stream, bool value);
/// Writes the value as a decimal number.
std::ostream& writeUInt8(std::ostream& stream, uint8_t value);
std::ostream& writeUInt16(std::ostream& stream, uint16_t value);
std::ostream& writeInt32(std::ostream& stream, int32_t value);
/// Writes "1" when value is 0, "0" otherwise.
std::ostream& writeNegatedFlag(std::ostream& stream, int32_t value);
/// Writes the word of a blend mode number: 0 "Alpha", 1 "Add", 2 "Multiply", any other "None".
std::ostream& writeBlendMode(std::ostream& stream, int mode);

/// Reads a word; false only for the word "0", true for any other word, an empty one included.
std::istream& readBool(std::istream& stream, bool& value);
/// Reads a word, converts it like strtol in base 10 (0 when no digits) and keeps the low bits.
std::istream& readUInt8(std::istream& stream, uint8_t& value);
std::istream& readInt16(std::istream& stream, int16_t& value);
std::istream& readInt32(std::istream& stream, int32_t& value);
/// Reads a word: "Alpha" 0, "Add" 1, "Multiply" 2, anything else 3 (case-sensitive).
std::istream& readBlendMode(std::istream& stream, int& mode);

} // namespace ombel

#endif
