// The first level's mine through its whole sequence, headless: stones dropping onto a floor (small ones landing and
// fading), a beam broken, the twelve-second countdown with its faster, larger stones, the collapse's boulders for
// one second and the calm after. Each frame as the game runs it: the physics step, the draw passes with no render
// target, the level's mine update and GameManager::update. Reported per run of the sequence: the peak and median
// frame, the 99th percentile, the peak's share of the 25 ms frame, and the live stones at the peak and at most;
// run it with --benchmark_repetitions and read the medians. Run with
// ALSOFT_DRIVERS=null on a machine without sound.
#include "Core/DataManager.h"
#include "support/FakeAssets.h"
#include "support/FocusedDisplay.h"
#include "Core/DisplayInfo.h"
#include "Core/Game.h"
#include "Core/Image.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "datagen/AssetTable.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Mine.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/DataPaths.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/SoundBufferCache.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"
#include "utils/Logger.h"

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

using Vec = kinra::Vector2<float>;
using Clock = std::chrono::steady_clock;

constexpr float FrameTime = 0.025f;
constexpr double FrameMs = 25.0;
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

using benchsupport::FocusedDisplay;
using benchsupport::quiet;
using benchsupport::registerFake;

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

/// The mine over its floor, the hero waiting outside; the game's singletons taken down at the end.
class Scene
{
public:
    Scene()
    {
        tools::Logger::getInstance()->setPrintHook(&quiet);
        ombel::SFMLManager::getInstance()->setDisplayInfo(std::make_unique<FocusedDisplay>());
        ombel::InputManager::getInstance()->initDevices();
        kinra::PhysicManager::getInstance()->setPaused(false);
        StateManager::getInstance()->setupCollisionGroups();
        kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 5300.f));
        registerFakes();
        m_floor = std::make_unique<Entity>(0.f, 0.f, 0.f);
        auto* floor = new kinra::ColliderObject(new kinra::BoundingConvex(FloorRight - FloorLeft, 100.f));
        floor->setPosition(Vec((FloorLeft + FloorRight) / 2.f, FloorTop + 50.f), true);
        m_floor->addBody(floor, PhysicsGroup::LevelColliders);
        m_hero = dynamic_cast<PlayerScroll*>(currentPlayer());
        if (m_hero == nullptr)
            std::abort();
        m_hero->body->setPosition(HeroCentre, true);
        mine = std::make_unique<Mine>();
    }

    ~Scene()
    {
        mine.reset();
        StateManager::getInstance()->clearPendingSwitch();
        StateManager::destroyInstance();
        if (GameManager* world = GameManager::getExistingInstance())
            world->clearLists();
        GameManager::destroyInstance();
        PlayerKindRegistry::destroyInstance();
        StateRegistry::destroyInstance();
        Camera::destroyInstance();
        Hud::destroyInstance();
        BgmManager::destroyInstance();
        SoundBufferCache::destroyInstance();
        LevelRegistry::destroyInstance();
        m_floor.reset();
        ombel::Game engine;
        engine.shutdown();
        tools::Logger::getInstance()->setPrintHook(nullptr);
    }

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
        return std::chrono::duration<double>(Clock::now() - start).count();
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
    std::unique_ptr<Entity> m_floor;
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
        std::vector<double> sorted = frames;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        state.counters["peak_ms"] = *peak * 1e3;
        state.counters["peak_frame_share"] = *peak * 1e3 / FrameMs;
        state.counters["peak_frame"] = static_cast<double>(peak - frames.begin());
        state.counters["median_ms"] = sorted[sorted.size() / 2] * 1e3;
        // The peak of one run can be a preempted frame on a busy machine: the 99th percentile beside it.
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
