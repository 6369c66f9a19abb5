// Script, Condition, Probes (the game's and the levels') and InputLog without a game: the reader's table of commands
// and conditions, the keys a route refuses, entry only first, routes played from routes, the whole game's script read
// beside the routes, and the input log's entries read back.
#include "tests/e2e/Script.h"
#include "tests/e2e/Condition.h"
#include "tests/e2e/InputLog.h"
#include "tests/e2e/LevelProbes.h"
#include "tests/e2e/Probes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using e2e::Script;

// Stands in for the probe registry: a condition may use just these four names, so rows naming
// boss.health or player.z are refused. A free function holds no state, so it outlives every Script
// built on it.
bool known(const std::string& name)
{
    return name == "player.x" || name == "next" || name == "player.kind" || name == "enemies";
}

// A row is run as a test of its own, so rows do not depend on their order. Whether error is empty
// picks the branch the test body takes.
struct ReadCase
{
    // Becomes the last part of the test's name, so gtest needs it unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // The whole script, each \n ending a line; the number in an expected "line N" is counted in
    // this text.
    const char* text;
    // Passed to parse: true puts the text under a route's rules, which is why "key down F1" fails
    // in RouteF1 and reads in ScenarioDebugKey.
    bool asRoute;
    /// Empty when the script is read; else the start of the error.
    const char* error;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// namespace of ReadCase. Without it a failure would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const ReadCase& c)
{
    return out << c.name;
}

// Errors are given as beginnings, long enough to tell the line and the rule apart. Blank and
// comment lines are counted but are no commands: in EntryFirst the entry stands on the third line
// and still counts as first. A refused expect can carry two reasons, the field form and then the
// condition's own fault, as in UnknownOperator.
const ReadCase ReadCases[] = {
    // Commands.
    {"WaitUntil", "wait until player.x > 100 max 50\n", true, ""},
    {"WaitUntilWithoutMax", "wait until player.x > 100\n", true, "line 1: wait until takes"},
    {"WaitUntilNoFrames", "wait until player.x > 100 max 0\n", true, "line 1: wait until takes"},
    {"Hold", "hold D Space until player.x >= 500 and next == STATE_LEVEL1 max 300\n", true, ""},
    {"HoldNoKey", "hold until player.x >= 500 max 300\n", true, "line 1: hold takes"},
    {"HoldUnknownKey", "hold Dee until player.x >= 500 max 300\n", true, "line 1: hold takes SFML key names"},
    {"Repeat", "repeat max 5\nwait 1\nuntil enemies == 0\n", true, ""},
    {"NestedRepeat", "repeat max 5\nrepeat max 2\nwait 1\nuntil next != 0\nuntil enemies == 0\n", true, ""},
    {"RepeatOpen", "repeat max 5\nwait 1\n", true, "line 1: repeat without its until"},
    {"UntilWithoutRepeat", "wait 1\nuntil enemies == 0\n", true, "line 2: until with a condition closes"},
    {"UntilFlagStays", "until STATE_MENU_CHOICE max 3\n", false, ""},
    {"RepeatNoMax", "repeat 5\n", true, "line 1: repeat takes"},
    {"ExpectField", "expect language 2\n", false, ""},
    {"ExpectCondition", "expect player.kind == scroll\n", true, ""},
    {"ExpectUnknown", "expect player.z == 3\n", true, "line 1: expect takes"},
    {"Aim", "aim 1234.5 -20\n", true, ""},
    {"AimOneNumber", "aim 12\n", true, "line 1: aim takes"},
    {"AimNotANumber", "aim 12 nan\n", true, "line 1: aim takes"},
    {"MouseWheel", "mouse wheel -3\n", true, ""},
    {"MouseWheelNoDelta", "mouse wheel\n", true, "line 1: mouse takes"},
    {"RouteMissing", "route nowhere\n", true, "line 1: cannot read"},
    {"RouteBadName", "route ../x\n", true, "line 1: route takes"},
    {"Phase", "phase opening 40\nwait 3\nphase opening 40\n", true, ""},
    {"PhaseNoPeriod", "phase opening\n", true, "line 1: phase takes"},
    {"PhaseZeroPeriod", "phase opening 0\n", true, "line 1: phase takes"},
    {"PhaseBadName", "phase ../x 40\n", true, "line 1: phase takes"},
    {"Judged", "judged Bandit hurting max 300\njudged ForestBarrier solid max 5\njudged Rat figure max 1\n", true, ""},
    {"JudgedUnknownRole", "judged Bandit character max 300\n", true, "line 1: judged takes"},
    {"JudgedNoMax", "judged Bandit hurting 300\n", true, "line 1: judged takes"},
    {"JudgedNoFrames", "judged Bandit hurting max 0\n", true, "line 1: judged takes"},
    {"JudgedBadOwner", "judged ../Bandit hurting max 3\n", true, "line 1: judged takes"},
    {"Census", "census\n", true, ""},
    {"CensusOfSomething", "census Bandit\n", true, "line 1: census takes nothing"},
    // Conditions.
    {"EveryOperator",
     "expect player.x == 1\nexpect player.x != 1\nexpect player.x < 1\nexpect player.x <= 1\nexpect player.x > 1\n"
     "expect player.x >= 1.5\n",
     true, ""},
    {"UnknownOperator", "expect player.x => 1\n", true,
     "line 1: expect takes a known field and a value, or a "
     "condition: unknown operator =>"},
    {"UnknownProbe", "wait until boss.health < 1 max 3\n", true, "line 1: unknown probe boss.health"},
    {"JoinedByOr", "wait until player.x > 1 or next == 3 max 3\n", true, "line 1: terms of a condition are joined"},
    {"DanglingAnd", "wait until player.x > 1 and max 3\n", true, "line 1: a condition takes"},
    {"BadValue", "expect player.x == 1;2\n", true,
     "line 1: expect takes a known field and a value, or a condition: "
     "bad value"},
    // Debug keys: refused in routes, kept in scenarios.
    {"RouteF1", "key down F1\n", true, "line 1: a route does not press the debug key F1"},
    {"RouteT", "key down T\n", true, "line 1: a route does not press the debug key T"},
    {"RouteW", "key up W\n", true, "line 1: a route does not press the debug key W"},
    {"RouteK", "key down K\n", true, "line 1: a route does not press the debug key K"},
    {"RouteP", "key down P\n", true, "line 1: a route does not press the debug key P"},
    {"RouteL", "key down L\n", true, "line 1: a route does not press the debug key L"},
    {"RouteA", "key down A\n", true, "line 1: a route does not press the debug key A"},
    {"RouteF12", "key down F12\n", true, "line 1: a route does not press the debug key F12"},
    {"RouteF2", "key down F2\n", true, "line 1: a route does not press the debug key F2"},
    {"RouteB", "key down B\n", true, "line 1: a route does not press the debug key B"},
    {"RouteN", "key down N\n", true, "line 1: a route does not press the debug key N"},
    {"RouteV", "key up V\n", true, "line 1: a route does not press the debug key V"},
    {"RouteNumpad1", "key down Numpad1\n", true, "line 1: a route does not press the debug key Numpad1"},
    {"RouteNumpad9", "key down Numpad9\n", true, "line 1: a route does not press the debug key Numpad9"},
    {"RouteNumpad0", "key down Numpad0\n", true, ""},
    {"RouteLeftControl", "key down LControl\n", true, "line 1: a route does not press the debug key LControl"},
    {"RouteNumpad", "key down Numpad3\n", true, "line 1: a route does not press the debug key Numpad3"},
    {"RouteHeldDebugKey", "hold D T until player.x > 1 max 3\n", true,
     "line 1: a route does not press the debug key T"},
    {"RouteJoystickHeal", "joystick down 0 5\n", true, "line 1: a route does not press the debug button 5"},
    {"RoutePlayKeys", "key down D\nkey down Q\nkey down Space\nkey down E\nkey down RControl\njoystick down 0 4\n",
     true, ""},
    {"ScenarioDebugKey", "key down F1\njoystick down 0 5\n", false, ""},
    // entry: first, once.
    {"EntryFirst", "# the forest\n\nentry 3\nwait 1\n", true, ""},
    {"EntrySecond", "wait 1\nentry 3\n", true, "line 2: entry comes first, once"},
    {"EntryTwice", "entry 3\nentry 3\n", true, "line 2: entry comes first, once"},
    {"EntryZero", "entry 0\n", true, "line 1: entry takes"},
    {"EntryTen", "entry 10\n", true, "line 1: entry takes"},
    // as player: a whole game by input alone, under a route's rules and without entry.
    {"AsPlayer", "as player\nkey down D\nwait 1\nkey up D\n", false, ""},
    {"AsPlayerDebugKey", "as player\nkey down F12\n", false,
     "line 2: a script played as a player does not press the debug key F12"},
    {"AsPlayerHeldDebugKey", "as player\nhold D K until player.x > 1 max 3\n", false,
     "line 2: a script played as a player does not press the debug key K"},
    {"AsPlayerNumpad", "as player\nkey up Numpad9\n", false,
     "line 2: a script played as a player does not press the debug key Numpad9"},
    {"AsPlayerJoystickHeal", "as player\njoystick down 0 5\n", false,
     "line 2: a script played as a player does not press the debug button 5"},
    {"AsPlayerEntry", "as player\nentry 3\n", false, "line 2: a script played as a player has no entry"},
    {"AsPlayerNotFirst", "wait 1\nas player\n", false, "line 2: as player is the first line of a script"},
    {"AsPlayerInARoute", "as player\n", true, "line 1: as player is the first line of a script, not of a route"},
    {"AsSomeoneElse", "as cheat\n", false, "line 1: as takes player"},
    {"ScenarioKeepsEntryAndDebugKeys", "entry 3\nkey down F12\nkey up F12\n", false, ""},
};

class ScriptReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ScriptReadTest, ReadsOrRefusesWithTheLine)
{
    // The reference stays valid for the whole test, since gtest owns the parameter.
    const ReadCase& c = GetParam();
    Script script(known);
    std::istringstream text(c.text);
    std::string error;
    // The folder matters to the rows with a route command: RouteMissing needs it to hold no
    // nowhere.route.
    const bool read = script.parse(text, error, c.asRoute, KEOLI_E2E_ROUTES);
    if (std::string(c.error).empty())
    {
        EXPECT_TRUE(read) << error;
        // A row expected to read must yield at least one command, so a text of comments alone
        // cannot stand here as a good case.
        EXPECT_FALSE(script.commands().empty());
    }
    else
    {
        EXPECT_FALSE(read);
        // rfind with position 0 tries the match at the start alone, so it gives 0 when the message
        // begins with the expected text and npos otherwise. The rest of the message is free to
        // change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(script.commands().empty());
    }
}

// ValuesIn copies the rows, and the lambda names each test after its row, as in
// Table/ScriptReadTest.ReadsOrRefusesWithTheLine/WaitUntil, so that one row can be run by a
// filter.
INSTANTIATE_TEST_SUITE_P(Table, ScriptReadTest, ::testing::ValuesIn(ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Turns the commands back into text for comparison, words joined by one space whatever spacing the
// script had. Line numbers and sources are lost here, so the tests check those through where().
std::vector<std::string> lines(const Script& script)
{
    std::vector<std::string> texts;
    for (const e2e::Command& command : script.commands())
    {
        std::string text;
        // The separator is left out while text is still empty, so no line starts with a space.
        for (const std::string& word : command.words)
            text += (text.empty() ? "" : " ") + word;
        texts.push_back(text);
    }
    return texts;
}

TEST(ScriptEntryTest, EntryGoesFromTheLogoToTheMainMenuAndPressesTheNumpadKeyOnce)
{
    Script script(known);
    std::istringstream text("entry 8\n");
    std::string error;
    // The folder is left at its default because the text plays no route.
    ASSERT_TRUE(script.parse(text, error, true)) << error;
    // The entry line leaves no command of its own; these twelve take its place. A press and its
    // release have a wait between them because input is meant for the next frame. Other tests lean
    // on this layout: index 9 presses the numpad key, index 11 releases it, and a script's own
    // lines start at index 12.
    const std::vector<std::string> expected = {
        "key down Escape", "wait 1",           "key up Escape", "until STATE_MENU_INTRO max 2",
        "mouse down left", "wait 1",           "mouse up left", "until STATE_MENU_CHOICE max 2",
        "wait 2",          "key down Numpad8", "wait 1",        "key up Numpad8"};
    EXPECT_EQ(lines(script), expected);
}

// Gives each test a folder of its own with the route files it writes, since load looks for routes
// beside the file it reads.
class RouteFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of different tests apart.
        folder = fs::temp_directory_path() /
                 ("e2e-routes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left the same folder behind, and its files could be
        // picked up as routes. When there is no such folder, remove_all does nothing.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // gtest also calls this after a failed ASSERT, so the folder goes in either case.
    void TearDown() override { fs::remove_all(folder); }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test loads it. Writing the same name again replaces the content.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    fs::path folder;
};

TEST_F(RouteFolderTest, RoutePlaysAnotherRoutesBodyWithoutItsEntry)
{
    write("village.route", "entry 6\nhold D until player.x > 10 max 5\n");
    write("prison.route", "entry 7\nroute village\nexpect next == 0\n");
    Script script(known);
    std::string error;
    ASSERT_TRUE(script.load((folder / "prison.route").string(), error)) << error;
    const std::vector<std::string> all = lines(script);
    // Twelve commands from "entry 7", one from village.route, whose own entry is dropped, and one
    // expect. Asserted, because the indexes below need that size.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[11], "key up Numpad7");
    EXPECT_EQ(all[12], "hold D until player.x > 10 max 5");
    EXPECT_EQ(script.commands()[12].where(), "village.route line 2");
    EXPECT_EQ(all[13], "expect next == 0");
}

TEST_F(RouteFolderTest, ScriptPlayedAsAPlayerChainsRouteBodiesWithoutTheirEntriesAndEnds)
{
    // Each route's run ends by waiting for its successor and closing: played by another, the next body waits.
    write("village.route", "entry 6\nuntil STATE_LEVEL3 max 9\nhold D until player.x > 10 max 5\n"
                           "until STATE_LEVEL3_PRISON max 400\nclose\n");
    write("prison.route", "entry 7\nuntil STATE_LEVEL3_PRISON max 9\nclose\nexpect next == 0\nclose\n");
    write("game.script", "as player\nkey down Escape\nwait 1\nkey up Escape\nroute village\nroute prison\nclose\n");
    Script script(known);
    std::string error;
    ASSERT_TRUE(script.load((folder / "game.script").string(), error)) << error;
    const std::vector<std::string> expected = {"key down Escape",
                                               "wait 1",
                                               "key up Escape",
                                               "until STATE_LEVEL3 max 9",
                                               "hold D until player.x > 10 max 5",
                                               "until STATE_LEVEL3_PRISON max 9",
                                               "close",
                                               "expect next == 0",
                                               "close"};
    EXPECT_EQ(lines(script), expected);
    EXPECT_EQ(script.commands()[7].where(), "prison.route line 4");
    // The script's own last line has no source, so where() gives the bare line number, counted
    // with the "as player" line.
    EXPECT_EQ(script.commands()[8].where(), "line 7");
    // The next script read starts without the mode.
    write("scenario.script", "key down F12\nkey up F12\n");
    // The same Script object is used again on purpose: F12 would be refused if the mode set by the
    // previous file were still on.
    EXPECT_TRUE(script.load((folder / "scenario.script").string(), error)) << error;
}

// The whole game's script reads beside the routes as the playthrough test lays them out: played as a player (no
// numpad entry, no debug key), the nine levels' bodies in the chain's order (the first level's opening its own
// route), then the first level's opening again in a second game.
TEST(PlaythroughScriptTest, ReadsBesideTheRoutesAndPlaysTheNineLevelsInOrderWithoutDebugKeys)
{
    e2e::Probes probes;
    e2e::registerLevelProbes(probes);
    // The lambda holds a reference, so probes must be declared before the script and live as long
    // as it reads.
    Script script([&probes](const std::string& name) { return probes.has(name); });
    std::ifstream text(KEOLI_E2E_PLAYTHROUGH);
    ASSERT_TRUE(text) << KEOLI_E2E_PLAYTHROUGH;
    std::string error;
    // The stream is parsed with an explicit folder instead of calling load, which would look for
    // the routes beside the script file.
    ASSERT_TRUE(script.parse(text, error, false, KEOLI_E2E_ROUTES)) << error;
    std::vector<std::string> played;
    for (const e2e::Command& command : script.commands())
    {
        // Collapses each run of commands from one route into a single name. The script's own lines
        // have an empty source and are skipped, so they do not split a run; the same route played
        // twice with nothing but such lines between would show once.
        if (!command.source.empty() && (played.empty() || played.back() != command.source))
            played.push_back(command.source);
        // The size check comes first so that words[1] and words[2] exist before they are read.
        if (command.words.size() == 3 && command.words[0] == "key")
        {
            EXPECT_FALSE(Script::isDebugKey(command.words[2])) << command.where();
            // Stricter than isDebugKey, which lets Numpad0 through: here no numpad key may be
            // pressed at all.
            EXPECT_EQ(command.words[2].rfind("Numpad", 0), std::string::npos) << command.where();
        }
    }
    // Sources carry the route's name without ".route". The first ten names are the first game, the
    // last two the start of the second.
    const std::vector<std::string> chain = {"level1-opening", "level1", "labyrinth", "forest",
                                            "mirror",         "cave",     "village",  "prison",
                                            "stairway",       "arena",    "level1-opening", "level1"};
    EXPECT_EQ(played, chain);
}

// Each walk reads with the game's probes, from its level's numpad entry, and ends with its census and the window's
// close.
TEST(WalkScriptTest, EveryWalkReadsFromItsEntryAndEndsWithItsCensus)
{
    e2e::Probes probes;
    e2e::registerLevelProbes(probes);
    // Counted so that an empty or wrong folder fails at the end instead of passing with nothing
    // checked.
    int walks = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(KEOLI_E2E_WALKS))
    {
        if (entry.path().extension() != ".walk")
            continue;
        ++walks;
        Script script([&probes](const std::string& name) { return probes.has(name); });
        std::string error;
        ASSERT_TRUE(script.load(entry.path().string(), error)) << error;
        const std::vector<std::string> all = lines(script);
        // Twelve commands of an entry, the census and the close make 14, the least a walk can
        // have; it also keeps the indexes below in range.
        ASSERT_GE(all.size(), 14u) << entry.path();
        // Index 9 is where an entry's expansion presses its numpad key, after the Escape press,
        // the mouse click and "wait 2". Changing that expansion means changing this number.
        EXPECT_EQ(all[9].rfind("key down Numpad", 0), 0u) << entry.path();
        EXPECT_EQ(all[all.size() - 2], "census") << entry.path();
        EXPECT_EQ(all.back(), "close") << entry.path();
    }
    EXPECT_GT(walks, 0) << KEOLI_E2E_WALKS;
}

TEST_F(RouteFolderTest, RouteRefusesItsOwnFaultsAndItself)
{
    write("loop.route", "wait 1\nroute loop\n");
    write("cheat.route", "wait 1\nkey down K\n");
    write("caller.route", "route cheat\n");
    Script script(known);
    std::string error;
    EXPECT_FALSE(script.load((folder / "loop.route").string(), error));
    // The fault is reported at the route command that closes the circle, not at the start of the
    // file.
    EXPECT_EQ(error, "loop.route line 2: route loop plays itself");
    EXPECT_FALSE(script.load((folder / "caller.route").string(), error));
    EXPECT_EQ(error, "cheat.route line 2: a route does not press the debug key K");
    // A scenario file keeps its debug keys, not the routes it plays.
    write("scenario.script", "key down K\nkey up K\nroute cheat\n");
    // K on the scenario's first two lines is accepted; the refusal comes from the played file,
    // which is held to a route's rules whoever plays it.
    EXPECT_FALSE(script.load((folder / "scenario.script").string(), error));
    EXPECT_EQ(error, "cheat.route line 2: a route does not press the debug key K");
}

TEST(ConditionTest, ComparesNumbersAsNumbersAndWordsAsTexts)
{
    e2e::Probes probes;
    ASSERT_TRUE(probes.add("t.ten", [] { return std::string("10.00"); }));
    ASSERT_TRUE(probes.add("t.kind", [] { return std::string("scroll"); }));
    ASSERT_TRUE(probes.add("t.none", [] { return std::string("-"); }));
    // A name can be registered once; the second add is refused, and the cases below still read
    // 10.00.
    EXPECT_FALSE(probes.add("t.ten", [] { return std::string("1"); }));
    // Conditions are split at white space, so a name with a space in it could never be matched by
    // a single word.
    EXPECT_FALSE(probes.add("bad name", [] { return std::string("1"); }));
    const auto has = [&](const std::string& name) { return probes.has(name); };
    // "t.ten > 9.99" tells the two kinds of comparison apart: as text "10.00" sorts before "9.99",
    // as a number it is greater. An order operator needs numbers on both sides, so "t.kind > a" is
    // false although the text sorts later, and the dash of t.none is neither below 5 nor equal to
    // it.
    const struct
    {
        const char* text;
        bool holds;
    } cases[] = {
        {"t.ten == 10", true},
        {"t.ten == 10.001", false},
        {"t.ten != 9", true},
        {"t.ten < 10", false},
        {"t.ten <= 10", true},
        {"t.ten > 9.99", true},
        {"t.ten >= 10.01", false},
        {"t.ten < 100", true},
        {"t.kind == scroll", true},
        {"t.kind != top", true},
        {"t.kind > a", false},
        {"t.none < 5", false},
        {"t.none != 5", true},
        {"t.ten > 1 and t.kind == scroll", true},
        {"t.ten > 1 and t.kind == top", false},
    };
    for (const auto& c : cases)
    {
        std::istringstream stream(c.text);
        std::vector<std::string> words;
        for (std::string word; stream >> word;)
            words.push_back(word);
        e2e::Condition condition;
        std::string error;
        // parse takes a range of words, here all of them, so a condition can also be read out of
        // the middle of a longer command such as hold.
        ASSERT_TRUE(condition.parse(words, 0, words.size(), has, error)) << c.text << ": " << error;
        std::string reading;
        EXPECT_EQ(condition.holds(probes, reading), c.holds) << c.text << ", read " << reading;
        // The condition gives back its own wording, which matches here because the cases use
        // single spaces.
        EXPECT_EQ(condition.text(), c.text);
    }
}

TEST(ProbesTest, GameProbesAreRegisteredAndRoundedToHundredths)
{
    const e2e::Probes probes;
    for (const char* name :
         {"next", "checkpoint", "player.x", "player.y", "player.vx", "player.vy", "player.health", "player.arrows",
          "player.kind", "player.grounded", "enemies", "enemy.dist", "camera.x", "camera.y", "cursor.x",
          "cursor.y"})
        EXPECT_TRUE(probes.has(name)) << name;
    // Rounded, not cut off, which would give 12.34.
    EXPECT_EQ(e2e::Probes::hundredths(12.345678), "12.35");
    // Plain formatting to two decimals would print -0.00; the sign must go, so that a value just
    // below zero reads like zero.
    EXPECT_EQ(e2e::Probes::hundredths(-0.001), "0.00");
    EXPECT_EQ(e2e::Probes::hundredths(-4.5), "-4.50");
}

TEST(ProbesTest, LevelProbesAreRegisteredAndReadADashOutsideTheirLevels)
{
    e2e::Probes probes;
    e2e::registerLevelProbes(probes);
    // No level is current and no fight has made the boss.
    for (const char* name :
         {"forest.barrier", "boss.health", "boss.phase", "boss.x", "boss.y", "boss.dx", "boss.dy", "cave.elevator.y",
          "cave.rock", "cave.gates", "cave.spider"})
    {
        // Asserted before the read, so that a missing name is reported as such.
        ASSERT_TRUE(probes.has(name)) << name;
        // With a dash, order comparisons do not hold: "boss.health < 1" stays false before the
        // fight, while a != against a number is true. Conditions on these probes have to allow for
        // that.
        EXPECT_EQ(probes.read(name), "-") << name;
    }
}

TEST(InputLogTest, EveryEntryReadsBackToTheSameEvent)
{
    // Mouse buttons and the wheel carry the pointer's position here, the wheel's delta coming
    // before it, unlike the script commands of the same name. Button 31 is the last one SFML
    // supports.
    for (const char* entry : {"key down Escape", "key up Numpad3", "mouse move 640 -2", "mouse down right 10 20",
                              "mouse up left 0 0", "mouse wheel -2 300 400", "joystick connect 0",
                              "joystick disconnect 1", "joystick down 0 6", "joystick up 2 31", "close"})
    {
        sf::Event event;
        // Asserted, since describe may read the event only once toEvent has filled it.
        ASSERT_TRUE(e2e::InputLog::toEvent(entry, event)) << entry;
        EXPECT_EQ(e2e::InputLog::describe(event), entry);
    }
    sf::Event event;
    // In turn: a name SFML's Escape key does not have, a missing Y, a wheel without its full
    // position, a joystick beyond SFML's eight, an unknown word and an empty entry.
    for (const char* entry : {"key down Esc", "mouse move 1", "mouse wheel 1 2", "joystick down 9 1", "open", ""})
        EXPECT_FALSE(e2e::InputLog::toEvent(entry, event)) << entry;
}

TEST(InputLogTest, LoadRefusesALineWithoutFrameOrInput)
{
    const fs::path path = fs::temp_directory_path() / "e2e-inputs-test.log";
    std::ofstream(path) << "00002 key down Escape\n00002 shot 01-a.png\n00003 close\n";
    e2e::InputLog::Frames frames;
    std::string error;
    ASSERT_TRUE(e2e::InputLog::load(path.string(), frames, error)) << error;
    // Three lines but two frames: entries with the same number are gathered, so frame 2 holds the
    // key and the shot, in one list of two.
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[2].size(), 2u);
    // Opening the file anew empties it, so the second line here is the one without a frame number,
    // and the error counts lines from 1.
    std::ofstream(path) << "00002 key down Escape\nkey up Escape\n";
    EXPECT_FALSE(e2e::InputLog::load(path.string(), frames, error));
    EXPECT_EQ(error, "line 2: not a frame and an input");
    // Frame numbers start at 1, so a line for frame 0 is refused even though its input is well
    // formed.
    std::ofstream(path) << "00000 close\n";
    EXPECT_FALSE(e2e::InputLog::load(path.string(), frames, error));
    fs::remove(path);
}

} // namespace
