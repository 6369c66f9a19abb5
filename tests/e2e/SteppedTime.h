#ifndef TESTS_E2E_STEPPEDTIME_H
#define TESTS_E2E_STEPPEDTIME_H

#include "utils/TimeSource.h"

#include <cstdint>

namespace e2e
{

/// The window manager's clock in a driven run: milliseconds that move only when the driver steps a frame, so
/// every frame after the first measures exactly FrameMs. Sleeping does not move it.
class SteppedTime : public tools::TimeSource
{
public:
    static constexpr std::int64_t FrameMs = 25;

    std::int64_t now() override { return m_ms; }
    std::int64_t frequency() override { return 1000; }
    void sleepMilliseconds(unsigned /*milliseconds*/) override {}

    /// Moves the clock by one frame.
    void step() { m_ms += FrameMs; }

private:
    std::int64_t m_ms = 0;
};

} // namespace e2e

#endif
