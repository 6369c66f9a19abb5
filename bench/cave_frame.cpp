// The cave on the generated data with both sewer water traps running and their mist at its steady count: one frame as
// the game runs it, its three phases timed apart: the physics step, the level's draw into the game's 1280 x 720
// off-screen texture (draw submission, without waiting for the pixels) and the level's update with
// GameManager::update. Each is reported in milliseconds and as its share of the 25 ms frame; "update_draw_share" is
// the share of the last two together. The hero stands in the plank shaft, inside both traps' zones, and the traps'
// timers are held in their running half, so that every timed frame sprays (argument 1), or at 0, so that the same
// view never sprays (argument 0: the frame without the mist, for its share); the frame time is 25 ms and the game's
// draws come from a seeded generator. "mist" is the live mist particles, "finish_ms" the display and glFinish after
// the draw (untimed in the phases). "update_cpu_ms", "draw_cpu_ms" and "update_draw_cpu_share" are the same phases in
// processor time of the main thread: what the game pays there, without the waits for the software rasterizer's
// threads, which a busy machine stretches. Run under X (Xvfb) with ALSOFT_DRIVERS=null, with --benchmark_repetitions
// and read the medians.
#include "Core/SFMLManager.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/WaterTraps.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/StateManager.h"
#include "graphics/SpriteBatch.h"
#include "support/FrameTiming.h"
#include "support/GameRun.h"
#include "support/GeneratedTree.h"
#include "support/SeededGameRand.h"
#include "support/display/ScratchDataFolder.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace
{

using namespace benchsupport;
using Vec = kinra::Vector2<float>;

/// In the plank shaft: both traps' zones (3000 < x < 6000 with y > 2000, and 3500 < x < 6500) and both traps' mist
/// in view.
const Vec HeroStart(4350.f, 2500.f);
/// The traps' timers are set back to this at every frame: past the start of their spraying half (5 s of 10).
constexpr float TrapRunning = 7.f;
/// Frames before the timing: the mist lives at most 5 s (200 frames).
constexpr int WarmUpFrames = 260;

/// Processor seconds of the calling thread.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The cave built as the state manager builds it on the generated tree, in a 1280 x 720 window; the game and the
/// folder taken down at the end.
class Cave
{
public:
    explicit Cave(bool spraying) : m_trapTimer(spraying ? TrapRunning : 0.f)
    {
        const std::string tree = testsupport::generatedTree();
        if (tree.empty())
            std::abort();
        m_folder.enter(tree, "keoli-cave-bench-");
        m_run = std::make_unique<GameRun>(true);

        LevelRegistry* registry = LevelRegistry::getInstance();
        registry->loadList("../../../Data/Level/levels");
        if (!registry->switchTo("level2-2"))
            std::abort();
        StateManager* states = StateManager::getInstance();
        states->currentStateFlag = STATE_LEVEL2_CAVE;
        cave = new Level2Cave();
        states->currentState = cave;
        hero = GameRun::sideViewHero();
        hero->body->setPosition(HeroStart, true);
        hero->body->setLinearVelocity(Vec(0.f, 0.f));
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
    }

    ~Cave()
    {
        m_run.reset();
        m_folder.leave();
    }

    Cave(const Cave&) = delete;
    Cave& operator=(const Cave&) = delete;

    struct Times
    {
        double physics = 0.0;
        double draw = 0.0;
        double update = 0.0;
        double finish = 0.0;
        double drawCpu = 0.0;
        double updateCpu = 0.0;
    };

    /// One frame in the game's order: step, draw, update; then the pixels finished.
    Times frame()
    {
        hero->health = 3;
        cave->waterTraps().timers().first = m_trapTimer;
        cave->waterTraps().timers().second = m_trapTimer;
        GameManager* world = GameManager::getInstance();
        world->frameTime = FrameTime;
        sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
        Times times;
        const Clock::time_point start = Clock::now();
        kinra::PhysicManager::getInstance()->step(FrameTime);
        const Clock::time_point stepped = Clock::now();
        const double drawStart = threadSeconds();
        target->clear(sf::Color::Black);
        cave->draw();
        // The end of the state's draw, as the state manager ends it: the batched sprites go out.
        ombel::SFMLManager::getInstance()->getSpriteBatch()->flush();
        const Clock::time_point drawn = Clock::now();
        const double drawEnd = threadSeconds();
        cave->update();
        const Clock::time_point updated = Clock::now();
        times.updateCpu = threadSeconds() - drawEnd;
        times.drawCpu = drawEnd - drawStart;
        target->display();
        glFinish();
        const Clock::time_point finished = Clock::now();
        times.physics = seconds(start, stepped);
        times.draw = seconds(stepped, drawn);
        times.update = seconds(drawn, updated);
        times.finish = seconds(updated, finished);
        return times;
    }

    /// The live mist: the traps' particules without a body.
    static int mist()
    {
        int count = 0;
        for (const Entity* entity : GameManager::getInstance()->objects)
            if (const auto* particule = dynamic_cast<const Particule*>(entity))
                count += particule->hasBody ? 0 : 1;
        return count;
    }

    Level2Cave* cave = nullptr;
    PlayerScroll* hero = nullptr;

private:
    float m_trapTimer;
    /// The game's draws, the same in every run.
    testsupport::SeededGameRand m_random{43};
    testsupport::ScratchDataFolder m_folder;
    /// Made once the folder is entered; taken down before it is left.
    std::unique_ptr<GameRun> m_run;
};

/// One frame per iteration; the sums of the phases over the iterations, as means.
void caveFrame(benchmark::State& state)
{
    Cave scene(state.range(0) != 0);
    Cave::Times sum;
    for (auto _ : state)
    {
        const Cave::Times times = scene.frame();
        sum.physics += times.physics;
        sum.draw += times.draw;
        sum.update += times.update;
        sum.finish += times.finish;
        sum.drawCpu += times.drawCpu;
        sum.updateCpu += times.updateCpu;
        state.SetIterationTime(times.physics + times.draw + times.update);
    }
    const double n = static_cast<double>(state.iterations());
    const double physics = sum.physics / n * 1e3;
    const double draw = sum.draw / n * 1e3;
    const double update = sum.update / n * 1e3;
    state.counters["physics_ms"] = physics;
    state.counters["update_ms"] = update;
    state.counters["draw_ms"] = draw;
    state.counters["finish_ms"] = sum.finish / n * 1e3;
    state.counters["physics_share"] = physics / FrameMs;
    state.counters["update_share"] = update / FrameMs;
    state.counters["draw_share"] = draw / FrameMs;
    state.counters["update_draw_share"] = (update + draw) / FrameMs;
    const double drawCpu = sum.drawCpu / n * 1e3;
    const double updateCpu = sum.updateCpu / n * 1e3;
    state.counters["draw_cpu_ms"] = drawCpu;
    state.counters["update_cpu_ms"] = updateCpu;
    state.counters["update_draw_cpu_share"] = (updateCpu + drawCpu) / FrameMs;
    state.counters["mist"] = Cave::mist();
    state.counters["hero_x"] = scene.hero->body->getPosition().x;
    state.counters["hero_y"] = scene.hero->body->getPosition().y;
}
BENCHMARK(caveFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
