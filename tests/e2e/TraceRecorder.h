#ifndef TESTS_E2E_TRACERECORDER_H
#define TESTS_E2E_TRACERECORDER_H

#include "game/common/AudioTrace.h"
#include "tests/e2e/FrameTimes.h"

#include <cstddef>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace e2e
{

/// The trace of a driven run, one line a change ("NNNNN what"), written to its file as it comes and kept for
/// the script's checks: the sound and music players' opens, plays and stops (as the AudioTrace recorder), and
/// each watched field of the game whose value differs from the previous frame's.
class TraceRecorder : public AudioTrace
{
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// Writes to path from now on (replacing the file); false when it cannot be written.
    [[nodiscard]] bool open(const std::string& path);
    /// The audio lines, recorded inside the game's frame, are timed as the driver's own work there. Not owned; must
    /// outlive the recorder's use (null: untimed).
    void setFrameTimes(FrameTimes* times) { m_frameTimes = times; }

    /// The frame number put in front of the following lines.
    void setFrame(int frame) { m_frame = frame; }
    /// Writes "NNNNN text".
    void line(const std::string& text);
    /// Writes "NNNNN text" for each of texts, in order, flushed once.
    void lines(const std::vector<std::string>& texts);
    /// Opens ("audio open PATH ok|failed"), plays ("audio play VOLUME") and stops ("audio stop").
    void record(const AudioEvent& event) override;
    /// One line "NAME VALUE" for each field whose value differs from the last call's (all on the first call).
    void fields(const Fields& fields);

    /// Lines written so far, each with its frame number.
    std::size_t size() const { return m_lines.size(); }
    const std::vector<std::string>& written() const { return m_lines; }
    /// Whether a line from cursor on holds text; on success cursor moves past that line.
    bool find(std::size_t& cursor, const std::string& text) const;

private:
    std::ofstream m_file;
    std::vector<std::string> m_lines;
    Fields m_last;
    int m_frame = 0;
    FrameTimes* m_frameTimes = nullptr;
};

} // namespace e2e

#endif
