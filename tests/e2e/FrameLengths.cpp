/*
 * Sums ticks and frame counts per screen name in a list that grows in order of first sight. Means
 * and budget shares are worked out only when the text is asked for, so nothing is rounded before
 * it is printed.
 */
#include "tests/e2e/FrameLengths.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace e2e
{

// A frequency or budget of zero or less becomes 1, since text divides by both.
FrameLengths::FrameLengths(std::int64_t ticksPerSecond, double budgetMs)
    : m_ticksPerSecond(ticksPerSecond > 0 ? ticksPerSecond : 1), m_budgetMs(budgetMs > 0.0 ? budgetMs : 1.0)
{
}

void FrameLengths::add(const std::string& screen, std::int64_t ticks)
{
    if (ticks < 0)
        return;
    auto found = std::find_if(m_screens.begin(), m_screens.end(), [&](const Screen& s) { return s.name == screen; });
    if (found == m_screens.end())
        found = m_screens.insert(m_screens.end(), Screen{screen});
    ++found->frames;
    found->ticks += ticks;
}

std::string FrameLengths::text() const
{
    char line[160];
    std::snprintf(line, sizeof line, "# screen frames mean_ms share_of_%g_ms\n", m_budgetMs);
    std::string text = line;
    for (const Screen& screen : m_screens)
    {
        // No division by zero here: add is what lists a screen, and it counts a frame at once.
        const double meanMs =
            static_cast<double>(screen.ticks) * 1000.0 / static_cast<double>(m_ticksPerSecond) /
            static_cast<double>(screen.frames);
        std::snprintf(line, sizeof line, "%s %lld %.2f %.3f\n", screen.name.c_str(),
                      static_cast<long long>(screen.frames), meanMs, meanMs / m_budgetMs);
        text += line;
    }
    return text;
}

bool FrameLengths::write(const std::string& path) const
{
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    file << text();
    return static_cast<bool>(file);
}

} // namespace e2e
