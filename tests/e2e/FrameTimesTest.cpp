// FrameTimes: one row a frame with each phase's processor and wall time, on scripted clocks.
#include "tests/e2e/FrameTimes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using e2e::FrameTimes;
using Column = FrameTimes::Column;
using Phase = ombel::FrameObserver::Phase;

std::vector<std::string> lines(const std::string& path)
{
    std::ifstream stream(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

TEST(FrameTimesTest, EachFrameIsARowOfItsPhasesInMillisecondsAndAFrameWithoutStateReadsZero)
{
    // Each reading moves the processor clock by 1 ms and the wall clock by 3 ms.
    double cpu = 0.0;
    double wall = 100.0;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("keoli-frame-times-" + std::to_string(::getpid()) + ".tsv"))
            .string();
    {
        FrameTimes times([&cpu] { return cpu += 0.001; }, [&wall] { return wall += 0.003; });
        ASSERT_TRUE(times.open(path));

        // Frame 1: every phase; frame 2: no current state, so no level and no state phases.
        for (int frame = 1; frame <= 2; ++frame)
        {
            times.phaseStarted(Phase::PhysicsStep);
            times.phaseEnded(Phase::PhysicsStep);
            if (frame == 1)
            {
                times.setLevel("STATE_LEVEL1");
                times.start(Column::StateDraw);
                times.end(Column::StateDraw);
                times.start(Column::StateUpdate);
                times.end(Column::StateUpdate);
            }
            times.phaseStarted(Phase::Composition);
            times.phaseEnded(Phase::Composition);
            times.phaseStarted(Phase::Present);
            times.phaseEnded(Phase::Present);
        }
        EXPECT_EQ(times.rows(), 2);
    }

    // The first row's writing is the driver's in the second row.
    const std::vector<std::string> expected = {
        "frame\tlevel\tphysics_cpu_ms\tphysics_wall_ms\tstate_draw_cpu_ms\tstate_draw_wall_ms\tstate_update_cpu_ms\t"
        "state_update_wall_ms\tcomposition_cpu_ms\tcomposition_wall_ms\tpresent_cpu_ms\tpresent_wall_ms\t"
        "driver_cpu_ms\tdriver_wall_ms\tshot_cpu_ms\tshot_wall_ms",
        "1\tSTATE_LEVEL1\t1.0000\t3.0000\t1.0000\t3.0000\t1.0000\t3.0000\t1.0000\t3.0000\t1.0000\t3.0000\t0.0000\t"
        "0.0000\t0.0000\t0.0000",
        "2\t-\t1.0000\t3.0000\t0.0000\t0.0000\t0.0000\t0.0000\t1.0000\t3.0000\t1.0000\t3.0000\t1.0000\t3.0000\t"
        "0.0000\t0.0000"};
    EXPECT_EQ(lines(path), expected);
    std::filesystem::remove(path);
}

// The driver's work done inside the game's phases (a traced sound inside the update, a screenshot inside the
// composition) counts in its own column only: the phase around it loses that span. A span opened again while open
// counts once; an end without a start counts nothing.
TEST(FrameTimesTest, TheDriversWorkInsideAPhaseCountsInItsOwnColumnOnly)
{
    // Each reading moves the processor clock by 1 ms and the wall clock by 2 ms.
    double cpu = 0.0;
    double wall = 0.0;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("keoli-frame-nested-" + std::to_string(::getpid()) + ".tsv"))
            .string();
    {
        FrameTimes times([&cpu] { return cpu += 0.001; }, [&wall] { return wall += 0.002; });
        ASSERT_TRUE(times.open(path));
        times.end(Column::Driver);
        times.setLevel("STATE_LEVEL2_CAVE");
        times.start(Column::StateUpdate);
        times.start(Column::Driver);
        times.start(Column::Driver);
        times.end(Column::Driver);
        times.end(Column::Driver);
        times.end(Column::StateUpdate);
        times.phaseStarted(Phase::Composition);
        times.phaseStarted(Phase::Screenshot);
        times.phaseEnded(Phase::Screenshot);
        times.phaseEnded(Phase::Composition);
        times.phaseStarted(Phase::Present);
        times.phaseEnded(Phase::Present);
    }

    // Update: 3 readings' span less the driver's 1; composition: 3 less the shot's 1.
    const std::vector<std::string> file = lines(path);
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[1], "1\tSTATE_LEVEL2_CAVE\t0.0000\t0.0000\t0.0000\t0.0000\t2.0000\t4.0000\t2.0000\t4.0000\t"
                       "1.0000\t2.0000\t1.0000\t2.0000\t1.0000\t2.0000");
    std::filesystem::remove(path);
}

} // namespace
