#ifndef TESTS_E2E_FRAMETIMES_H
#define TESTS_E2E_FRAMETIMES_H

#include "Core/FrameObserver.h"

#include <array>
#include <fstream>
#include <functional>
#include <string>

namespace e2e
{

/// The main thread's processor time and the wall time of each phase of every frame, one row a frame in a
/// tab-separated file: "frame level" then, per column in Column order, "<column>_cpu_ms <column>_wall_ms". The
/// engine reports its phases as the frame observer (a screenshot in a column of its own); the state's draw and
/// update and the driver's own work come through start and end. A column started while others are open is taken
/// out of them, so that each span counts in one column only; started again while open, it counts its outermost span
/// once. A row is written when the frame's present ends, and the writing counts as the driver's in the next row; a
/// column the frame did not run reads 0, a frame without a level "-".
class FrameTimes : public ombel::FrameObserver
{
public:
    /// The columns, in frame order.
    enum class Column
    {
        PhysicsStep,
        StateDraw,
        StateUpdate,
        Composition,
        Present,
        /// The driver's own work: its calls after the update and at switches, the trace's lines, this file's rows.
        Driver,
        /// The screenshots the driver asks for, made and saved by the engine.
        Shot
    };
    static constexpr int ColumnCount = 7;
    /// A reading in seconds.
    using Clock = std::function<double()>;

    /// By default the calling thread's processor time (CLOCK_THREAD_CPUTIME_ID) and the steady clock.
    FrameTimes(Clock cpu = threadCpuSeconds, Clock wall = steadySeconds);

    /// Writes the header to path (replacing the file) and the rows from now on; false when it cannot be written.
    [[nodiscard]] bool open(const std::string& path);
    /// The level named on this frame's row.
    void setLevel(const std::string& level) { m_level = level; }
    void start(Column column);
    void end(Column column);

    void phaseStarted(Phase phase) override;
    void phaseEnded(Phase phase) override;

    /// Rows written so far.
    int rows() const { return m_rows; }

    static double threadCpuSeconds();
    static double steadySeconds();
    static const char* columnName(Column column);

private:
    void writeRow();

    Clock m_cpu;
    Clock m_wall;
    std::ofstream m_file;
    std::string m_level = "-";
    /// How deep each column is open, this frame's readings at the start of each open column, and the seconds spent
    /// per column.
    std::array<int, ColumnCount> m_depth{};
    std::array<double, ColumnCount> m_cpuStart{};
    std::array<double, ColumnCount> m_wallStart{};
    std::array<double, ColumnCount> m_cpuSpent{};
    std::array<double, ColumnCount> m_wallSpent{};
    int m_rows = 0;
};

} // namespace e2e

#endif
