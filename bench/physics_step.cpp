// One world step of the physics library against Box2D on the same scenes (Box2D only when it was found at
// configure time). An iteration is one step of 1/40 s. A scene is built and run through 10 steps untimed, then
// timed over exactly 400 steps per repetition, the same steps for every engine. Box2D gets the per-step sensor
// reports kinra's sensor callbacks give; BM_Level_Box2DSleep lets Box2D's bodies sleep. The counters come from two
// separate untimed runs of the same 10 + 400 steps: one counting, one timing each step of the whole run.

#include "bench/physics/KinraScene.h"
#include "bench/physics/SceneDescription.h"
#include "bench/physics/SceneQuality.h"
#ifdef KEOLI_HAVE_BOX2D
#include "bench/physics/Box2DScene.h"
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using physicsbench::KinraScene;
using physicsbench::SceneDescription;
using physicsbench::SceneQuality;
using physicsbench::Vec;

constexpr int kWarmUpSteps = 10;
constexpr int kStepsPerScene = 400;

/// Per-step figures of one scene and engine.
struct StepFigures
{
    double narrowPhase = 0;
    double events = 0;
    double sensorEvents = 0;
    double maxPenetration = 0;
    double meanPenetration = 0;
    double tunnelled = 0;
    double runMeanMicroseconds = 0;
};

struct Totals
{
    long long narrowPhase = 0;
    long long events = 0;
    long long sensorEvents = 0;
};

Totals totalsOf(const KinraScene& scene)
{
    return {scene.recordedContacts(), scene.contactPairs(), scene.sensorContactPairs()};
}

#ifdef KEOLI_HAVE_BOX2D
Totals totalsOf(const physicsbench::Box2DScene& scene)
{
    return {scene.contacts(), scene.touchingContacts(), scene.sensorTouchingContacts()};
}
#endif

template <typename Scene>
void warmUp(Scene& scene)
{
    for (int i = 0; i < kWarmUpSteps; ++i)
        scene.step();
}

/// Runs a counting scene through the warm-up and a whole run, then a timed-configuration scene likewise, both
/// outside the benchmark timing.
template <typename Make>
StepFigures measure(const SceneDescription& description, Make make)
{
    auto scene = make(true);
    warmUp(*scene);
    const Totals before = totalsOf(*scene);
    SceneQuality quality(description);
    std::vector<Vec> positions;
    for (int i = 0; i < kStepsPerScene; ++i)
    {
        scene->step();
        scene->positions(positions);
        quality.addStep(positions);
    }
    const Totals after = totalsOf(*scene);
    const double steps = kStepsPerScene;
    StepFigures figures;
    figures.narrowPhase = static_cast<double>(after.narrowPhase - before.narrowPhase) / steps;
    figures.events = static_cast<double>(after.events - before.events) / steps;
    figures.sensorEvents = static_cast<double>(after.sensorEvents - before.sensorEvents) / steps;
    figures.maxPenetration = quality.maxPenetration();
    figures.meanPenetration = quality.meanPenetration();
    figures.tunnelled = quality.tunnelled();
    scene.reset();

    // The mean step over a whole run with the timed configuration: the timed loop of a slow scene covers only
    // the first steps of a run.
    scene = make(false);
    warmUp(*scene);
    std::chrono::steady_clock::duration elapsed{};
    for (int i = 0; i < kStepsPerScene; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        scene->step();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    figures.runMeanMicroseconds = std::chrono::duration<double, std::micro>(elapsed).count() / steps;
    return figures;
}

/// Times single steps; make (false) builds a scene for timing.
template <typename Make>
void timeSteps(benchmark::State& state, Make make)
{
    auto scene = make(false);
    warmUp(*scene);
    int steps = 0;
    for (auto _ : state)
    {
        if (steps == kStepsPerScene)
        {
            state.PauseTiming();
            scene.reset();
            scene = make(false);
            warmUp(*scene);
            steps = 0;
            state.ResumeTiming();
        }
        scene->step();
        ++steps;
    }
}

/// Measures the figures once per benchmark and process (Google Benchmark calls a benchmark several times),
/// then times it.
template <typename Make>
void run(benchmark::State& state, const std::string& key, const SceneDescription& description, Make make)
{
    static std::map<std::string, StepFigures> measured;
    auto found = measured.find(key);
    if (found == measured.end())
        found = measured.emplace(key, measure(description, make)).first;
    const StepFigures& figures = found->second;

    timeSteps(state, make);

    state.counters["narrow"] = figures.narrowPhase;
    state.counters["events"] = figures.events;
    state.counters["sensorEvents"] = figures.sensorEvents;
    state.counters["maxPenPx"] = figures.maxPenetration;
    state.counters["meanPenPx"] = figures.meanPenetration;
    state.counters["tunnelled"] = figures.tunnelled;
    state.counters["runMeanUs"] = figures.runMeanMicroseconds;
}

void runKinra(benchmark::State& state, const SceneDescription& description, KinraScene::BroadPhase broadPhase,
              const char* engine)
{
    const std::string key = description.name + engine + std::to_string(state.range(0));
    run(state, key, description,
        [&](bool counting) { return std::make_unique<KinraScene>(description, broadPhase, counting); });
}

#ifdef KEOLI_HAVE_BOX2D
void runBox2D(benchmark::State& state, const SceneDescription& description, bool sleeping)
{
    const std::string key = description.name + (sleeping ? "Box2DSleep" : "Box2D") + std::to_string(state.range(0));
    run(state, key, description,
        [&](bool counting) { return std::make_unique<physicsbench::Box2DScene>(description, counting, sleeping); });
}
#endif

void levelSizes(benchmark::internal::Benchmark* b)
{
    // Every engine is timed over the same steps: the 400 after the warm-up, in each repetition.
    b->Iterations(kStepsPerScene);
    for (int n : {10, 30, 100, 300, 1000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

void rainSizes(benchmark::internal::Benchmark* b)
{
    // Every engine is timed over the same steps: the 400 after the warm-up, in each repetition.
    b->Iterations(kStepsPerScene);
    for (int n : {100, 300, 1000, 3000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

void pileSizes(benchmark::internal::Benchmark* b)
{
    // Every engine is timed over the same steps: the 400 after the warm-up, in each repetition.
    b->Iterations(kStepsPerScene);
    for (int n : {30, 100, 300})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

#define KINRA_STEP_BENCHMARKS(Scene, factory, sizes)                                                                   \
    void BM_##Scene##_Kinra(benchmark::State& state)                                                                   \
    {                                                                                                                  \
        const SceneDescription description = SceneDescription::factory(static_cast<int>(state.range(0)));              \
        runKinra(state, description, KinraScene::BroadPhase::Groups, "Kinra");                                         \
    }                                                                                                                  \
    BENCHMARK(BM_##Scene##_Kinra)->Apply(sizes);                                                                       \
    void BM_##Scene##_KinraGrid(benchmark::State& state)                                                               \
    {                                                                                                                  \
        const SceneDescription description = SceneDescription::factory(static_cast<int>(state.range(0)));              \
        runKinra(state, description, KinraScene::BroadPhase::Grid, "KinraGrid");                                       \
    }                                                                                                                  \
    BENCHMARK(BM_##Scene##_KinraGrid)->Apply(sizes)

#define BOX2D_STEP_BENCHMARK(Scene, factory, sizes)                                                                    \
    void BM_##Scene##_Box2D(benchmark::State& state)                                                                   \
    {                                                                                                                  \
        const SceneDescription description = SceneDescription::factory(static_cast<int>(state.range(0)));              \
        runBox2D(state, description, false);                                                                           \
    }                                                                                                                  \
    BENCHMARK(BM_##Scene##_Box2D)->Apply(sizes)

KINRA_STEP_BENCHMARKS(Level, level, levelSizes);
#ifdef KEOLI_HAVE_BOX2D
BOX2D_STEP_BENCHMARK(Level, level, levelSizes);
/// What a user of Box2D gets once bodies rest: sleeping on (less work than kinra does).
void BM_Level_Box2DSleep(benchmark::State& state)
{
    const SceneDescription description = SceneDescription::level(static_cast<int>(state.range(0)));
    runBox2D(state, description, true);
}
BENCHMARK(BM_Level_Box2DSleep)->Apply(levelSizes);
#endif
KINRA_STEP_BENCHMARKS(Rain, rain, rainSizes);
#ifdef KEOLI_HAVE_BOX2D
BOX2D_STEP_BENCHMARK(Rain, rain, rainSizes);
#endif
KINRA_STEP_BENCHMARKS(Pile, pile, pileSizes);
#ifdef KEOLI_HAVE_BOX2D
BOX2D_STEP_BENCHMARK(Pile, pile, pileSizes);
#endif

} // namespace
