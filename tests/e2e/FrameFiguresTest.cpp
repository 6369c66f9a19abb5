// FrameFigures: a frame-times file summed up per state (loading screens apart, frames without a state left out),
// nearest-rank percentiles, faulty files refused.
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
                           "present_cpu_ms\tpresent_wall_ms\n";

/// A row whose phases take physics, draw, update, composition, present milliseconds of processor time (wall 9).
std::string row(int frame, const std::string& level, double physics, double draw, double update,
                double composition = 0.0, double present = 0.0)
{
    std::ostringstream text;
    text << frame << '\t' << level;
    for (double cpu : {physics, draw, update, composition, present})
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
    std::istringstream text(std::string(Header) + row(1, "-", 0, 0, 0) + row(2, "STATE_LEVEL1", 1, 2, 3, 7, 8) +
                            row(3, "STATE_LOADING", 0.5, 0.5, 0.5) + row(4, "STATE_LEVEL1", 3, 2, 1, 5, 6) +
                            row(5, "STATE_LABYRINTH", 4, 4, 4));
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
    EXPECT_DOUBLE_EQ(level1.cpu[FrameFigures::Game].mean, 6.0);
    EXPECT_EQ(figures.states()[1].name, "STATE_LOADING");
    EXPECT_EQ(figures.states()[2].name, "STATE_LABYRINTH");

    EXPECT_EQ(figures.heaviest({"STATE_LEVEL1", "STATE_LABYRINTH"})->name, "STATE_LABYRINTH");
    EXPECT_EQ(figures.heaviest({"STATE_LEVEL1"})->name, "STATE_LEVEL1");
    EXPECT_EQ(figures.heaviest({"STATE_LEVEL3"}), nullptr);
    const std::string table = figures.table();
    EXPECT_NE(table.find("| STATE_LEVEL1 | 2 | game | 6.000 | 6.000 | 6.000 | 6.000 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| STATE_LABYRINTH | 1 | present |"), std::string::npos) << table;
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
        {std::string(Header) + "1\tSTATE_LEVEL1\t1\n", "line 2: 3 columns, not 12"},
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

} // namespace
