// ChainTrace (tests/e2e/support): a whole game's trace read as levels entered, their requests on leaving, reloads,
// first tracks, shots and the census between two levels; each departure from the chain reported.
#include "support/ChainTrace.h"

#include "tests/e2e/StateNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using testsupport::ChainLevel;
using testsupport::ChainTrace;

// Carries no frame number, so that enter can put one in front and the cases below can swap the
// text whatever the frame. The line break belongs to it, and a replacement has to end with one
// too.
const char* const Census = "census entities 1 boss 0 player 10 bossbody 0 section 12 strays 0\n";

/// The road of a level: the loading screen asking for flag (its number in next), its census, the level built.
std::string enter(int frame, const std::string& flag, int number, const std::string& className)
{
    // All frames count from the loading screen: enter(10, ...) puts the switch and the probes at
    // 10, the end of loading and the census at 209, the level at 210 and its track at 211. The
    // frames in the expected faults rest on these distances.
    const std::string f = std::to_string(frame);
    return f + " switch STATE_LOADING LoadingState\n" + f + " probes next " + std::to_string(number) +
           " player.x 1\n" + std::to_string(frame + 199) + " loading done\n" + std::to_string(frame + 199) + " " +
           Census + std::to_string(frame + 200) + " switch " + flag + " " + className + "\n" +
           std::to_string(frame + 201) + " track bgm_" + flag + "\n";
}

// Each level uses up two shot numbers: shots(220, 1) gives 1-entry.png at 220 and 2-exit.png at
// 225, so the next level starts at 3.
std::string shots(int frame, int number)
{
    return std::to_string(frame) + " shot " + std::to_string(number) + "-entry.png\n" + std::to_string(frame + 5) +
           " shot " + std::to_string(number + 1) + "-exit.png\n";
}

// For each level in order: its flag, the class that must be built, the flag it must ask for on
// leaving, and its first track.
const std::vector<ChainLevel> Chain = {
    {"STATE_LEVEL3_STAIRS", "Level3Stairs", "STATE_LEVEL_BOSS", "bgm_STATE_LEVEL3_STAIRS"},
    {"STATE_LEVEL_BOSS", "LevelBoss", "STATE_ENDING", "bgm_STATE_LEVEL_BOSS"},
};

// The two levels are built at frames 210 and 500. The flag numbers are written out in decimal, so
// 0x20000 appears as 131072, the text that one of the cases below looks for.
std::string wholeTrace()
{
    return "3 switch STATE_MENU_INTRO MenuIntro\n" + enter(10, "STATE_LEVEL3_STAIRS", 0x10000, "Level3Stairs") +
           shots(220, 1) + enter(300, "STATE_LEVEL_BOSS", 0x20000, "LevelBoss") + shots(520, 3) +
           "600 switch STATE_ENDING CinematicState\n700 switch STATE_MENU_CHOICE MenuChoice\n"
           "710 switch STATE_QUIT none\n710 exit 0\n";
}

// Gives ChainTrace the names behind the numbers in the probes lines, so that its faults can speak
// of flags.
std::string name(int flag)
{
    return e2e::stateFlagName(flag);
}

TEST(ChainTraceTest, AWholeGameReadsAsItsLevelsWithTheirRequestsTracksAndShots)
{
    const ChainTrace trace(wholeTrace(), name);
    EXPECT_TRUE(trace.faults(Chain).empty()) << trace.faults(Chain).front();
    ASSERT_EQ(trace.visits().size(), 2u);
    // The first level's request is read from the next loading screen's probes; the last level has
    // no loading screen after it, so its request is the switch to STATE_ENDING itself.
    EXPECT_EQ(trace.visits()[0].successor, "STATE_LEVEL_BOSS");
    EXPECT_EQ(trace.visits()[1].successor, "STATE_ENDING");
    EXPECT_EQ(trace.visits()[1].shotFiles, (std::vector<std::string>{"3-entry.png", "4-exit.png"}));
    EXPECT_EQ(trace.exitCode(), 0);
    EXPECT_EQ(trace.lastFrame(), 710);
    EXPECT_EQ(trace.switches().back(), "STATE_QUIT");
}

TEST(ChainTraceTest, EachDepartureFromTheChainIsReported)
{
    const std::string whole = wholeTrace();
    // Changes the first occurrence only, so a case that swaps the census alters the first loading
    // screen, at frame 209. The text must be present: when find fails, std::string::replace
    // throws.
    const auto replaced = [&](const std::string& from, const std::string& to)
    {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The first level entered a second time, loading at 250 and built at 450, which fits in before
    // the second level's loading screen at 300 in the text order.
    const std::string reload = enter(250, "STATE_LEVEL3_STAIRS", 0x10000, "Level3Stairs");
    const struct
    {
        const char* name;
        std::string trace;
        // The full text of one fault that must be among those reported.
        std::string fault;
    } cases[] = {
        {"OtherClass", replaced("LevelBoss\n", "IngameState\n"),
         "STATE_LEVEL_BOSS (frame 500): built IngameState, not LevelBoss"},
        {"OtherSuccessor", replaced("probes next 131072", "probes next 16384"),
         "STATE_LEVEL3_STAIRS (frame 210): asked for STATE_LEVEL3, not STATE_LEVEL_BOSS"},
        {"NoEnding", replaced("600 switch STATE_ENDING CinematicState\n", ""),
         "STATE_LEVEL_BOSS (frame 500): asked for -, not STATE_ENDING"},
        {"OtherTrack", replaced("211 track bgm_STATE_LEVEL3_STAIRS", "211 track bgm_menu"),
         "STATE_LEVEL3_STAIRS (frame 210): track bgm_menu, not bgm_STATE_LEVEL3_STAIRS"},
        {"UnannouncedReload", replaced("300 switch STATE_LOADING", reload + "300 switch STATE_LOADING"),
         "STATE_LEVEL3_STAIRS (frame 210): 1 reloads, the route announces 0"},
        {"NoExitShot", replaced("225 shot 2-exit.png\n", ""), "STATE_LEVEL3_STAIRS (frame 210): no shot exit"},
        {"LevelSkipped", replaced("LevelBoss\n", "LevelBoss\n").substr(0, whole.find("300 switch")),
         "STATE_LEVEL_BOSS: never entered"},
        {"EntityLeft", replaced(Census, "census entities 2 boss 0 player 10 bossbody 0 section 12 strays 0\n"),
         "between two levels: census entities 2 boss 0 player 10 bossbody 0 section 12 strays 0"},
        {"StrayBody", replaced(Census, "census entities 1 boss 0 player 10 bossbody 0 section 12 strays 1 22:1\n"),
         "between two levels: census entities 1 boss 0 player 10 bossbody 0 section 12 strays 1 22:1"},
        {"Leftover", replaced(Census, Census + std::string("209 leftover the objects list still lists Bat\n")),
         "between two levels: the objects list still lists Bat"},
        {"NoCensus", replaced(std::string("209 ") + Census, ""), "2 loading screens, 1 censuses"},
        {"Failed", whole + "711 failed: line 3: expect next == 1, read 0\n",
         "711 failed: line 3: expect next == 1, read 0"},
    };
    for (const auto& c : cases)
    {
        const std::vector<std::string> faults = ChainTrace(c.trace, name).faults(Chain);
        // The fault is searched for in the whole list, because one change may bring others with
        // it; on a failure the first fault found is printed beside the case's name.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.name << ": " << (faults.empty() ? "no fault" : faults.front());
    }
}

TEST(ChainTraceTest, ASecondGameIsReadApartAndFromItsLoadingScreenOn)
{
    // The same two levels as in wholeTrace, but opened by STATE_INTRO and ended at the menu
    // without a quit, so that a second game can follow in the same trace.
    const std::string first = "5 switch STATE_INTRO CinematicState\n" +
                              enter(10, "STATE_LEVEL3_STAIRS", 0x10000, "Level3Stairs") + shots(220, 1) +
                              enter(300, "STATE_LEVEL_BOSS", 0x20000, "LevelBoss") + shots(520, 3) +
                              "600 switch STATE_ENDING CinematicState\n700 switch STATE_MENU_CHOICE MenuChoice\n";
    // This game loads at 710 and is quit from the pause in its first level. It has no exit shot
    // and never reaches the boss level, yet the test expects no fault from it.
    const std::string second = "705 switch STATE_INTRO CinematicState\n" +
                               enter(710, "STATE_LEVEL3_STAIRS", 0x10000, "Level3Stairs") +
                               "915 shot 5-entry.png\n930 switch STATE_PAUSE MenuChoice\n940 switch STATE_QUIT none\n"
                               "940 exit 0\n";
    const ChainTrace trace("3 switch STATE_MENU_INTRO MenuIntro\n" + first + second, name);
    EXPECT_EQ(trace.games(), 2);
    EXPECT_TRUE(trace.faults(Chain).empty()) << trace.faults(Chain).front();
    // Two visits belong to the first game and one to the second.
    ASSERT_EQ(trace.visits().size(), 3u);
    EXPECT_EQ(trace.visits()[1].game, 0);
    EXPECT_EQ(trace.visits()[1].successor, "STATE_ENDING") << "the second game's loading screen is its own";
    EXPECT_EQ(trace.visits()[2].game, 1);

    // Frames are counted again from the game's first loading screen, which makes two games
    // comparable line by line: the second game's pause at 930 becomes 930 - 710 = 220.
    const std::vector<std::string> once = trace.fromLoading(0);
    const std::vector<std::string> again = trace.fromLoading(1);
    // Ten lines from the loading screen to the exit, less the one shot.
    ASSERT_EQ(again.size(), 9u);
    EXPECT_EQ(again.front(), "0 switch STATE_LOADING LoadingState");
    EXPECT_EQ(again[6], "220 switch STATE_PAUSE MenuChoice") << "the shot left out";
    EXPECT_EQ(again.back(), "230 exit 0");
    ASSERT_GE(once.size(), 7u);
    // The first six lines run from the loading screen to the first track and must agree exactly.
    // After them the games part: the first goes on to its next loading screen, at 300 - 10 = 290.
    EXPECT_EQ(std::vector<std::string>(once.begin(), once.begin() + 6),
              std::vector<std::string>(again.begin(), again.begin() + 6));
    EXPECT_EQ(once[6], "290 switch STATE_LOADING LoadingState");
    // Games count from 0, so 2 lies past the last one and gives an empty list.
    EXPECT_TRUE(trace.fromLoading(2).empty());
    EXPECT_EQ(ChainTrace(wholeTrace(), name).games(), 1);
    EXPECT_EQ(ChainTrace(wholeTrace(), name).fromLoading(0).front(), "0 switch STATE_LOADING LoadingState");
}

TEST(ChainTraceTest, TheBossMayLiveBetweenTwoLevelsOnceMade)
{
    // A second entity is accepted only when the census also names a boss; without one it counts as
    // left over. The player must be there as well, and a line cut short is refused instead of
    // being read as zeros.
    EXPECT_TRUE(ChainTrace::emptyCensus("census entities 2 boss 1 player 3 bossbody 1 section 4 strays 0"));
    EXPECT_FALSE(ChainTrace::emptyCensus("census entities 2 boss 0 player 3 bossbody 0 section 4 strays 0"));
    EXPECT_FALSE(ChainTrace::emptyCensus("census entities 1 boss 0 player 0 bossbody 0 section 4 strays 0"));
    EXPECT_FALSE(ChainTrace::emptyCensus("census entities 1"));
}

} // namespace
