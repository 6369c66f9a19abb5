// State flag names as routes write them and traces print them: every flag has its own, the levels' from their rows.
#include "tests/e2e/StateNames.h"
#include "game/common/ProgramState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// Walks the flags by doubling, so it relies on them being consecutive single bits. A flag without
// a name fails the prefix check, because its hexadecimal fallback does not begin with "STATE_".
TEST(StateNamesTest, EveryFlagHasANameOfItsOwnThatReadsBack)
{
    std::set<std::string> names;
    for (int flag = STATE_QUIT; flag <= LAST_STATE_FLAG; flag <<= 1)
    {
        const std::string name = e2e::stateFlagName(flag);
        EXPECT_EQ(name.rfind("STATE_", 0), 0u) << "flag 0x" << std::hex << flag << " is named " << name;
        EXPECT_TRUE(names.insert(name).second) << name << " names two flags";
        // Starts at zero so that a lookup returning true without writing the flag fails the
        // comparison below.
        int read = 0;
        EXPECT_TRUE(e2e::stateFlagFromName(name, read)) << name;
        EXPECT_EQ(read, flag) << name;
    }
}

// Pins the literal spellings: the round trip above would still pass if a level were renamed in its
// row.
TEST(StateNamesTest, LevelsAreNamedAsRoutesWriteThem)
{
    const struct
    {
        int flag;
        const char* name;
    } cases[] = {{STATE_LEVEL1, "STATE_LEVEL1"},
                 {STATE_LEVEL3_PRISON, "STATE_LEVEL3_PRISON"},
                 {STATE_LEVEL3_STAIRS, "STATE_LEVEL3_STAIRS"},
                 {STATE_LEVEL_BOSS, "STATE_LEVEL_BOSS"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(e2e::stateFlagName(c.flag), c.name);
        int read = 0;
        EXPECT_TRUE(e2e::stateFlagFromName(c.name, read)) << c.name;
        EXPECT_EQ(read, c.flag) << c.name;
    }
}

TEST(StateNamesTest, OtherValuesAreShownInHexadecimalAndUnknownNamesRefused)
{
    EXPECT_EQ(e2e::stateFlagName(0), "0x0");
    // 0x600 is the bits 0x200 and 0x400 together, a value that belongs to no single flag.
    EXPECT_EQ(e2e::stateFlagName(STATE_LEVEL1 | STATE_LABYRINTH), "0x600");
    // An arbitrary start value that must survive the refused lookup.
    int flag = 7;
    EXPECT_FALSE(e2e::stateFlagFromName("STATE_NOWHERE", flag));
    EXPECT_EQ(flag, 7);
}

} // namespace
