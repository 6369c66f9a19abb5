/*
 * Splits each frame's processor and wall time among columns and writes one row when the present
 * phase ends. Engine phases are mapped to columns and go through the same start and end as the
 * driver's own calls. Those two keep a depth, a start reading and a spent total per column, and
 * writeRow prints the totals and resets them for the next frame.
 */
#include "tests/e2e/FrameTimes.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace e2e
{

namespace
{

// Present leaves the switch by its break, so the return below also covers a value that no case
// names.
FrameTimes::Column columnOf(ombel::FrameObserver::Phase phase)
{
    switch (phase)
    {
        case ombel::FrameObserver::Phase::PhysicsStep:
            return FrameTimes::Column::PhysicsStep;
        case ombel::FrameObserver::Phase::Composition:
            return FrameTimes::Column::Composition;
        case ombel::FrameObserver::Phase::Screenshot:
            return FrameTimes::Column::Shot;
        case ombel::FrameObserver::Phase::Present:
            break;
    }
    return FrameTimes::Column::Present;
}

std::size_t index(FrameTimes::Column column)
{
    return static_cast<std::size_t>(column);
}

std::string milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", seconds * 1000.0);
    return text;
}

} // namespace

FrameTimes::FrameTimes(Clock cpu, Clock wall) : m_cpu(std::move(cpu)), m_wall(std::move(wall)) {}

bool FrameTimes::open(const std::string& path)
{
    m_file.open(path, std::ios::out | std::ios::trunc);
    if (!m_file)
        return false;
    m_file << "frame\tlevel";
    for (int i = 0; i < ColumnCount; ++i)
    {
        const std::string name = columnName(static_cast<Column>(i));
        m_file << '\t' << name << "_cpu_ms\t" << name << "_wall_ms";
    }
    m_file << '\n';
    return static_cast<bool>(m_file);
}

void FrameTimes::start(Column column)
{
    // Only the outermost start reads the clocks; one nested in the same column just deepens the
    // count.
    if (m_depth[index(column)]++ > 0)
        return;
    m_cpuStart[index(column)] = m_cpu();
    m_wallStart[index(column)] = m_wall();
}

void FrameTimes::end(Column column)
{
    const std::size_t ended = index(column);
    // An end without a start returns before the decrement, so the depth cannot go below zero. An
    // inner end lowers the depth and leaves the span running.
    if (m_depth[ended] == 0 || --m_depth[ended] > 0)
        return;
    const double cpu = m_cpu() - m_cpuStart[ended];
    const double wall = m_wall() - m_wallStart[ended];
    m_cpuSpent[ended] += cpu;
    m_wallSpent[ended] += wall;
    // The columns around it start that much later.
    for (std::size_t i = 0; i < ColumnCount; ++i)
    {
        // Shifting the start removes the inner span from the outer one. With an update started at
        // 1 ms and driver work from 2 to 3, the update's start moves to 2, so its end at 4 counts
        // 2 ms, not 3.
        if (i != ended && m_depth[i] > 0)
        {
            m_cpuStart[i] += cpu;
            m_wallStart[i] += wall;
        }
    }
}

void FrameTimes::phaseStarted(Phase phase)
{
    start(columnOf(phase));
}

void FrameTimes::phaseEnded(Phase phase)
{
    end(columnOf(phase));
    // The row comes after end, so that it holds the present span just closed.
    if (phase == Phase::Present)
        writeRow();
}

double FrameTimes::threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double FrameTimes::steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* FrameTimes::columnName(Column column)
{
    switch (column)
    {
        case Column::PhysicsStep:
            return "physics";
        case Column::StateDraw:
            return "state_draw";
        case Column::StateUpdate:
            return "state_update";
        case Column::Composition:
            return "composition";
        case Column::Present:
            return "present";
        case Column::Driver:
            return "driver";
        case Column::Shot:
            return "shot";
    }
    return "?";
}

void FrameTimes::writeRow()
{
    ++m_rows;
    // Read before the row is formatted, so that the differences taken at the end cover the
    // writing.
    const double cpu = m_cpu();
    const double wall = m_wall();
    if (m_file.is_open())
    {
        m_file << m_rows << '\t' << m_level;
        for (std::size_t i = 0; i < ColumnCount; ++i)
            m_file << '\t' << milliseconds(m_cpuSpent[i]) << '\t' << milliseconds(m_wallSpent[i]);
        m_file << '\n';
    }
    m_level = "-";
    m_cpuSpent.fill(0.0);
    m_wallSpent.fill(0.0);
    // Must follow the fills, which would wipe it: the cost of this row opens the driver's total
    // for the next one.
    m_cpuSpent[index(Column::Driver)] = m_cpu() - cpu;
    m_wallSpent[index(Column::Driver)] = m_wall() - wall;
}

} // namespace e2e
