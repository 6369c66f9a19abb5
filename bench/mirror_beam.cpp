// The mirror room's beam at its 64-segment cap, headless: the room's 39 segments plus two long mirrors facing each
// other across the middle band, so that every frame's trace bounces until it stops at the cap and each segment
// tests all 41. Timed against a bare loop doing the same line meetings and distances on plain arrays, both in the
// same iteration; reported each, their ratio and the trace's share of the 25 ms frame (the goal is at most 0.01).
// Run with --benchmark_repetitions and read the medians.
#include "Core/Game.h"
#include "game/entities/Mirror.h"
#include "game/levels/mirror/MirrorBeam.h"
#include "game/levels/mirror/MirrorRoomTable.h"
#include "support/FakeAssets.h"
#include "utils/Logger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Vec = kinra::Vector2<float>;

constexpr double FrameSeconds = 0.025;
/// The facing mirrors stand at these x on the middle band's line y; the beam leaves from between them.
constexpr float LeftX = 600.f;
constexpr float RightX = 700.f;
constexpr float BandY = 760.f;
constexpr float FacingHalf = 150.f;

/// The room's segments as the room makes and updates them, plus the facing pair; owned.
struct Room
{
    Room() : window(650.f, BandY, MirrorRoom::WindowMirrorHalf)
    {
        tools::Logger::getInstance()->setPrintHook(&benchsupport::quiet);
        for (const MirrorRoom::SegmentPlace& place : MirrorRoom::Segments)
        {
            owned.push_back(std::make_unique<Mirror>(place.x, place.y, place.half));
            owned.back()->kind = place.kind;
            owned.back()->angle += place.turn;
        }
        for (const auto& [x, turn] : {std::pair<float, float>{RightX, 180.f}, {LeftX, 0.f}})
        {
            owned.push_back(std::make_unique<Mirror>(x, BandY, FacingHalf));
            owned.back()->kind = MIRROR_ACTIVE;
            owned.back()->angle += turn;
        }
        for (auto& mirror : owned)
        {
            mirror->updateGeometry();
            list.push_back(mirror.get());
        }
        // The window mirror faces right, as the room's does.
        window.angle = 0.1f;
        window.updateGeometry();
    }
    ~Room()
    {
        list.clear();
        owned.clear();
        ombel::Game engine;
        engine.shutdown();
        tools::Logger::getInstance()->setPrintHook(nullptr);
    }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    std::vector<std::unique_ptr<Mirror>> owned;
    std::vector<Mirror*> list;
    Mirror window;
};

/// A segment's line and ends as plain floats.
struct BareLine
{
    float slope;
    float intercept;
    float x;
    float y;
    float half;
};

/// The same work without the classes: for each of segments lines, the meeting with every line, its inside test
/// and its distance; returns a sum so that nothing is optimised away.
float bareTrace(const std::vector<BareLine>& lines, int segments)
{
    float sum = 0.f;
    float a = 0.001f;
    float b = BandY;
    for (int s = 0; s < segments; ++s)
    {
        float best = MirrorBeam::MissLength;
        for (std::size_t i = lines.size(); i-- > 0;)
        {
            const BareLine& line = lines[i];
            const float x = (b - line.intercept) / (line.slope - a);
            const float y = a * x + b;
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            const float dx = x - line.x;
            const float dy = y - line.y;
            if (line.half * line.half > dx * dx + dy * dy)
            {
                const float d = std::sqrt((x - 650.f) * (x - 650.f) + (y - BandY) * (y - BandY));
                if (d < best)
                    best = d;
            }
        }
        sum += best;
        a = -a;
    }
    return sum;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void beamAtItsCap(benchmark::State& state)
{
    Room room;
    std::vector<MirrorBeam::Segment> beam;
    MirrorBeam::trace(room.list, room.window, Vec(650.f, BandY), 90.f, beam);
    if (static_cast<int>(beam.size()) != MirrorBeam::MaxSegments)
    {
        state.SkipWithError("the trace does not reach its cap");
        return;
    }
    std::vector<BareLine> lines;
    for (const Mirror* mirror : room.list)
        lines.push_back(
            {mirror->slope, mirror->intercept, mirror->x, mirror->y, static_cast<float>(mirror->halfLength)});
    double traced = 0.0;
    double bare = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        MirrorBeam::trace(room.list, room.window, Vec(650.f, BandY), 90.f, beam);
        benchmark::DoNotOptimize(beam.data());
        const Clock::time_point done = Clock::now();
        float sum = bareTrace(lines, MirrorBeam::MaxSegments);
        benchmark::DoNotOptimize(sum);
        const Clock::time_point end = Clock::now();
        traced += seconds(start, done);
        bare += seconds(done, end);
        state.SetIterationTime(seconds(start, done));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["segments"] = static_cast<double>(beam.size());
    state.counters["trace_us"] = traced / runs * 1e6;
    state.counters["bare_us"] = bare / runs * 1e6;
    state.counters["trace_per_bare"] = traced / bare;
    state.counters["frame_share"] = traced / runs / FrameSeconds;
}
BENCHMARK(beamAtItsCap)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
