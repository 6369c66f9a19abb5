/*
 * Runs the four blend modes through one table: each must map to its SFML blend, write its word,
 * and read back from that word as a mode and as a number. Numbers and words outside the table must
 * fall back to None instead of failing.
 */
#include "graphics/BlendMode.h"

#include "utils/StreamFunctions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

using ombel::BlendMode;

struct BlendCase
{
    BlendMode mode;
    sf::BlendMode blend;
    std::string word;
};

const BlendCase Cases[] = {
    {BlendMode::Alpha, sf::BlendAlpha, "Alpha"},
    {BlendMode::Add, sf::BlendAdd, "Add"},
    {BlendMode::Multiply, sf::BlendMultiply, "Multiply"},
    {BlendMode::None, sf::BlendNone, "None"},
};

TEST(BlendModeTable, EachModeDrawsWithItsSfmlBlend)
{
    for (const BlendCase& c : Cases)
        EXPECT_TRUE(ombel::toSfBlendMode(c.mode) == c.blend) << c.word;
}

TEST(BlendModeTable, EachModeWritesItsWordAndReadsBack)
{
    for (const BlendCase& c : Cases)
    {
        std::ostringstream out;
        ombel::writeBlendMode(out, c.mode);
        EXPECT_EQ(out.str(), c.word);

        std::istringstream in(out.str());
        BlendMode read = BlendMode::Alpha;
        ombel::readBlendMode(in, read);
        EXPECT_EQ(read, c.mode) << c.word;
    }
}

TEST(BlendModeTable, NumbersAreThoseOfTheTextForm)
{
    for (const BlendCase& c : Cases)
    {
        std::istringstream in(c.word);
        // Starts at a value no mode has, so a reader that stores nothing is noticed.
        int number = -1;
        ombel::readBlendMode(in, number);
        EXPECT_EQ(number, static_cast<int>(c.mode)) << c.word;
    }
}

TEST(BlendModeTable, AValueOutsideTheFourDrawsAndWritesAsNone)
{
    for (int number : {-1, 4, 7})
    {
        const auto mode = static_cast<BlendMode>(number);
        EXPECT_TRUE(ombel::toSfBlendMode(mode) == sf::BlendNone) << number;
        std::ostringstream out;
        ombel::writeBlendMode(out, mode);
        EXPECT_EQ(out.str(), "None") << number;
    }
}

// Words must match exactly, including case, so "add" and "ALPHA" fail just like "Screen". Each
// read uses up one word, and starting from Alpha shows that None was really stored.
TEST(BlendModeTable, AnUnknownOrMisspelledWordReadsAsNone)
{
    std::istringstream in("add ALPHA Screen");
    for (int i = 0; i < 3; ++i)
    {
        BlendMode mode = BlendMode::Alpha;
        ombel::readBlendMode(in, mode);
        EXPECT_EQ(mode, BlendMode::None) << i;
    }
}

} // namespace
