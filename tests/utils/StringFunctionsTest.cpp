/*
 * Checks the string helpers in tools: trimming either end, splitting at a delimiter, parsing a
 * number at the head of a text and cutting off the first word. The two splitting tests run tables
 * of input and expected result, with the text as the failure message.
 */
#include "utils/StringFunctions.h"

#include <gtest/gtest.h>

namespace
{

TEST(Trim, RemovesEveryKindOfWhiteSpaceFromTheChosenEnd)
{
    std::string both = " \t\v\f\r\n key value \r\n\t";
    // Separate copies let each trim start from the full text, whatever an earlier call did to its
    // argument.
    std::string left = both;
    std::string right = both;
    EXPECT_EQ(tools::trimLeft(left), "key value \r\n\t");
    EXPECT_EQ(tools::trimRight(right), " \t\v\f\r\n key value");
    EXPECT_EQ(tools::trim(both), "key value");
    std::string blank = " \t ";
    EXPECT_EQ(tools::trim(blank), "");
}

TEST(Split, DropsEmptyPiecesBetweenRepeatedDelimiters)
{
    struct Case
    {
        std::string delimiter, text;
        std::vector<std::string> pieces;
    };
    // Leading, trailing and doubled delimiters leave no empty piece, so a text made only of
    // delimiters gives an empty list.
    const Case cases[] = {
        {" ", "template  Sprite bigSprite ", {"template", "Sprite", "bigSprite"}},
        {".", "a.b.png", {"a", "b", "png"}},
        {".", ".hidden", {"hidden"}},
        {".", "...", {}},
        {"|", "", {}},
        {"\\", "C:\\Data\\Level", {"C:", "Data", "Level"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::split(c.delimiter, c.text), c.pieces) << c.text;
}

TEST(FromString, ParsesLeadingNumberAndLeavesTargetOnFailure)
{
    float f = 7.f;
    EXPECT_TRUE(tools::fromString(f, "  -2.5 trailing", std::dec));
    EXPECT_FLOAT_EQ(f, -2.5f);
    int i = 3;
    EXPECT_FALSE(tools::fromString(i, "abc", std::dec));
    unsigned long long id = 0;
    // This is 2^64 - 1, the largest 64-bit unsigned value; a detour through a signed or floating
    // type would not keep it.
    EXPECT_TRUE(tools::fromString(id, "18446744073709551615", std::dec));
    EXPECT_EQ(id, 18446744073709551615ull);
}

} // namespace

namespace
{

TEST(SplitFirstWord, SplitsTheTrimmedTextAtItsFirstBlank)
{
    struct Case
    {
        std::string text, word, rest;
        bool hadBlank;
    };
    // The run of blanks after the first word is dropped, while the double blank inside the rest
    // stays. A tab is trimmed at the ends but does not separate words, so "key\tvalue" stays
    // whole.
    const Case cases[] = {
        {"  key  a value  with blanks ", "key", "a value  with blanks", true},
        {"lonely", "lonely", "", false},
        {"\tkey\tvalue ", "key\tvalue", "", false},
        {"", "", "", false},
    };
    for (const Case& c : cases)
    {
        std::string word, rest;
        EXPECT_EQ(tools::splitFirstWord(c.text, word, rest), c.hadBlank) << c.text;
        EXPECT_EQ(word, c.word) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

} // namespace
