/*
 * Measures time as the difference of two counter values from a TimeSource, divided by its
 * frequency. The source is not owned and has to outlive the timer. Call start before asking for
 * elapsed time, as the start count is 0 until then.
 */
#include "utils/Timer.h"

#include "utils/SteadyTimeSource.h"

#include <iostream>

namespace tools
{

Timer::Timer(TimeSource* source)
    : m_startCount(0), m_currentCount(0), m_frequency(0),
      m_source(source != nullptr ? source : &SteadyTimeSource::getDefault())
{
    m_frequency = m_source->frequency();
}

void Timer::start()
{
    m_startCount = m_source->now();
}

void Timer::restart()
{
    m_startCount = 0;
    m_currentCount = 0;
    start();
}

void Timer::stop()
{
    m_currentCount = m_source->now();
}

double Timer::getElapsedSeconds()
{
    // Reads the counter afresh, which overwrites the count stop stored.
    m_currentCount = m_source->now();
    return static_cast<double>(m_currentCount - m_startCount) / static_cast<double>(m_frequency);
}

double Timer::getElapsedMilliseconds()
{
    return getElapsedSeconds() * 1000.0;
}

void Timer::printElapsed(const std::string& name)
{
    const double milliseconds = getElapsedMilliseconds();
    if (!name.empty())
        std::cout << "[Timer] " << name << " : " << milliseconds << std::endl;
    else
        std::cout << "[Timer] " << milliseconds << ", " << 63 << "src\\ombel\\utils\\Timer" << std::endl;
}

void Timer::throttle(float budget, float pause)
{
    const float elapsed = static_cast<float>(getElapsedSeconds());
    if (!(elapsed > budget))
        return;

    // With a budget of 0.25, a pause of 0.75 and 0.5 seconds elapsed, this sleeps 250 ms.
    if (pause > elapsed)
    {
        const float rest = pause - elapsed;
        if (rest < 0.f || rest > pause)
            std::cout << "Sleep Wrong Diff " << rest * 1000.f;
        const float milliseconds = rest * 1000.f;
        m_source->sleepMilliseconds(milliseconds > 0.f ? static_cast<unsigned>(milliseconds) : 0u);
    }
    else
    {
        m_source->sleepMilliseconds(1);
    }

    // Comes after the sleep, so that the pause does not count against the next budget.
    restart();
}

} // namespace tools
