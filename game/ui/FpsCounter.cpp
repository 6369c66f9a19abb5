#include "game/ui/FpsCounter.h"

#include <cmath>
#include <limits>

bool FpsCounter::advance(float elapsed, float frameTime)
{
    if (std::isfinite(elapsed))
        timer += elapsed;
    if (timer < 1.f)
        return false;
    // In float, as the frame time is: 1 / 0.025 shows 40.
    const float rate = frameTime > 0.f ? 1.f / frameTime : 0.f;
    constexpr float Largest = 2147483520.f; // the largest float below 2^31
    m_value = rate <= Largest ? static_cast<int>(rate) : std::numeric_limits<int>::max();
    timer = 0.f;
    return true;
}
