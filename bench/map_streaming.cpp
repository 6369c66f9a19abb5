// The player crossing a 6 x 6 grid of maps: each frame times MapManager::update, ResourceBackgroundQueue::update
// and the physics step on the main thread. Three runs of the same walk: every map initialised beforehand and no
// streaming (the peer), streaming at once (flags 0), and streaming through the map worker (flags 4 | 8). Counters:
// the frame time's median and 99th percentile in milliseconds, and the 99th percentile over the median of the peer's
// repetitions. Needs X.
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/SFMLManager.h"
#include "Core/WarpZone.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "graphics/Background.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Sleep.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int Columns = 6;
constexpr int Rows = 6;
constexpr float MapWidth = 1280.f;
constexpr float MapHeight = 720.f;
constexpr int SpritesPerMap = 300;
constexpr int BodiesPerMap = 100;
constexpr int Frames = 1200;
constexpr float FrameTime = 1.f / 40.f;
constexpr int BackgroundLayer = 0;
constexpr int SpriteLayer = 1;
constexpr int BodyLayer = 2;

int mapId(int column, int row)
{
    return 1 + row * Columns + column;
}

/// The process's window, resource worker, background pictures (one per map, written once) and sprite image.
struct World
{
    World()
    {
        ombel::SFMLManager::getInstance()->openWindow();
        ombel::ResourceBackgroundQueue* queue = ombel::DataManager::getInstance()->getBackgroundQueue();
        queue->allocateWorkers();
        kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));

        folder = std::filesystem::temp_directory_path() / "keoli-map-streaming-bench";
        std::filesystem::create_directories(folder);
        for (int id = 1; id <= Columns * Rows; ++id)
        {
            const std::string path = backgroundPath(id);
            if (std::filesystem::exists(path))
                continue;
            sf::Image pixels;
            pixels.create(static_cast<unsigned>(MapWidth), static_cast<unsigned>(MapHeight));
            // Rows of varied colour keep the file from compressing to nothing.
            for (unsigned y = 0; y < pixels.getSize().y; ++y)
            {
                for (unsigned x = 0; x < pixels.getSize().x; ++x)
                    pixels.setPixel(x, y,
                                    sf::Color(static_cast<sf::Uint8>(x * 7 + id), static_cast<sf::Uint8>(y * 3),
                                              static_cast<sf::Uint8>((x ^ y) + id * 11)));
            }
            if (!pixels.saveToFile(path))
                std::abort();
        }
        sf::Image sprite;
        sprite.create(16, 16, sf::Color::Red);
        auto* image = new ombel::Image("map-streaming-sprite", "map-streaming-sprite.png");
        if (!image->getTexture().loadFromImage(sprite))
            std::abort();
        spriteImage = tools::SharedCounted<ombel::Resource>(static_cast<ombel::Resource*>(image));
    }

    std::string backgroundPath(int id) const { return (folder / ("map" + std::to_string(id) + ".png")).string(); }

    std::filesystem::path folder;
    tools::SharedCounted<ombel::Resource> spriteImage;
};

World& world()
{
    static World made;
    return made;
}

/// A background that requests its picture from the resource worker when its layer is activated.
ombel::Background* makeBackground(const std::string& path)
{
    auto* background = new ombel::Background();
    std::istringstream text("filename " + path + "\n}\n");
    background->read(text);
    return background;
}

ombel::Map* makeMap(int column, int row, ombel::Sprite*& player)
{
    const int id = mapId(column, row);
    auto* map = new ombel::Map(id);
    map->setName("map" + std::to_string(id));
    map->setSize(MapWidth, MapHeight);
    // Placed while empty: what is added below is map-local.
    map->setPosition(static_cast<float>(column) * MapWidth, static_cast<float>(row) * MapHeight);

    map->makeLayer(BackgroundLayer)->setBackground(makeBackground(world().backgroundPath(id)));
    ombel::MapLayer* sprites = map->makeLayer(SpriteLayer);
    for (int i = 0; i < SpritesPerMap; ++i)
    {
        auto* sprite = new ombel::Sprite(world().spriteImage);
        sprite->setPosition(
            kinra::Vector2<float>(static_cast<float>((i * 37) % 1260), static_cast<float>((i * 53) % 700)), 1);
        sprites->addSprite(sprite, true);
    }
    ombel::MapLayer* bodies = map->makeLayer(BodyLayer);
    auto* group = new kinra::PhysicGroup(3);
    for (int i = 0; i < BodiesPerMap; ++i)
    {
        auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(16, 16));
        body->setPosition(
            kinra::Vector2<float>(40.f + static_cast<float>((i % 10) * 120), 40.f + static_cast<float>((i / 10) * 68)),
            false);
        group->addObject(body);
    }
    if (!bodies->addPhysicGroup(group))
        std::abort();

    // Neighbours in every direction, diagonals included; warp zones on the four borders.
    const std::array<std::array<int, 3>, 8> around = {{{ombel::Map::Up, 0, -1},
                                                       {ombel::Map::Right, 1, 0},
                                                       {ombel::Map::Down, 0, 1},
                                                       {ombel::Map::Left, -1, 0},
                                                       {ombel::Map::Up | ombel::Map::Right, 1, -1},
                                                       {ombel::Map::Down | ombel::Map::Right, 1, 1},
                                                       {ombel::Map::Down | ombel::Map::Left, -1, 1},
                                                       {ombel::Map::Up | ombel::Map::Left, -1, -1}}};
    for (const auto& [direction, dx, dy] : around)
    {
        const int x = column + dx;
        const int y = row + dy;
        if (x < 0 || y < 0 || x >= Columns || y >= Rows)
            continue;
        map->setNeighbourId(direction, mapId(x, y));
        if (dx == 0 || dy == 0)
            map->addWarpZone(nullptr, direction, false, mapId(x, y));
    }
    map->buildBorderWarps();
    if (column == 0 && row == 0)
    {
        player = new ombel::Sprite(world().spriteImage);
        map->setPlayer(player, BodyLayer, true);
        player->setPosition(kinra::Vector2<float>(40.f, 360.f), 1);
    }
    return map;
}

/// The player's world position at a frame: right along the first row, down, left along the next, and so on.
kinra::Vector2<float> walkPosition(int frame)
{
    const float margin = 40.f;
    const float across = Columns * MapWidth - 2 * margin;
    const float down = MapHeight;
    const float length = Rows * across + (Rows - 1) * down;
    float travelled = length * static_cast<float>(frame) / static_cast<float>(Frames);
    for (int row = 0; row < Rows; ++row)
    {
        const float y = static_cast<float>(row) * MapHeight + MapHeight / 2;
        const bool rightwards = row % 2 == 0;
        if (travelled <= across)
            return kinra::Vector2<float>(rightwards ? margin + travelled : margin + across - travelled, y);
        travelled -= across;
        const float x = rightwards ? margin + across : margin;
        if (travelled <= down || row == Rows - 1)
            return kinra::Vector2<float>(x, y + std::min(travelled, down));
        travelled -= down;
    }
    return kinra::Vector2<float>(margin, Rows * MapHeight - MapHeight / 2);
}

/// Lets the resource worker deliver every picture requested so far; a bounded wait, outside the timing.
void settleResources()
{
    ombel::ResourceBackgroundQueue* queue = ombel::DataManager::getInstance()->getBackgroundQueue();
    for (int pass = 0; pass < 20000 && (queue->hasPendingRequests() || queue->anyWorkerBusy()); ++pass)
    {
        queue->update();
        sf::sleep(sf::milliseconds(1));
    }
    for (int pass = 0; pass < 64; ++pass)
        queue->update();
}

enum class Mode
{
    AllInitialised,
    StreamingAtOnce,
    StreamingThroughWorker
};

double percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

/// The peer's 99th percentiles, one per repetition run so far.
std::vector<double>& peerP99s()
{
    static std::vector<double> values;
    return values;
}

struct Crossing
{
    /// Main-thread time of each frame, in milliseconds.
    std::vector<double> frameTimes;
    /// The most maps initialised at the end of a frame.
    int mostInitialised = 0;
    /// How often the current map changed.
    int mapChanges = 0;
    /// Frames at whose end a map job held a map (the frame update neither updates nor draws a held map).
    int framesWithHeldMap = 0;
};

/// One crossing of the grid.
Crossing cross(Mode mode)
{
    ombel::MapManager* manager = ombel::MapManager::getInstance();
    ombel::ResourceBackgroundQueue* queue = ombel::DataManager::getInstance()->getBackgroundQueue();
    kinra::PhysicManager* physics = kinra::PhysicManager::getInstance();
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    // Started and joined by each run, so that none is left running at exit.
    queue->startWorkers();

    ombel::Sprite* player = nullptr;
    std::vector<ombel::Map*> maps;
    for (int row = 0; row < Rows; ++row)
    {
        for (int column = 0; column < Columns; ++column)
            maps.push_back(makeMap(column, row, player));
    }
    for (ombel::Map* map : maps)
    {
        if (!manager->registerMap(map))
            std::abort();
    }
    manager->setNeighbourMask(7);
    manager->setStreamingDepth(mode == Mode::AllInitialised ? 0 : 1);
    manager->setStreamingFlags(mode == Mode::StreamingThroughWorker ? 4 | 8 : 0);
    if (mode == Mode::AllInitialised)
    {
        for (ombel::Map* map : maps)
            map->init();
        physics->flushPending();
        settleResources();
    }
    if (mode == Mode::StreamingThroughWorker)
        manager->startMapWorkers();
    manager->setCurrentMap(maps.front());

    Crossing crossing;
    crossing.frameTimes.reserve(Frames);
    const ombel::Map* current = manager->getCurrentMap();
    // Frames are paced to 1/40 s of wall time, as in the game, so that the workers get a frame's time per frame.
    const auto framePeriod = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(FrameTime)));
    for (int frame = 0; frame < Frames; ++frame)
    {
        const auto frameStart = std::chrono::steady_clock::now();
        target->clear();
        player->setPosition(walkPosition(frame), 0);
        const auto start = std::chrono::steady_clock::now();
        manager->update();
        queue->update();
        physics->step(FrameTime);
        const auto end = std::chrono::steady_clock::now();
        if (std::any_of(maps.begin(), maps.end(), [](const ombel::Map* map) { return map->isHeldByWorker(); }))
            ++crossing.framesWithHeldMap;
        target->display();
        crossing.frameTimes.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        const auto initialised =
            std::count_if(maps.begin(), maps.end(), [](const ombel::Map* map) { return map->isInitialised(); });
        crossing.mostInitialised = std::max(crossing.mostInitialised, static_cast<int>(initialised));
        if (manager->getCurrentMap() != current)
        {
            current = manager->getCurrentMap();
            ++crossing.mapChanges;
        }
        std::this_thread::sleep_until(frameStart + framePeriod);
    }

    manager->waitForStreaming();
    if (mode == Mode::StreamingThroughWorker)
        manager->stopMapWorkers();
    manager->setCurrentMap(nullptr);
    manager->unloadAll();
    physics->flushPending();
    settleResources();
    queue->shutdownWorkers();
    return crossing;
}

bool haveDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY") != nullptr)
        return true;
    state.SkipWithError("needs an X display");
    return false;
}

void crossGrid(benchmark::State& state, Mode mode)
{
    if (!haveDisplay(state))
        return;
    world();
    for (auto _ : state)
    {
        const Crossing crossing = cross(mode);
        const std::vector<double>& times = crossing.frameTimes;
        double total = 0.0;
        for (double time : times)
            total += time;
        state.SetIterationTime(total / 1000.0);
        const double p99 = percentile(times, 0.99);
        state.counters["p50_ms"] = percentile(times, 0.5);
        state.counters["p99_ms"] = p99;
        state.counters["most_maps_initialised"] = crossing.mostInitialised;
        state.counters["map_changes"] = crossing.mapChanges;
        state.counters["frames_with_held_map"] = crossing.framesWithHeldMap;
        if (mode == Mode::AllInitialised)
            peerP99s().push_back(p99);
        else if (!peerP99s().empty())
            state.counters["p99_over_peer"] = p99 / percentile(peerP99s(), 0.5);
    }
}

void allInitialised(benchmark::State& state)
{
    crossGrid(state, Mode::AllInitialised);
}
BENCHMARK(allInitialised)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void streamingAtOnce(benchmark::State& state)
{
    crossGrid(state, Mode::StreamingAtOnce);
}
BENCHMARK(streamingAtOnce)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void streamingThroughWorker(benchmark::State& state)
{
    crossGrid(state, Mode::StreamingThroughWorker);
}
BENCHMARK(streamingThroughWorker)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
