/*
 * Turns a tab-separated log of frame times into statistics per state and formats them as a
 * Markdown table. read() checks the header and the rows, gathers processor times by state and
 * passes each gathered column through figures() into m_states. table() and heaviest() work from
 * m_states alone, so they have nothing to show until a read() has succeeded. Wall times are
 * checked for validity but not kept.
 */
#include "tests/e2e/FrameFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <sstream>

namespace e2e
{

namespace
{

using Column = FrameTimes::Column;

// Empty fields between tabs are kept, but getline yields none after a trailing tab, and an empty
// line gives no fields at all.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

std::string expectedHeader()
{
    std::string header = "frame\tlevel";
    for (int i = 0; i < FrameTimes::ColumnCount; ++i)
    {
        const std::string name = FrameTimes::columnName(static_cast<Column>(i));
        header += "\t" + name + "_cpu_ms\t" + name + "_wall_ms";
    }
    return header;
}

bool toMilliseconds(const std::string& text, double& value)
{
    // For empty text strtod would leave end at the start, which is also the end, so the check
    // below would accept it as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Reaching the end of the text rules out trailing characters as in "1.5x"; isfinite rules out
    // "inf" and "nan", which strtod parses.
    return end == text.c_str() + text.size() && std::isfinite(value) && value >= 0.0;
}

std::string fixed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

FrameFigures::Figures FrameFigures::figures(std::vector<double> samples)
{
    Figures result;
    if (samples.empty())
        return result;
    // samples is the function's own copy, so sorting leaves the caller's order alone.
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    const auto rank = [&](double q)
    {
        // The rank counts from 1 and is clamped to 1..n before becoming an index. With n = 4, p50
        // takes ceil(2.0) = 2, the second smallest, and p99 takes ceil(3.96) = 4, the largest.
        const auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(n)));
        return samples[std::min(n, std::max<std::size_t>(k, 1)) - 1];
    };
    result.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(n);
    result.p50 = rank(0.50);
    result.p99 = rank(0.99);
    result.max = samples.back();
    return result;
}

const char* FrameFigures::phaseName(int phase)
{
    // Game is one past the last column, so columnName has no entry for it.
    return phase == Game ? "game" : FrameTimes::columnName(static_cast<Column>(phase));
}

bool FrameFigures::read(std::istream& stream, std::string& error)
{
    // m_states is filled only after the last row has passed, so any failure below leaves it empty.
    m_states.clear();
    m_note.clear();
    std::string line;
    if (!std::getline(stream, line) || line != expectedHeader())
    {
        error = "line 1: not a frame-times header";
        return false;
    }
    const std::size_t columns = 2 + 2 * FrameTimes::ColumnCount;
    // The map iterates in name order; this list preserves the order of first appearance.
    std::vector<std::string> order;
    std::map<std::string, std::array<std::vector<double>, FrameTimes::ColumnCount + 1>> samples;
    for (int number = 2; std::getline(stream, line); ++number)
    {
        // The file ended before the row's newline: the writer was stopped mid-row.
        if (stream.eof())
        {
            // getline sets eof only when it meets the end before a newline; after a complete last
            // row the next getline fails and ends the loop instead.
            m_note = "line " + std::to_string(number) + ": cut short, left out";
            break;
        }
        const std::vector<std::string> fields = splitTabs(line);
        if (fields.size() != columns)
        {
            error = "line " + std::to_string(number) + ": " + std::to_string(fields.size()) + " columns, not " +
                    std::to_string(columns);
            return false;
        }
        std::array<double, FrameTimes::ColumnCount> cpu{};
        for (int i = 0; i < FrameTimes::ColumnCount; ++i)
        {
            double wall = 0.0;
            // Each column holds a processor and a wall time after the two leading fields: i = 1
            // reads fields 4 and 5.
            if (!toMilliseconds(fields[2 + 2 * i], cpu[i]) || !toMilliseconds(fields[3 + 2 * i], wall))
            {
                error = "line " + std::to_string(number) + ": a time that is no number of milliseconds";
                return false;
            }
        }
        const std::string& state = fields[1];
        // Skipped only after its times were checked, so a faulty row without a state still fails
        // the file.
        if (state == "-")
            continue;
        // Must come before samples[state], which inserts the key.
        if (samples.find(state) == samples.end())
            order.push_back(state);
        auto& of = samples[state];
        for (int i = 0; i < FrameTimes::ColumnCount; ++i)
            of[i].push_back(cpu[i]);
        // Summed frame by frame, because percentiles of the share can't be derived from those of
        // its parts.
        of[Game].push_back(cpu[static_cast<int>(Column::PhysicsStep)] + cpu[static_cast<int>(Column::StateUpdate)] +
                           cpu[static_cast<int>(Column::StateDraw)]);
    }
    for (const std::string& name : order)
    {
        State state;
        state.name = name;
        state.frames = static_cast<int>(samples[name][Game].size());
        for (int i = 0; i <= Game; ++i)
            state.cpu[i] = figures(samples[name][i]);
        m_states.push_back(state);
    }
    return true;
}

std::string FrameFigures::table() const
{
    std::string text = "| state | frames | phase | mean ms | p50 ms | p99 ms | max ms |\n|---|---:|---|---:|---:|---:|---:|\n";
    for (const State& state : m_states)
    {
        for (int i = 0; i <= Game; ++i)
        {
            const Figures& f = state.cpu[i];
            text += "| " + state.name + " | " + std::to_string(state.frames) + " | " + phaseName(i) + " | " +
                    fixed(f.mean) + " | " + fixed(f.p50) + " | " + fixed(f.p99) + " | " + fixed(f.max) + " |\n";
        }
    }
    return text;
}

const FrameFigures::State* FrameFigures::heaviest(const std::vector<std::string>& names) const
{
    const State* found = nullptr;
    for (const State& state : m_states)
    {
        // The strict comparison keeps the earlier state on a tie. The pointer returned leads into
        // m_states, so the next read() invalidates it.
        if (std::find(names.begin(), names.end(), state.name) != names.end() && (found == nullptr || state.cpu[Game].mean > found->cpu[Game].mean))
            found = &state;
    }
    return found;
}

} // namespace e2e
