// The mirror room's burning emission on the game's particle emitter: 19 sparks a frame of the picture "img1" from a
// burning vampire's box, directed with spread 5 around (0, 0), rising by -0.2 a particle update at speed 0.5,
// decay 5, about 1,000 live in steady state.
// - emitterUpdate (headless): Particles::updateParticles against a bare loop over a plain array of the same
//   particles doing the same arithmetic, both timed in the same iteration; reported each and their ratio.
// - emitterUpdateAndDraw (under X): emission, updateAndDraw into the game's 1280 x 720 off-screen texture, its display
//   and glFinish; reported with its share of the 25 ms frame, and the share the particles add to an empty frame
//   (clear, display and glFinish alone, timed in the same run).
// Run with ALSOFT_DRIVERS=null on a machine without sound.
#include "Core/DataManager.h"
#include "Core/Game.h"
#include "Core/Image.h"
#include "Core/SFMLManager.h"
#include "game/entities/Particles.h"
#include "game/states/GameManager.h"
#include "graphics/SpriteBatch.h"
#include "utils/Logger.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>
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
constexpr int PerFrame = 19;
constexpr int Decay = 5;
constexpr float Rise = -0.2f;
constexpr float Speed = 0.5f;
constexpr float Spread = 5.f;
/// Frames before the timing: the population reaches its steady size (a particle lives 52 updates).
constexpr int WarmUpFrames = 120;
/// A burning vampire's box.
const Vec Vampire(640.f, 360.f);

int quiet(std::FILE*, const char*, std::va_list)
{
    return 0;
}

/// The 16 x 16 spark picture registered as "img1"; with texture when textured (a display is needed).
void registerSpark(bool textured)
{
    const std::string path = (std::filesystem::temp_directory_path() / "keoli-bench-img1.png").string();
    sf::Image pixels;
    pixels.create(16, 16, sf::Color(255, 255, 255, 200));
    if (!pixels.saveToFile(path))
        std::abort();
    auto* image = new ombel::Image("img1", path);
    if (!(textured ? image->loadFromFile(path) : image->readSize(path)))
        std::abort();
    ombel::DataManager::getInstance()->insertImage("img1", image);
    ombel::DataManager::getInstance()->registerName("img1", "General", false);
}

/// One frame's sparks, placed in the vampire's box as the room does.
void emit(Particles& particles)
{
    const float dy = static_cast<float>(std::rand() % 200) - 100.f;
    const float dx = static_cast<float>(std::rand() % 150) - 75.f;
    particles.emit("img1", Vec(Vampire.x + dx, Vampire.y + dy), true, Rise, false, PerFrame, Speed, false, Decay,
                   false);
}

void removeDead(Particles& particles)
{
    std::vector<Particle>& list = particles.particles;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Particle& p) { return p.life < 0; }), list.end());
}

/// The same particle as a plain record, and the same update.
struct BareParticle
{
    float x, y, dx, dy;
    int life;
    float speed;
    bool gravityOn;
    float gravity;
};

void bareUpdate(std::vector<BareParticle>& list, int decay)
{
    for (std::size_t i = list.size(); i-- > 0;)
    {
        BareParticle& p = list[i];
        p.life -= decay;
        const float distance = p.speed + static_cast<float>(std::rand() % 3);
        p.x += p.dx * distance;
        p.y += p.dy * distance;
        if (p.gravityOn)
            p.dy += p.gravity;
    }
}

/// The emitted particles copied into the bare array (outside the timing): the same population for both loops.
std::vector<BareParticle> bareCopy(const Particles& particles)
{
    std::vector<BareParticle> list;
    list.reserve(particles.particles.size());
    for (const Particle& p : particles.particles)
        list.push_back(BareParticle{p.position.x, p.position.y, p.direction.x, p.direction.y, p.life, p.speed,
                                    p.gravityOn, p.gravity});
    return list;
}

/// A game manager for the frame time, an emitter in the mirror room's mode; taken down at the end.
class Room
{
public:
    explicit Room(bool textured)
    {
        tools::Logger::getInstance()->setPrintHook(&quiet);
        std::srand(1);
        registerSpark(textured);
        GameManager::getInstance()->frameTime = FrameTime;
        particles = std::make_unique<Particles>();
        particles->directionGiven = true;
        particles->spread = Spread;
        for (int i = 0; i < WarmUpFrames; ++i)
        {
            emit(*particles);
            particles->updateParticles();
            removeDead(*particles);
        }
    }
    ~Room()
    {
        particles.reset();
        GameManager::destroyInstance();
        ombel::Game engine;
        engine.shutdown();
        tools::Logger::getInstance()->setPrintHook(nullptr);
    }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    std::unique_ptr<Particles> particles;
};

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void emitterUpdate(benchmark::State& state)
{
    Room room(false);
    double game = 0.0;
    double bare = 0.0;
    for (auto _ : state)
    {
        emit(*room.particles);
        std::vector<BareParticle> copy = bareCopy(*room.particles);
        const Clock::time_point start = Clock::now();
        room.particles->updateParticles();
        const Clock::time_point updated = Clock::now();
        bareUpdate(copy, Decay);
        const Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(copy.data());
        removeDead(*room.particles);
        game += seconds(start, updated);
        bare += seconds(updated, end);
        state.SetIterationTime(seconds(start, updated));
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_us"] = game / frames * 1e6;
    state.counters["bare_us"] = bare / frames * 1e6;
    state.counters["update_per_bare"] = game / bare;
    state.counters["live"] = static_cast<double>(room.particles->particles.size());
}
BENCHMARK(emitterUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void emitterUpdateAndDraw(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("needs an X display");
        return;
    }
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setDefinition(1280, 720, 32);
    static_cast<void>(window->setVideoMode(1280, 720, false, 32));
    window->openWindow();
    sf::RenderTexture* target = window->getRenderTexture();
    if (target == nullptr)
    {
        state.SkipWithError("no off-screen texture");
        return;
    }
    Room room(true);
    // The empty frame's clear, display and finish, timed in the same run: the peer the particles add to.
    double empty = 0.0;
    constexpr int EmptyFrames = 200;
    for (int i = 0; i < EmptyFrames; ++i)
    {
        const Clock::time_point start = Clock::now();
        target->clear();
        target->display();
        glFinish();
        empty += seconds(start, Clock::now());
    }
    const double emptyMs = empty / EmptyFrames * 1e3;
    double frame = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        target->clear();
        emit(*room.particles);
        room.particles->updateAndDraw();
        // The frame's end: the batched particles go out.
        window->getSpriteBatch()->flush();
        target->display();
        glFinish();
        const double elapsed = seconds(start, Clock::now());
        frame += elapsed;
        state.SetIterationTime(elapsed);
    }
    const double ms = frame / static_cast<double>(state.iterations()) * 1e3;
    state.counters["frame_ms"] = ms;
    state.counters["frame_share"] = ms / FrameMs;
    state.counters["empty_ms"] = emptyMs;
    state.counters["particles_share"] = (ms - emptyMs) / FrameMs;
    state.counters["live"] = static_cast<double>(room.particles->particles.size());
}
BENCHMARK(emitterUpdateAndDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
