/*
 * Pins how values are read out of text made of key=value; pairs, first as strings, then as
 * integers and bounded counts. One table of cases goes through both getValue and getIntValue, so a
 * text result and its number are checked together. The remaining tests read a real temporary file
 * and turn integers into text.
 */
#include "game/common/KeyValueText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

struct ValueCase
{
    const char* name;
    std::string text;
    std::string key;
    std::string value;
    int number;
};

class KeyValueTextTest : public testing::TestWithParam<ValueCase>
{
};

TEST_P(KeyValueTextTest, ReadsTheValueAndItsNumber)
{
    const ValueCase& c = GetParam();
    EXPECT_EQ(getValue(c.text, c.key), c.value);
    EXPECT_EQ(getIntValue(c.text, c.key), c.number);
}

// The search takes the first place where the key is directly followed by '=', even inside another
// key or value: "_x" matches the end of "element_1_x=4" and gives 4, not the later 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueTextTest,
    testing::Values(ValueCase{"Absent", "a=1;", "b", "NULL", 0}, ValueCase{"NoSemicolon", "a=1", "a", "NULL", 0},
                    ValueCase{"DigitsThenLetters", "a=12abc;", "a", "12abc", 12},
                    ValueCase{"Letters", "a=abc;", "a", "abc", 0}, ValueCase{"NullText", "a=NULL;", "a", "NULL", 0},
                    ValueCase{"Negative", "a=-7;", "a", "-7", -7}, ValueCase{"BlanksKept", "x= 5 ;", "x", " 5 ", 5},
                    ValueCase{"BlankBeforeTheKeyIsPartOfIt", "x =5;", "x", "NULL", 0},
                    ValueCase{"KeyInsideAnEarlierValue", "name=b=9;b=3;", "b", "9", 9},
                    ValueCase{"LongerKeyEndingInTheKey", "element_1_x=4;_x=2;", "_x", "4", 4},
                    ValueCase{"DuplicateFirstWins", "a=1;a=2;", "a", "1", 1},
                    ValueCase{"OverflowClampedUp", "a=99999999999;", "a", "99999999999", 2147483647},
                    ValueCase{"OverflowClampedDown", "a=-99999999999;", "a", "-99999999999", -2147483647 - 1},
                    ValueCase{"AcrossLines", "a\n=1;a=2;", "a", "2", 2}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(KeyValueCountTest, ACountOverTheCapOrNegativeGivesNone)
{
    EXPECT_EQ(getCountValue("n=4096;", "n"), 4096);
    EXPECT_EQ(getCountValue("n=4097;", "n"), 0);
    EXPECT_EQ(getCountValue("n=2000000000;", "n"), 0);
    EXPECT_EQ(getCountValue("n=-3;", "n"), 0);
}

TEST(KeyValueFileTest, ReadsTheWholeFileAndGivesNothingForAMissingFileOrADirectory)
{
    // The process id keeps apart the folders of test runs going on at once.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("keoli_kv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so its bytes are written out
    // before the read below.
    std::ofstream(folder / "list", std::ios::binary) << "a=1;\nb=2;";
    EXPECT_EQ(readFileToString((folder / "list").string()), "a=1;\nb=2;");
    EXPECT_EQ(readFileToString((folder / "LIST").string()), "");
    EXPECT_EQ(readFileToString(folder.string()), "");
    std::filesystem::remove_all(folder);
}

TEST(KeyValueFileTest, IntToStringIsDecimal)
{
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(-42), "-42");
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus applies.
    EXPECT_EQ(intToString(-2147483647 - 1), "-2147483648");
}

} // namespace
