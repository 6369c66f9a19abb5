#ifndef TESTS_CORE_SUPPORT_STEPCLOCK_H
#define TESTS_CORE_SUPPORT_STEPCLOCK_H

#include "utils/TimeSource.h"

#include <cstdint>

namespace testsupport
{

/// A clock that moves only when told, in microseconds: hand it to SFMLManager::setTimeSource and step ticks
/// before each updateFrameTime.
class StepClock : public tools::TimeSource
{
public:
    int64_t now() override { return ticks; }
    int64_t frequency() override { return 1000000; }
    void sleepMilliseconds(unsigned /*milliseconds*/) override {}

    int64_t ticks = 0;
};

} // namespace testsupport

#endif
