#ifndef KEOLI_BENCH_FRAMETIMING_H
#define KEOLI_BENCH_FRAMETIMING_H

#include <chrono>
#include <vector>

namespace benchsupport
{

using Clock = std::chrono::steady_clock;

/// The game's frame: 25 ms, in seconds for the steps and in milliseconds for the shares.
constexpr float FrameTime = 0.025f;
constexpr double FrameMs = 25.0;

/// The seconds from one instant to a later one.
double seconds(Clock::time_point from, Clock::time_point to);
/// The middle value (the upper one of an even count); values must not be empty.
double median(std::vector<double> values);

} // namespace benchsupport

#endif
