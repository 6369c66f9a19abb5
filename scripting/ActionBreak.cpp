/*
 * Counts a wait down by the frame times it is given. Starting and reading both refill the count
 * from the full time, so a replayed wait lasts as long as the first.
 */
#include "scripting/ActionBreak.h"

#include "scripting/ActionText.h"

#include <cmath>
#include <string>

namespace ombel
{

ActionBreak::ActionBreak(float time) : m_time(std::isfinite(time) ? time : 0.f), m_remaining(m_time) {}

void ActionBreak::start()
{
    Action::start();
    m_remaining = m_time;
}

void ActionBreak::update(float dt)
{
    // A NaN subtracted here would stay in the remaining time, and the comparison with 0 would then
    // never hold.
    if (!std::isfinite(dt))
        return;
    // With a time of 1 and frames of 0.4 the rest goes 0.6, 0.2, -0.2, so the third update
    // finishes.
    m_remaining -= dt;
    if (m_remaining <= 0.f)
        setFinished(true);
}

void ActionBreak::printHeader(std::ostream& stream) const
{
    stream << "ActionBreak\n{\n";
}

void ActionBreak::print(std::ostream& stream) const
{
    stream << "\ttime " << m_time << "\n";
}

void ActionBreak::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
        if (word == "time")
            actiontext::readNumber(stream, m_time);
    if (!std::isfinite(m_time))
        m_time = 0.f;
    m_remaining = m_time;
}

} // namespace ombel
