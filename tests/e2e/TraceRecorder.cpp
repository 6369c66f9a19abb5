/*
 * Puts the current frame number before each text, keeps the result in m_lines and writes it to
 * m_file. Audio events and changed fields become text and go through line, while lines writes a
 * batch. Searches read m_lines, not the file; open has to come first for the file to receive
 * anything.
 */
#include "tests/e2e/TraceRecorder.h"

#include <cstdio>

namespace e2e
{

bool TraceRecorder::open(const std::string& path)
{
    m_file.open(path, std::ios::out | std::ios::trunc);
    return static_cast<bool>(m_file);
}

void TraceRecorder::line(const std::string& text)
{
    char frame[16];
    // Frame 42 with "audio stop" gives "00042 audio stop"; from 100000 on the number simply grows
    // wider.
    std::snprintf(frame, sizeof frame, "%05d ", m_frame);
    m_lines.push_back(frame + text);
    // Flushed at once: a run that crashes keeps what it traced.
    m_file << m_lines.back() << std::endl;
}

void TraceRecorder::lines(const std::vector<std::string>& texts)
{
    if (texts.empty())
        return;
    char frame[16];
    std::snprintf(frame, sizeof frame, "%05d ", m_frame);
    for (const std::string& text : texts)
    {
        m_lines.push_back(frame + text);
        m_file << m_lines.back() << '\n';
    }
    m_file.flush();
}

void TraceRecorder::record(const AudioEvent& event)
{
    // Paired with the end call after the switch, so a case must break rather than return.
    if (m_frameTimes != nullptr)
        m_frameTimes->start(FrameTimes::Column::Driver);
    char volume[32];
    std::snprintf(volume, sizeof volume, "%g", static_cast<double>(event.volume));
    switch (event.kind)
    {
        case AudioEvent::Kind::Open:
            line("audio open " + event.path + (event.success ? " ok" : " failed"));
            break;
        case AudioEvent::Kind::Play:
            line(std::string("audio play ") + volume);
            break;
        case AudioEvent::Kind::Stop:
            line("audio stop");
            break;
        case AudioEvent::Kind::Load:
        case AudioEvent::Kind::Volume:
            break;
    }
    if (m_frameTimes != nullptr)
        m_frameTimes->end(FrameTimes::Column::Driver);
}

void TraceRecorder::fields(const Fields& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        // Compares by position, name included, so callers should keep the field order stable.
        // After {hp 3, x 10}, {hp 3, x 11} writes only "x 11"; a field dropped from the end writes
        // nothing.
        if (i >= m_last.size() || m_last[i] != fields[i])
            line(fields[i].first + " " + fields[i].second);
    }
    m_last = fields;
}

bool TraceRecorder::find(std::size_t& cursor, const std::string& text) const
{
    for (std::size_t i = cursor; i < m_lines.size(); ++i)
    {
        if (m_lines[i].find(text) != std::string::npos)
        {
            // Moving past the match makes successive searches with one cursor demand their texts
            // in order, on separate lines. A failed search leaves the cursor alone.
            cursor = i + 1;
            return true;
        }
    }
    return false;
}

} // namespace e2e
