// One frame of a side-view level with a crowd around the hero, headless: the physics step, then the entity passes
// as the game runs them (the draw passes with no render target, then GameManager::update with the hero and both
// lists). Each population is one row of a table (bandits of five bodies standing around the hero, bees, bats,
// player arrows in flight leaving sparks), made N = 10, 50 and 200 times. Reported per frame: the step, the
// passes, their ratio and their share of the 25 ms frame, and the enemy code's cost (the passes less those of the
// hero alone, measured once in the same run) in all and per entity. Run with ALSOFT_DRIVERS=null on a machine
// without sound.
#include "Core/DataManager.h"
#include "Core/DisplayInfo.h"
#include "Core/Game.h"
#include "Core/Image.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "datagen/AssetTable.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bee.h"
#include "game/entities/Arrow.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityConstants.h"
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
/// The hero stands on the floor (top y 1000) at x 1000.
const Vec HeroCentre(1000.f, 932.5f);
constexpr float FloorTop = 1000.f;
constexpr float FloorHalfWidth = 6000.f;
/// Frames played before the timing: the hero lands, the crowd engages.
constexpr int WarmUpFrames = 80;
/// Frames of the hero alone whose median passes are the peer the enemies' cost is taken against.
constexpr int PeerFrames = 400;
/// Arrows flying farther than this from the hero on x are moved back by twice that, so that they stay in range.
constexpr float ArrowLoop = 1800.f;

/// Focused, with the pointer over the window: the game does not pause for the lost focus.
class FocusedDisplay : public ombel::DisplayInfo
{
public:
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(1920, 1080, 32); }
    bool hasFocus(const sf::Window*) const override { return true; }
    sf::Vector2i getPointerPosition(const sf::Window*) const override { return {640, 360}; }
};

/// Messages of the loaders (the entities ask for animation files this headless run does not have) are dropped.
int quiet(std::FILE*, const char*, std::va_list)
{
    return 0;
}

/// A PNG of width x height in the temporary folder, written once: an image that knows its size, without texture.
std::string pictureOfSize(int width, int height)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "keoli_enemies_frame_bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (std::to_string(width) + "x" + std::to_string(height) + ".png");
    if (!std::filesystem::exists(file))
    {
        sf::Image pixels;
        pixels.create(static_cast<unsigned>(width), static_cast<unsigned>(height), sf::Color::White);
        if (!pixels.saveToFile(file.string()))
            std::abort();
    }
    return file.string();
}

/// A new image named name knowing its size only; owned by the caller.
ombel::Image* sizedImage(const std::string& name, int width, int height)
{
    auto* image = new ombel::Image(name, "");
    if (!image->readSize(pictureOfSize(width, height)))
        std::abort();
    return image;
}

/// Registers what the generator's table says a file holds, by its names: an animation of its frames (sizes only) or
/// an image.
void registerFake(const std::string& file)
{
    const datagen::AssetRow* row = datagen::AssetTable::standard().find(file);
    if (row == nullptr || row->names.empty() || row->width <= 0 || row->height <= 0)
        return;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    if (row->kind == datagen::AssetKind::Image)
    {
        for (const std::string& name : row->names)
        {
            data->insertImage(name, sizedImage(name, row->width, row->height));
            data->registerName(name, "General", false);
        }
        return;
    }
    if (row->kind != datagen::AssetKind::AnimationFile)
        return;
    auto animation = std::make_unique<ombel::Animation>();
    animation->setName(row->names.front());
    animation->setLoops(row->loops);
    const tools::SharedCounted<ombel::Resource> image(
        static_cast<ombel::Resource*>(sizedImage("", row->width, row->height)));
    for (int i = 0; i < row->frames; ++i)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(static_cast<float>(row->pause));
        frame->setImage(image);
        animation->addFrame(i, frame);
    }
    animation->onReadEnd();
    data->adoptAnimation(std::move(animation));
}

/// The files the hero and the kinds below load, and the shared pictures they use.
void registerFakes()
{
    std::vector<std::string> files = PlayerScroll::assetFiles();
    for (const std::vector<std::string>& kind : {Bandit::assetFiles(), Bee::assetFiles()})
        files.insert(files.end(), kind.begin(), kind.end());
    for (const char* shared :
         {"Asset/Entity/Mob/bat_v2/chauve_souris.anm", "Asset/Entity/Mob/bat_v2/death_bat/bat_death.anm",
          "Asset/Entity/Arrow/arrow.png", "Asset/Entity/Arrow/arroweffect.png"})
        files.push_back(std::string(DataRoot) + shared);
    for (const std::string& file : files)
        registerFake(file);
}

/// i of n spread evenly across [-half, half].
float spread(int i, int n, float half)
{
    return n < 2 ? 0.f : -half + 2.f * half * static_cast<float>(i) / static_cast<float>(n - 1);
}

void addCharacter(std::unique_ptr<Entity> entity, const Vec& centre)
{
    entity->bodies.front()->setPosition(centre, true);
    GameManager::getInstance()->characters.push_back(entity.release());
}

// The kinds: the i-th of n made around the hero and handed to the game manager.

/// Standing within 390 on either side: every one engaged, walking in and striking.
void makeBandit(int i, int n)
{
    addCharacter(std::make_unique<Bandit>(), {HeroCentre.x + spread(i, n, 390.f), HeroCentre.y});
}

/// Within 190 on x above the hero: hunting and, past 6.3 s, diving.
void makeBee(int i, int n)
{
    addCharacter(std::make_unique<Bee>(), {HeroCentre.x + spread(i, n, 190.f), HeroCentre.y - 150.f});
}

/// Within 190 on both axes: diving every 3 s and flying home.
void makeBat(int i, int n)
{
    auto bat = std::make_unique<Bat>();
    const Vec home(HeroCentre.x + spread(i, n, 190.f), HeroCentre.y - 100.f - 80.f * static_cast<float>(i % 2));
    bat->bodies.front()->setPosition(home, true);
    bat->home = home;
    GameManager::getInstance()->characters.push_back(bat.release());
}

/// Flying left or right over the floor, clear of everything, leaving sparks.
void makeArrow(int i, int n)
{
    const float direction = i % 2 == 0 ? 1.f : -1.f;
    GameManager::getInstance()->objects.push_back(
        new Arrow(HeroCentre.x + spread(i, n, ArrowLoop), 300.f + 500.f * static_cast<float>(i) / static_cast<float>(n),
                  0.f, Vec(direction, 0.f), PhysicsGroup::PlayerArrows));
}

/// Arrows past ArrowLoop from the hero go back by twice that: in range, flying for ever.
void keepArrows()
{
    for (Entity* entity : GameManager::getInstance()->objects)
    {
        auto* arrow = dynamic_cast<Arrow*>(entity);
        if (arrow == nullptr)
            continue;
        kinra::PhysicObject* body = arrow->bodies.front();
        const Vec at = body->getPosition();
        if (at.x > HeroCentre.x + ArrowLoop)
            body->setPosition(Vec(at.x - 2.f * ArrowLoop, at.y), true);
        else if (at.x < HeroCentre.x - ArrowLoop)
            body->setPosition(Vec(at.x + 2.f * ArrowLoop, at.y), true);
    }
}

/// A crowd: how each of its n members is made, how many entities that makes, and what keeps the crowd the same from
/// frame to frame, when something must (run outside the timing).
struct Population
{
    const char* name;
    void (*make)(int i, int n);
    int entitiesEach;
    void (*keep)();
};

/// A new kind is one row.
const Population Populations[] = {
    {"bandits", &makeBandit, 1, nullptr},
    {"bees", &makeBee, 1, nullptr},
    {"bats", &makeBat, 1, nullptr},
    {"arrows", &makeArrow, 1, &keepArrows},
    // Everything above at once: n of each.
    {"all",
     [](int i, int n)
     {
         makeBandit(i, n);
         makeBee(i, n);
         makeBat(i, n);
         makeArrow(i, n);
     },
     4, &keepArrows},
};

/// The game as a level runs it, headless: physics world with the game's groups, a floor, the side-view hero on it.
class Scene
{
public:
    Scene()
    {
        tools::Logger::getInstance()->setPrintHook(&quiet);
        ombel::SFMLManager::getInstance()->setDisplayInfo(std::make_unique<FocusedDisplay>());
        ombel::InputManager::getInstance()->initDevices();
        StateManager* states = StateManager::getInstance();
        kinra::PhysicManager::getInstance()->setPaused(false);
        states->setupCollisionGroups();
        kinra::PhysicManager::getInstance()->setGravity(Vec(0.f, 5300.f));
        registerFakes();
        m_floor = std::make_unique<Entity>(0.f, 0.f, 0.f);
        auto* floor = new kinra::ColliderObject(new kinra::BoundingConvex(2.f * FloorHalfWidth, 100.f));
        floor->setPosition(Vec(HeroCentre.x, FloorTop + 50.f), true);
        m_floor->addBody(floor, PhysicsGroup::LevelColliders);
        m_hero = dynamic_cast<PlayerScroll*>(currentPlayer());
        if (m_hero == nullptr)
            std::abort();
        m_hero->body->setPosition(HeroCentre, true);
    }

    /// The game's singletons, then the engine's, as the program's exit takes them down.
    ~Scene()
    {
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

    /// Times of one frame, in seconds.
    struct Times
    {
        double step;
        double passes;
    };

    /// One frame; the hero's health is kept up so that it never dies.
    Times frame(void (*keep)())
    {
        m_hero->health = 3;
        if (keep != nullptr)
            keep();
        GameManager* world = GameManager::getInstance();
        const Clock::time_point start = Clock::now();
        kinra::PhysicManager::getInstance()->step(FrameTime);
        const Clock::time_point stepped = Clock::now();
        world->frameTime = FrameTime;
        world->drawBehindEntities();
        currentPlayer()->draw();
        world->drawFrontEntities();
        world->update();
        const Clock::time_point end = Clock::now();
        return Times{std::chrono::duration<double>(stepped - start).count(),
                     std::chrono::duration<double>(end - stepped).count()};
    }

private:
    std::unique_ptr<Entity> m_floor;
    PlayerScroll* m_hero = nullptr;
};

/// The median passes of the hero alone, in seconds: the peer measured once per run.
double heroAlonePasses()
{
    static const double median = []()
    {
        Scene scene;
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.frame(nullptr);
        std::vector<double> passes;
        for (int i = 0; i < PeerFrames; ++i)
            passes.push_back(scene.frame(nullptr).passes);
        std::nth_element(passes.begin(), passes.begin() + PeerFrames / 2, passes.end());
        return passes[PeerFrames / 2];
    }();
    return median;
}

void crowdFrame(benchmark::State& state, const Population& population)
{
    const double peer = heroAlonePasses();
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    for (int i = 0; i < n; ++i)
        population.make(i, n);
    for (int i = 0; i < WarmUpFrames; ++i)
        scene.frame(population.keep);
    double step = 0.0;
    double passes = 0.0;
    for (auto _ : state)
    {
        const Scene::Times times = scene.frame(population.keep);
        step += times.step;
        passes += times.passes;
        state.SetIterationTime(times.step + times.passes);
    }
    const double frames = static_cast<double>(state.iterations());
    const double stepMs = step / frames * 1e3;
    const double passesMs = passes / frames * 1e3;
    const double enemyMs = std::max(0.0, passesMs - peer * 1e3);
    state.counters["step_ms"] = stepMs;
    state.counters["passes_ms"] = passesMs;
    state.counters["passes_per_step"] = passesMs / stepMs;
    state.counters["passes_frame_share"] = passesMs / FrameMs;
    state.counters["enemy_ms"] = enemyMs;
    state.counters["enemy_per_step"] = enemyMs / stepMs;
    state.counters["enemy_us_each"] = enemyMs * 1e3 / (n * population.entitiesEach);
    state.counters["listed"] =
        static_cast<double>(GameManager::getInstance()->characters.size() + GameManager::getInstance()->objects.size());
}

/// The hero alone: the peer's frame.
void heroAlone(benchmark::State& state)
{
    Scene scene;
    for (int i = 0; i < WarmUpFrames; ++i)
        scene.frame(nullptr);
    for (auto _ : state)
    {
        const Scene::Times times = scene.frame(nullptr);
        state.SetIterationTime(times.step + times.passes);
    }
}
BENCHMARK(heroAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);

const int Registered = []()
{
    for (const Population& population : Populations)
        benchmark::RegisterBenchmark((std::string("crowd/") + population.name).c_str(),
                                     [&population](benchmark::State& state) { crowdFrame(state, population); })
            ->Arg(10)
            ->Arg(50)
            ->Arg(200)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return 0;
}();

} // namespace
