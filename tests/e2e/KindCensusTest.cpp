// KindCensus without a game: the kinds each level made, counted once a frame, against those judged in view; levels
// kept apart, owners told apart by their text, the census's lines and the kinds never judged.
#include "tests/e2e/KindCensus.h"

#include "game/common/ProgramState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using e2e::KindCensus;
using e2e::offbody::Role;

// Rat is judged in both roles, as a figure on each frame and as hurting just once, while Bee is
// made and not judged, so Bee alone may be named.
TEST(KindCensusTest, AKindMadeButNeverJudgedInViewIsNamed)
{
    KindCensus census;
    for (int frame = 0; frame < 3; ++frame)
    {
        census.frame(STATE_LEVEL2_FOREST);
        census.made("Rat", Role::Character);
        census.made("Rat", Role::Hurting);
        census.made("Bee", Role::Hurting);
        census.judged("Rat", Role::Character);
    }
    census.judged("Rat", Role::Hurting);
    EXPECT_EQ(census.neverJudged(STATE_LEVEL2_FOREST), std::vector<std::string>{"Bee hurting"});
    // The two numbers are frames, then judgements. Rows sort by owner and then by role value,
    // which puts Rat's figure row before its hurting row.
    const std::vector<std::string> expected = {"kinds STATE_LEVEL2_FOREST Bee hurting 3 0",
                                               "kinds STATE_LEVEL2_FOREST Rat figure 3 3",
                                               "kinds STATE_LEVEL2_FOREST Rat hurting 3 1"};
    EXPECT_EQ(census.lines(STATE_LEVEL2_FOREST), expected);
}

// Separates the two counters: twelve made calls in one frame add 1 to frames, while twelve judged
// calls add 12 to judged.
TEST(KindCensusTest, AKindOfSeveralBodiesLivesOnAFrameOnceAndIsJudgedOnceABody)
{
    KindCensus census;
    census.frame(STATE_LEVEL3_STAIRS);
    for (int body = 0; body < 12; ++body)
    {
        census.made("Bandit", Role::Character);
        census.judged("Bandit", Role::Character);
    }
    // A second frame with one body and no judgement takes frames to 2 and leaves judged at 12.
    census.frame(STATE_LEVEL3_STAIRS);
    census.made("Bandit", Role::Character);
    const std::vector<KindCensus::Count> counts = census.counts(STATE_LEVEL3_STAIRS);
    // An ASSERT, so that a wrong size ends the test before counts[0] is read.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].frames, 2);
    EXPECT_EQ(counts[0].judged, 12);
    EXPECT_EQ(census.judgedNow("Bandit", Role::Character), 12);
    EXPECT_EQ(census.judgedNow("Bandit", Role::Hurting), 0);
}

// Goes to a second level and back. The pointer lookup is emptied at each change, so the first
// level's tally has to be found again by its text.
TEST(KindCensusTest, EachLevelKeepsItsOwnKindsAndTheLastCountedIsCurrent)
{
    KindCensus census;
    EXPECT_EQ(census.level(), -1);
    census.frame(STATE_LEVEL1);
    census.made("Trunks", Role::Solid);
    census.frame(STATE_LEVEL2_CAVE);
    census.made("Trunks", Role::Solid);
    census.judged("Trunks", Role::Solid);
    // Back to the first level: its count goes on where it was.
    census.frame(STATE_LEVEL1);
    census.made("Trunks", Role::Solid);
    EXPECT_EQ(census.level(), STATE_LEVEL1);
    EXPECT_EQ(census.levels(), (std::vector<int>{STATE_LEVEL1, STATE_LEVEL2_CAVE}));
    EXPECT_EQ(census.counts(STATE_LEVEL1).at(0).frames, 2);
    EXPECT_EQ(census.neverJudged(STATE_LEVEL1), std::vector<std::string>{"Trunks solid"});
    EXPECT_TRUE(census.neverJudged(STATE_LEVEL2_CAVE).empty());
    // The one judgement was made in the cave and judgedNow reads the current level, so the answer
    // is 0.
    EXPECT_EQ(census.judgedNow("Trunks", Role::Solid), 0);
    // A level that was not counted gives no lines.
    EXPECT_TRUE(census.lines(STATE_LEVEL_BOSS).empty());
}

TEST(KindCensusTest, OwnersAreToldApartByTheirTextNotTheirPointer)
{
    KindCensus census;
    // Two std::string objects hold equal text at two addresses, where equal literals might be
    // merged into one. Both stay alive while the census uses their pointers.
    const std::string first = "CaveRock";
    const std::string second = "CaveRock";
    census.frame(STATE_LEVEL2_CAVE);
    census.made(first.c_str(), Role::Solid);
    census.judged(second.c_str(), Role::Solid);
    ASSERT_EQ(census.counts(STATE_LEVEL2_CAVE).size(), 1u);
    EXPECT_TRUE(census.neverJudged(STATE_LEVEL2_CAVE).empty());
}

// Sends each role through its name and back, then tries a name that belongs to no role.
TEST(KindCensusTest, RoleNamesReadBack)
{
    for (const Role role : {Role::Character, Role::Solid, Role::Hurting})
    {
        Role read = Role::Character;
        ASSERT_TRUE(KindCensus::roleFromName(KindCensus::roleName(role), read));
        EXPECT_EQ(read, role);
    }
    // Role::Character is written "figure", so "character" is refused. Starting from Solid shows
    // that a failed lookup leaves the output alone.
    Role read = Role::Solid;
    EXPECT_FALSE(KindCensus::roleFromName("character", read));
    EXPECT_EQ(read, Role::Solid);
}

} // namespace
