// FrameFigures: a frame-times file summed up per state (loading screens apart, frames without a state left out, the
// driver's own work apart from the game's share), nearest-rank percentiles, faulty files refused, a last row cut
// short left out.
#include "tests/e2e/FrameFigures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

using e2e::FrameFigures;

const char* const Header = "frame\tlevel\tphysics_cpu_ms\tphysics_wall_ms\tstate_draw_cpu_ms\tstate_draw_wall_ms\t"
                           "state_update_cpu_ms\tstate_update_wall_ms\tcomposition_cpu_ms\tcomposition_wall_ms\t"
                           "present_cpu_ms\tpresent_wall_ms\tdriver_cpu_ms\tdriver_wall_ms\tshot_cpu_ms\t"
                           "shot_wall_ms\n";

/// A row whose columns take physics, draw, update, composition, present, driver, shot milliseconds of processor time
/// (wall 9).
std::string row(int frame, const std::string& level, double physics, double draw, double update,
                double composition = 0.0, double present = 0.0, double driver = 0.0, double shot = 0.0)
{
    std::ostringstream text;
    text << frame << '\t' << level;
    for (double cpu : {physics, draw, update, composition, present, driver, shot})
        text << '\t' << cpu << "\t9";
    text << '\n';
    return text.str();
}

TEST(FrameFiguresTest, PercentilesAreNearestRanks)
{
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    const struct
    {
        std::vector<double> samples;
        double mean, p50, p99, max;
    } cases[] = {
        {{}, 0, 0, 0, 0},
        {{4}, 4, 4, 4, 4},
        {{3, 1, 2}, 2, 2, 3, 3},
        {{1, 2, 3, 4}, 2.5, 2, 4, 4},
        {hundred, 50.5, 50, 99, 100},
    };
    for (const auto& c : cases)
    {
        const FrameFigures::Figures f = FrameFigures::figures(c.samples);
        EXPECT_DOUBLE_EQ(f.mean, c.mean) << c.samples.size();
        EXPECT_DOUBLE_EQ(f.p50, c.p50) << c.samples.size();
        EXPECT_DOUBLE_EQ(f.p99, c.p99) << c.samples.size();
        EXPECT_DOUBLE_EQ(f.max, c.max) << c.samples.size();
    }
}

TEST(FrameFiguresTest, StatesInOrderOfAppearanceWithLoadingApartAndTheGameShareSummed)
{
    std::istringstream text(std::string(Header) + row(1, "-", 0, 0, 0) +
                            row(2, "STATE_LEVEL1", 1, 2, 3, 7, 8, 0.5, 40) + row(3, "STATE_LOADING", 0.5, 0.5, 0.5) +
                            row(4, "STATE_LEVEL1", 3, 2, 1, 5, 6, 1.5) + row(5, "STATE_LABYRINTH", 4, 4, 4));
    FrameFigures figures;
    std::string error;
    ASSERT_TRUE(figures.read(text, error)) << error;
    ASSERT_EQ(figures.states().size(), 3u);
    const FrameFigures::State& level1 = figures.states()[0];
    EXPECT_EQ(level1.name, "STATE_LEVEL1");
    EXPECT_EQ(level1.frames, 2);
    EXPECT_DOUBLE_EQ(level1.cpu[0].mean, 2.0);
    EXPECT_DOUBLE_EQ(level1.cpu[0].max, 3.0);
    EXPECT_DOUBLE_EQ(level1.cpu[3].mean, 6.0);
    // The driver's own work and its shots are reported apart, outside the game's share.
    EXPECT_DOUBLE_EQ(level1.cpu[static_cast<int>(e2e::FrameTimes::Column::Driver)].mean, 1.0);
    EXPECT_DOUBLE_EQ(level1.cpu[static_cast<int>(e2e::FrameTimes::Column::Driver)].max, 1.5);
    EXPECT_DOUBLE_EQ(level1.cpu[static_cast<int>(e2e::FrameTimes::Column::Shot)].mean, 20.0);
    EXPECT_DOUBLE_EQ(level1.cpu[FrameFigures::Game].mean, 6.0);
    EXPECT_EQ(figures.states()[1].name, "STATE_LOADING");
    EXPECT_EQ(figures.states()[2].name, "STATE_LABYRINTH");

    EXPECT_EQ(figures.heaviest({"STATE_LEVEL1", "STATE_LABYRINTH"})->name, "STATE_LABYRINTH");
    EXPECT_EQ(figures.heaviest({"STATE_LEVEL1"})->name, "STATE_LEVEL1");
    EXPECT_EQ(figures.heaviest({"STATE_LEVEL3"}), nullptr);
    const std::string table = figures.table();
    EXPECT_NE(table.find("| STATE_LEVEL1 | 2 | game | 6.000 | 6.000 | 6.000 | 6.000 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| STATE_LABYRINTH | 1 | present |"), std::string::npos) << table;
    EXPECT_NE(table.find("| STATE_LEVEL1 | 2 | driver | 1.000 | 0.500 | 1.500 | 1.500 |"), std::string::npos) << table;
}

TEST(FrameFiguresTest, FaultyFilesAreRefusedWithTheirLine)
{
    const struct
    {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "line 1: not a frame-times header"},
        {"frame\tlevel\n", "line 1: not a frame-times header"},
        {std::string(Header) + "1\tSTATE_LEVEL1\t1\n", "line 2: 3 columns, not 16"},
        {std::string(Header) + row(1, "STATE_LEVEL1", 1, 1, 1) + row(2, "STATE_LEVEL1", -1, 1, 1),
         "line 3: a time that is no number of milliseconds"},
        {std::string(Header) + row(1, "STATE_LEVEL1", 1, 1, 1).replace(15, 1, "x"),
         "line 2: a time that is no number of milliseconds"},
    };
    for (const auto& c : cases)
    {
        std::istringstream text(c.text);
        FrameFigures figures;
        std::string error;
        EXPECT_FALSE(figures.read(text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(figures.states().empty());
    }
}

// A run stopped while it wrote a row leaves that row without its newline, cut anywhere: the rows before it are read
// and the cut one is left out with a note, even when what is left of it would read as a row.
TEST(FrameFiguresTest, ALastRowCutShortIsLeftOutWithANote)
{
    const std::string whole = row(3, "STATE_LABYRINTH", 4, 4, 4);
    const std::string before = std::string(Header) + row(1, "STATE_LEVEL1", 1, 2, 3) + row(2, "STATE_LEVEL1", 3, 2, 1);
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{2}, std::size_t{9}, std::size_t{20}, whole.size() - 2, whole.size() - 1})
    {
        std::istringstream text(before + whole.substr(0, length));
        FrameFigures figures;
        std::string error;
        ASSERT_TRUE(figures.read(text, error)) << length << ": " << error;
        EXPECT_EQ(figures.note(), "line 4: cut short, left out") << length;
        ASSERT_EQ(figures.states().size(), 1u) << length;
        EXPECT_EQ(figures.states()[0].frames, 2) << length;
        EXPECT_DOUBLE_EQ(figures.states()[0].cpu[FrameFigures::Game].mean, 6.0) << length;
    }

    // The whole file read after a cut one: nothing left out, the earlier note gone.
    FrameFigures figures;
    std::string error;
    std::istringstream cut(before + "3\tSTATE_LAB");
    ASSERT_TRUE(figures.read(cut, error)) << error;
    std::istringstream text(before + whole);
    ASSERT_TRUE(figures.read(text, error)) << error;
    EXPECT_EQ(figures.note(), "");
    EXPECT_EQ(figures.states().size(), 2u);
}

// Only the last row may be cut: a malformed row before it, or a malformed last row that ends with its newline, is a
// fault of the file.
TEST(FrameFiguresTest, AMalformedRowBeforeTheCutOneOrEndedByItsNewlineIsStillRefused)
{
    const struct
    {
        std::string text;
        const char* error;
    } cases[] = {
        {std::string(Header) + "1\tSTATE_LEVEL1\t1\n" + row(2, "STATE_LEVEL1", 1, 1, 1).substr(0, 10),
         "line 2: 3 columns, not 16"},
        {std::string(Header) + row(1, "STATE_LEVEL1", 1, 1, 1) + "2\tSTATE_LEVEL1\t1\n", "line 3: 3 columns, not 16"},
        {std::string(Header) + row(1, "STATE_LEVEL1", 1, 1, 1) + "\n" + row(3, "STATE_LEVEL1", 1, 1, 1).substr(0, 5),
         "line 3: 0 columns, not 16"},
        {"frame\tlevel\tphys", "line 1: not a frame-times header"},
    };
    for (const auto& c : cases)
    {
        std::istringstream text(c.text);
        FrameFigures figures;
        std::string error;
        EXPECT_FALSE(figures.read(text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(figures.states().empty());
        EXPECT_EQ(figures.note(), "");
    }
}

} // namespace
