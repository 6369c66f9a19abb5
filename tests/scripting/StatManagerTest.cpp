/*
 * Checks a store of named, typed values kept in groups, together with the text format it is saved
 * in. Most tests set values or read a text, then compare the whole written store, which shows
 * lost, extra and altered entries at once. The fixture works on the process-wide instance and
 * destroys it after each test, so no stat carries over. The format is made of words parted by
 * white space, and that explains the names and values the store refuses.
 */
#include "scripting/StatManager.h"
#include "utils/Logger.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::StatManager;
using Vec = kinra::Vector2<float>;
using VecInt = kinra::Vector2<int>;

// Takes the place of the logger's print function and drops the line, reporting 0 characters
// printed.
int silence(std::FILE*, const char*, std::va_list)
{
    return 0;
}

class StatManagerTest : public testing::Test
{
protected:
    // Refusals write a log line each.
    void SetUp() override { tools::Logger::getInstance()->setPrintHook(&silence); }
    // The hook is taken out so that later tests log as usual. Destroying the instance makes the
    // next fixture begin with an empty store.
    void TearDown() override
    {
        tools::Logger::getInstance()->setPrintHook(nullptr);
        StatManager::destroyInstance();
    }

    // The store as text; comparing it as a whole also covers the order of the groups and stats.
    std::string written() const
    {
        std::ostringstream text;
        stats->write(text);
        return text.str();
    }

    void readText(const std::string& text)
    {
        std::istringstream stream(text);
        stats->read(stream);
    }

    // googletest builds a new fixture object for each test, so this fetches a new instance after
    // the previous TearDown destroyed the old one.
    StatManager* stats = StatManager::getInstance();
};

TEST_F(StatManagerTest, EmptyStoreIsThreeLines)
{
    EXPECT_EQ(written(), "StatManager\n{\n}\n");
}

// A stat takes one line: a tab, its name, a type code and the value. Here i marks an int and v2d a
// float vector.
TEST_F(StatManagerTest, GroupWithIntAndFloatVectorIsEightLines)
{
    ASSERT_TRUE(stats->setStat("a", "n", 5));
    ASSERT_TRUE(stats->setStat("a", "p", Vec(1.5f, 2.f)));
    const std::string text = "StatManager\n{\na\n{\n\tn i 5\n\tp v2d { x 1.5 y 2 }\n}\n}\n";
    EXPECT_EQ(written(), text);

    // Reads into the store that still holds the same stats; the unchanged text at the end shows
    // that nothing is doubled.
    readText(text);
    int n = 0;
    Vec p;
    EXPECT_TRUE(stats->getStat("a", "n", n));
    EXPECT_TRUE(stats->getStat("a", "p", p));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(p.x, 1.5f);
    EXPECT_EQ(p.y, 2.f);
    EXPECT_EQ(written(), text);
}

TEST_F(StatManagerTest, EveryTypeReadsBackExactly)
{
    // The values sit at the edges of their types: 0.1 has no exact binary form, 3.4e38 is close to
    // the largest float, 1.4e-45 is the smallest positive one and 2147483647 is the largest 32-bit
    // int. Writing with too few digits would fail the exact comparisons below.
    ASSERT_TRUE(stats->setStat("g", "count", -42));
    ASSERT_TRUE(stats->setStat("g", "tenth", 0.1f));
    ASSERT_TRUE(stats->setStat("g", "huge", 3.4e38f));
    ASSERT_TRUE(stats->setStat("g", "tiny", 1.4e-45f));
    ASSERT_TRUE(stats->setStat("g", "word", std::string("keoli")));
    ASSERT_TRUE(stats->setStat("h", "where", Vec(0.1f, -3.3333333f)));
    ASSERT_TRUE(stats->setStat("h", "cell", VecInt(-7, 2147483647)));
    const std::string text = written();

    // Emptied first, so the values checked below can come from nowhere but the text.
    stats->clear();
    readText(text);
    int count = 0;
    float tenth = 0, huge = 0, tiny = 0;
    std::string word;
    Vec where;
    VecInt cell;
    ASSERT_TRUE(stats->getStat("g", "count", count));
    ASSERT_TRUE(stats->getStat("g", "tenth", tenth));
    ASSERT_TRUE(stats->getStat("g", "huge", huge));
    ASSERT_TRUE(stats->getStat("g", "tiny", tiny));
    ASSERT_TRUE(stats->getStat("g", "word", word));
    ASSERT_TRUE(stats->getStat("h", "where", where));
    ASSERT_TRUE(stats->getStat("h", "cell", cell));
    EXPECT_EQ(count, -42);
    EXPECT_EQ(tenth, 0.1f);
    EXPECT_EQ(huge, 3.4e38f);
    EXPECT_EQ(tiny, 1.4e-45f);
    EXPECT_EQ(word, "keoli");
    EXPECT_EQ(where.x, 0.1f);
    EXPECT_EQ(where.y, -3.3333333f);
    EXPECT_EQ(cell.x, -7);
    EXPECT_EQ(cell.y, 2147483647);
    EXPECT_EQ(written(), text);
}

TEST_F(StatManagerTest, WritesInTheClassicLocale)
{
    std::ostringstream text;
    // A locale that would spoil the format: with it, 1234567 prints as 1,234,567 and the decimal
    // point becomes a comma.
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes over the new facet and deletes it with its last copy, so there is no delete
    // here.
    text.imbue(std::locale(std::locale::classic(), new Comma));
    ASSERT_TRUE(stats->setStat("g", "f", 1234.5f));
    ASSERT_TRUE(stats->setStat("g", "i", 1234567));
    stats->write(text);
    EXPECT_NE(text.str().find("\tf d 1234.5\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\ti i 1234567\n"), std::string::npos) << text.str();
    // write has to give the stream its own locale back after using the classic one.
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(text.getloc()).decimal_point(), ',');
}

// One text for the reader and the store expected from it. The name appears in the trace when the
// case fails.
struct ReadCase
{
    const char* name;
    const char* text;
    /// The store written after reading, without its "StatManager { }" frame.
    const char* groups;
};

TEST_F(StatManagerTest, Reader)
{
    // The reader goes word by word, so one bad entry can shift the meaning of what follows. In "a
    // q 5 b i 6" the unknown code q drops a, then 5 is taken as a name with the code b, and i as a
    // name with the code 6; both are dropped and the group stays empty. A known code whose value
    // does not parse ends the reading instead, and the stats read before it stay.
    const std::vector<ReadCase> cases = {
        {"a group without the store block", "g { count i 4 }", "g\n{\n\tcount i 4\n}\n"},
        {"a string takes one word; the next word is a name", "g { name s two words }", "g\n{\n\tname s two\n}\n"},
        {"an unknown code drops the entry; the next word is a name", "g { a q b i 6 }", "g\n{\n\tb i 6\n}\n"},
        {"the value after an unknown code is read as a name", "g { a q 5 b i 6 }", ""},
        {"a value that does not parse keeps earlier stats", "g { a i 1 b i x c i 3 }", "g\n{\n\ta i 1\n}\n"},
        {"a float vector value that does not parse ends reading", "g { a i 1 v v2d { x nope } c i 3 }",
         "g\n{\n\ta i 1\n}\n"},
        {"the end of the stream inside a group keeps its stats", "g { a i 1 b i", "g\n{\n\ta i 1\n}\n"},
        {"the end of the stream inside a vector keeps nothing of it", "g { a i 1 v v2i { x 3", "g\n{\n\ta i 1\n}\n"},
        {"a lone brace is skipped", "{ g { { a i 1 } }", "g\n{\n\ta i 1\n}\n"},
        {"an outer closing brace ends reading", "} g { a i 1 }", ""},
        {"a word not followed by a brace is dropped with the next", "x y g { a i 1 }", "g\n{\n\ta i 1\n}\n"},
        {"vectors ignore other words and keep missing components at 0", "g { v v2i { z 4 y 5 } }",
         "g\n{\n\tv v2i { x 0 y 5 }\n}\n"},
        {"a later stat of another type replaces an earlier one", "g { a i 1 a s one }", "g\n{\n\ta s one\n}\n"},
        {"an out of range float ends reading", "g { a i 1 f d 1e39 }", "g\n{\n\ta i 1\n}\n"},
        {"a string value that would not read back is refused", "g { a s { b i 2 }", "g\n{\n\tb i 2\n}\n"},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Planted before each case. It appears in no expected text, so reading must replace the
        // former contents even when it yields nothing.
        stats->setStat("old", "stat", 1);
        readText(c.text);
        EXPECT_EQ(written(), std::string("StatManager\n{\n") + c.groups + "}\n");
    }
}

TEST_F(StatManagerTest, SetStatOfTheSameTypeUpdatesAndOfAnotherTypeReplaces)
{
    ASSERT_TRUE(stats->setStat("quest", "step", 2));
    ASSERT_TRUE(stats->setStat("quest", "step", 3));
    int step = 0;
    ASSERT_TRUE(stats->getStat("quest", "step", step));
    EXPECT_EQ(step, 3);

    // A stat has one type at a time. Storing a string under the name of an int replaces it, after
    // which asking for an int fails.
    ASSERT_TRUE(stats->setStat("quest", "step", std::string("done")));
    std::string text;
    EXPECT_FALSE(stats->getStat("quest", "step", step));
    ASSERT_TRUE(stats->getStat("quest", "step", text));
    EXPECT_EQ(text, "done");
    EXPECT_EQ(written(), "StatManager\n{\nquest\n{\n\tstep s done\n}\n}\n");
}

// Each refused name or value would break the text format: an empty one leaves a gap, a space or
// tab splits it in two, a brace reads as structure, and "StatManager" is the word that opens the
// store. NaN and infinity are refused as well. The attempts on "kept" also use other types, so a
// refusal must come before the old stat is replaced.
TEST_F(StatManagerTest, RefusalsChangeNothing)
{
    ASSERT_TRUE(stats->setStat("g", "kept", 1));
    const std::string before = written();
    EXPECT_FALSE(stats->setStat("", "n", 1));
    EXPECT_FALSE(stats->setStat("g", "", 1));
    EXPECT_FALSE(stats->setStat("g h", "n", 1));
    EXPECT_FALSE(stats->setStat("g", "n\tm", 1));
    EXPECT_FALSE(stats->setStat("g{", "n", 1));
    EXPECT_FALSE(stats->setStat("g", "}", 1));
    EXPECT_FALSE(stats->setStat("StatManager", "n", 1));
    EXPECT_FALSE(stats->setStat("g", "kept", std::string()));
    EXPECT_FALSE(stats->setStat("g", "kept", std::string("two words")));
    EXPECT_FALSE(stats->setStat("g", "kept", std::string("}")));
    EXPECT_FALSE(stats->setStat("g", "kept", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(stats->setStat("g", "kept", Vec(std::numeric_limits<float>::infinity(), 0.f)));
    EXPECT_EQ(written(), before);
}

// A null pointer passed as the value leaves the stat at 4 instead of being read.
TEST_F(StatManagerTest, NullValueChangesNothing)
{
    ombel::Stat<int> stat("n", 4);
    stat.setValue(nullptr);
    EXPECT_EQ(stat.get(), 4);
    EXPECT_EQ(stat.getName(), "n");
    // Wrapped in a string so that the characters are compared and not two pointers.
    EXPECT_EQ(StatManager::codeOf(stat), std::string("i"));
}

TEST_F(StatManagerTest, ReadVector2IntTakesWordsUpToTheClosingBrace)
{
    // Words other than x and y are skipped. The closing brace is consumed, so the next word read
    // from the stream is "after".
    std::istringstream text("{ x -3 junk y 8 } after");
    VecInt value;
    ASSERT_TRUE(StatManager::readVector2Int(text, value));
    EXPECT_EQ(value.x, -3);
    EXPECT_EQ(value.y, 8);
    std::string rest;
    text >> rest;
    EXPECT_EQ(rest, "after");
}

} // namespace
