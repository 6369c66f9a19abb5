#ifndef KINRA_DETAIL_FINITEINPUT_H
#define KINRA_DETAIL_FINITEINPUT_H

#include "Physics/Vector2.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace kinra::detail
{

/// The check of the public setters and of the step: a value that is not a finite number is refused (the setter
/// keeps what it had) and counted.
class FiniteInput
{
public:
    /// True when value is finite; otherwise counts a refusal.
    static bool accept(float value) noexcept
    {
        if (std::isfinite(value))
            return true;
        s_refusals.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    static bool accept(const Vector2<float>& value) noexcept { return accept(value.x) && accept(value.y); }
    /// The refusals so far, process-wide.
    static std::uint64_t refusals() noexcept { return s_refusals.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> s_refusals{0};
};

} // namespace kinra::detail

#endif
