#ifndef TOOLS_STREAMMARK_H
#define TOOLS_STREAMMARK_H

#include <istream>

namespace tools
{

/// A remembered read position of a stream. Restoring it clears an end-of-input state, so a reader that
/// looked one line ahead can put that line back, also after it met the end of the input.
class StreamMark
{
public:
    explicit StreamMark(std::istream& stream);

    void restore() const;

private:
    std::istream& m_stream;
    std::streampos m_position;
    bool m_atEnd;
};

} // namespace tools

#endif
