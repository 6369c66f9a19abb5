/*
 * Checks the ombel stream helpers that write values as decimal words and read them back one word
 * at a time. Writers and readers return the stream, so the tests chain them and put the blanks
 * between words themselves. The tables pin down how lenient reading is: text that is no number
 * gives 0, and a value too wide for its target keeps its low bits.
 */
#include "utils/StreamFunctions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

TEST(StreamWriters, WriteDecimalWords)
{
    std::ostringstream out;
    out << std::boolalpha; // flags must not change the words
    ombel::writeBool(out, true) << ' ';
    ombel::writeBool(out, false) << ' ';
    ombel::writeUInt8(out, 65) << ' ';
    ombel::writeUInt8(out, 255) << ' ';
    ombel::writeUInt16(out, 65535) << ' ';
    // The literal 2147483648 does not fit a 32-bit int, so the smallest value is spelled as a
    // subtraction.
    ombel::writeInt32(out, -2147483647 - 1) << ' ';
    ombel::writeNegatedFlag(out, 0) << ' ';
    ombel::writeNegatedFlag(out, -4);
    EXPECT_EQ(out.str(), "1 0 65 255 65535 -2147483648 1 0");
}

TEST(StreamReaders, ReadBoolIsFalseOnlyForZero)
{
    struct Case
    {
        std::string text;
        bool value;
    };
    // Only the exact word 0 is false. "00" is zero as a number and still gives true, and so does
    // an empty stream.
    const Case cases[] = {{"0", false}, {"1", true}, {"false", true}, {"00", true}, {"", true}};
    for (const Case& c : cases)
    {
        std::istringstream in(c.text);
        // Starting from the opposite of the expected value shows that the reader really wrote its
        // target, even for the empty text.
        bool value = !c.value;
        ombel::readBool(in, value);
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(StreamReaders, IntegersConvertLikeStrtolAndKeepTheLowBits)
{
    struct Case
    {
        std::string text;
        int uint8, int16, int32;
    };
    // 300 is 256 + 44, so 8 bits keep 44. 70000 - 65536 leaves 4464 in 16 bits, and 4464 - 17 *
    // 256 leaves 112 in 8.
    const Case cases[] = {
        {"42", 42, 42, 42},          {"300", 44, 300, 300}, {"-1", 255, -1, -1}, {"+7", 7, 7, 7},
        {"70000", 112, 4464, 70000}, {"12abc", 12, 12, 12}, {"abc", 0, 0, 0},    {"", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE('"' + c.text + '"');
        // One copy of the word for each of the three readers, as each takes one word from the
        // stream.
        std::istringstream in(c.text + " " + c.text + " " + c.text);
        uint8_t u8 = 99;
        int16_t i16 = 99;
        int32_t i32 = 99;
        ombel::readUInt8(in, u8);
        ombel::readInt16(in, i16);
        ombel::readInt32(in, i32);
        EXPECT_EQ(u8, c.uint8);
        EXPECT_EQ(i16, c.int16);
        EXPECT_EQ(i32, c.int32);
    }
}

TEST(StreamReaders, ReadBlendModeIsExactAndCaseSensitive)
{
    std::istringstream in("Alpha Add Multiply add None alpha");
    const int expected[] = {0, 1, 2, 3, 3, 3};
    for (int mode : expected)
    {
        int value = -1;
        ombel::readBlendMode(in, value);
        EXPECT_EQ(value, mode);
    }
}

TEST(StreamReaders, ReadOneWordEachAndChainOnTheStream)
{
    std::istringstream in("  1\t250\n-3 Multiply rest");
    bool flag = false;
    uint8_t small = 0;
    int16_t number = 0;
    int mode = 0;
    // Nested calls run from the inside out: readBool takes 1, readUInt8 takes 250, readInt16 takes
    // -3 and readBlendMode takes Multiply.
    ombel::readBlendMode(ombel::readInt16(ombel::readUInt8(ombel::readBool(in, flag), small), number), mode);
    EXPECT_TRUE(flag);
    EXPECT_EQ(small, 250);
    EXPECT_EQ(number, -3);
    EXPECT_EQ(mode, 2);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "rest");
}

TEST(StreamFunctions, WrittenValuesReadBack)
{
    std::stringstream io;
    ombel::writeBool(io, false) << ' ';
    ombel::writeUInt8(io, 200) << ' ';
    ombel::writeInt32(io, -123456);
    bool flag = true;
    uint8_t small = 0;
    int32_t number = 0;
    ombel::readInt32(ombel::readUInt8(ombel::readBool(io, flag), small), number);
    EXPECT_FALSE(flag);
    EXPECT_EQ(small, 200);
    EXPECT_EQ(number, -123456);
}

} // namespace
