// The first level's mine through its whole sequence, headless: stones dropping onto a floor (small ones landing and
// fading), a beam broken, the twelve-second countdown with its faster, larger stones, the collapse's boulders for
// one second and the calm after. Each frame as the game runs it: the physics step, the draw passes with no render
// target, the level's mine update and GameManager::update. Reported per run of the sequence: the peak and median
// frame, the 99th percentile, the peak's share of the 25 ms frame, and the live stones at the peak and at most;
// run it with --benchmark_repetitions and read the medians. Run with
// ALSOFT_DRIVERS=null on a machine without sound.
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/common/DataPaths.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Mine.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"
#include "support/FakeAssets.h"
#include "support/FrameTiming.h"
#include "support/GameRun.h"

#include <SFML/Graphics/Image.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace benchsupport;
using Vec = kinra::Vector2<float>;

/// The mine's floor: its top, and its span on x (the stone zones lie within).
constexpr float FloorTop = 2800.f;
constexpr float FloorLeft = 15500.f;
constexpr float FloorRight = 17100.f;
/// The hero waits outside the mine, past the boulder's x, so that the collapse spares it.
const Vec HeroCentre(16900.f, FloorTop - 67.5f);
/// The sequence: stones before the beam breaks, the countdown (480 frames), then the collapse's second and more.
constexpr int IntactFrames = 80;
constexpr int CountdownFrames = 480;
constexpr int AfterFrames = 160;

/// The hero's files, the beam animation and the twelve stone pictures.
void registerFakes()
{
    const std::string root = DataRoot;
    for (const std::string& file : PlayerScroll::assetFiles())
        static_cast<void>(registerFake(file));
    bool found = registerFake(root + "Asset/Item/animation_poutre/Poutre.anm");
    for (int i = 1; i <= 12; ++i)
        found = registerFake(root + "Asset/Fx/roche_mine/roche" + std::to_string(i) + ".png") && found;
    if (!found)
        std::abort();
}

/// The mine over its floor, the hero waiting outside; the game taken down at the end.
class Scene
{
public:
    Scene()
    {
        registerFakes();
        m_run.addFloor((FloorLeft + FloorRight) / 2.f, FloorRight - FloorLeft, FloorTop);
        m_hero = GameRun::sideViewHero();
        m_hero->body->setPosition(HeroCentre, true);
        mine = std::make_unique<Mine>();
    }

    ~Scene() { mine.reset(); }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// One frame, in seconds.
    double frame()
    {
        m_hero->health = 3;
        GameManager* world = GameManager::getInstance();
        const Clock::time_point start = Clock::now();
        kinra::PhysicManager::getInstance()->step(FrameTime);
        world->frameTime = FrameTime;
        world->drawBehindEntities();
        currentPlayer()->draw();
        world->drawFrontEntities();
        mine->update();
        world->update();
        return seconds(start, Clock::now());
    }

    /// The stones in the objects list.
    static int liveStones()
    {
        int count = 0;
        for (const Entity* entity : GameManager::getInstance()->objects)
            count += dynamic_cast<const FallingStone*>(entity) != nullptr ? 1 : 0;
        return count;
    }

    std::unique_ptr<Mine> mine;

private:
    GameRun m_run;
    PlayerScroll* m_hero = nullptr;
};

/// The whole sequence once per iteration; counters from the last one.
void mineSequence(benchmark::State& state)
{
    std::srand(1);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        kinra::Sensor blade(new kinra::BoundingConvex(10.f, 10.f));
        blade.physicGroupId = PhysicsGroup::PlayerSword;
        std::vector<double> frames;
        std::vector<int> stones;
        state.ResumeTiming();
        double total = 0.0;
        for (int i = 0; i < IntactFrames + CountdownFrames + AfterFrames; ++i)
        {
            if (i == IntactFrames)
                Mine::onBeamHit(scene->mine->beams[0].sensor, &blade);
            const double seconds = scene->frame();
            total += seconds;
            frames.push_back(seconds);
            stones.push_back(Scene::liveStones());
        }
        state.SetIterationTime(total);
        state.PauseTiming();
        const auto peak = std::max_element(frames.begin(), frames.end());
        state.counters["peak_ms"] = *peak * 1e3;
        state.counters["peak_frame_share"] = *peak * 1e3 / FrameMs;
        state.counters["peak_frame"] = static_cast<double>(peak - frames.begin());
        state.counters["median_ms"] = median(frames) * 1e3;
        // The peak of one run can be a preempted frame on a busy machine: the 99th percentile beside it.
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100] * 1e3;
        state.counters["stones_at_peak"] = stones[static_cast<std::size_t>(peak - frames.begin())];
        state.counters["stones_max"] = *std::max_element(stones.begin(), stones.end());
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(mineSequence)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
