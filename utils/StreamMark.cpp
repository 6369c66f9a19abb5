/*
 * Remembers where a stream stood and returns there, taking an unknown position as the end.
 */
#include "utils/StreamMark.h"

namespace tools
{

StreamMark::StreamMark(std::istream& stream) : m_stream(stream), m_position(-1), m_atEnd(!stream.good())
{
    if (!m_atEnd)
        m_position = stream.tellg();
    m_atEnd = m_atEnd || m_position == std::streampos(-1);
}

void StreamMark::restore() const
{
    // Must come first, as seekg does nothing on a failed stream.
    m_stream.clear();
    if (m_atEnd)
        m_stream.seekg(0, std::ios_base::end);
    else
        m_stream.seekg(m_position);
}

} // namespace tools
