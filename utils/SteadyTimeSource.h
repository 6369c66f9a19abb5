#ifndef TOOLS_STEADYTIMESOURCE_H
#define TOOLS_STEADYTIMESOURCE_H

#include "utils/TimeSource.h"

namespace tools
{

/// The system's steady clock counted in nanoseconds, with real sleeping.
class SteadyTimeSource : public TimeSource
{
public:
    /// The process-wide instance.
    static SteadyTimeSource& getDefault();

    int64_t now() override;
    int64_t frequency() override;
    void sleepMilliseconds(unsigned milliseconds) override;
};

} // namespace tools

#endif
