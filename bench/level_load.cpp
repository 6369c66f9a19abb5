// Level section loading: LevelRegistry::switchTo from an empty section (pictures decoded and made into textures,
// SVG colliders read into the section's group) for every section of the generated data, when it is built, and
// for a large synthetic section; and the start-up parse of the level list and every section file. Each figure is
// also given as a share of the loading screen's 5000 ms minimum ("of_5000ms"). Needs an X display (textures).
// The synthetic section's switch is set beside SFML's picture loading in the same iterations: its pictures are
// also made into textures through the engine's image load (the switch's path) and through SFML's texture load,
// and "sfml_of_5000ms" is the switch with the first replaced by the second.
// "one_by_one_ratio" is the switch over the same pictures made into textures one by one on the calling thread
// through the engine's image load, in the same iterations: at most 1 when the machine is busy.
// With --cpu_hog, a thread per core the process may run on (each pinned to its core, normal priority) spins for
// the whole run, so every benchmark runs on a machine whose cores are all busy.
// "loaderThread/<name>" is the loading screen's own body (loaderThread with the level's flag: an OpenGL context of its
// own, then the switch) on a thread of its own, from thread start to join; goal at most 0.25 of the 5000 ms.
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LoadingState.h"
#include "utils/Logger.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace
{

namespace fs = std::filesystem;

constexpr double BudgetSeconds = 5.0;
const char* const EmptySection = "bench_empty";

int quiet(std::FILE*, const char*, std::va_list)
{
    return 0;
}

/// 64 pictures of 1280 x 720 over 6 depths and 48 screens of 30 polygons each, under a scratch folder; the paths
/// in its files are absolute.
struct SyntheticSection
{
    SyntheticSection()
    {
        std::string pattern = (fs::temp_directory_path() / "keoli-level-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::mt19937 random(42);
        std::string text = "name=bench_large;physic_group_id=3;element_count=64;";
        const int depths[6] = {200, 150, 100, 99, 80, 50};
        for (int i = 0; i < 64; ++i)
        {
            sf::Image picture;
            picture.create(1280, 720);
            for (unsigned y = 0; y < 720; ++y)
                for (unsigned x = 0; x < 1280; ++x)
                    picture.setPixel(x, y,
                                     sf::Color(static_cast<sf::Uint8>(x + i), static_cast<sf::Uint8>(y * 2),
                                               static_cast<sf::Uint8>(random() & 0x3f),
                                               (x / 64 + y / 64) % 3 ? 255 : 0));
            const std::string file = (folder / ("picture" + std::to_string(i) + ".png")).string();
            picture.saveToFile(file);
            pictures.push_back(file);
            const std::string key = "element_" + std::to_string(i) + "_";
            text += key + "x=" + std::to_string((i % 8) * 1280) + ";" + key + "y=" + std::to_string((i / 8) * 720) +
                    ";" + key + "z=" + std::to_string(depths[i % 6]) + ";" + key + "width=1280;" + key + "height=720;" +
                    key + "origin_x=0;" + key + "origin_y=0;" + key + "file=" + file + ";" + key + "anim=NULL;";
        }
        text += "svg_count=48;";
        for (int j = 0; j < 48; ++j)
        {
            std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\">\n";
            for (int k = 0; k < 30; ++k)
            {
                const int x = static_cast<int>(random() % 1200);
                const int y = static_cast<int>(random() % 640);
                svg += "  <polygon id=\"p" + std::to_string(k) + "\" points=\"" + std::to_string(x) + "," +
                       std::to_string(y) + " " + std::to_string(x + 60) + "," + std::to_string(y) + " " +
                       std::to_string(x + 70) + "," + std::to_string(y + 40) + " " + std::to_string(x + 10) + "," +
                       std::to_string(y + 60) + "\"/>\n";
            }
            svg += "</svg>\n";
            const std::string file = (folder / ("screen" + std::to_string(j) + ".svg")).string();
            std::ofstream(file) << svg;
            const std::string key = "svg_" + std::to_string(j) + "_";
            text += key + "x=" + std::to_string((j % 8) * 1280) + ";" + key + "y=" + std::to_string((j / 8) * 720) +
                    ";" + key + "direction=15;" + key + "file=" + file + ";";
        }
        sectionFile = (folder / "section.txt").string();
        std::ofstream(sectionFile) << text;
    }
    ~SyntheticSection() { fs::remove_all(folder); }

    fs::path folder;
    std::string sectionFile;
    std::vector<std::string> pictures;
};

/// A spinning thread on each core the process may run on, pinned there, from construction to destruction.
class CpuHog
{
public:
    CpuHog()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        {
            if (!CPU_ISSET(cpu, &allowed))
                continue;
            m_threads.emplace_back([this] { spin(); });
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            pthread_setaffinity_np(m_threads.back().native_handle(), sizeof(one), &one);
        }
    }
    ~CpuHog()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    std::size_t threads() const { return m_threads.size(); }

    CpuHog(const CpuHog&) = delete;
    CpuHog& operator=(const CpuHog&) = delete;

private:
    void spin()
    {
        volatile unsigned long sink = 0;
        while (!m_stop.load(std::memory_order_relaxed))
            sink = sink + 1;
    }

    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

/// The generated data's list, relative to its working directory, when the data is built.
bool enterGeneratedData()
{
    const fs::path cwd = fs::path(KEOLI_GAMEDATA_DIR) / "run" / "game" / "cwd";
    std::error_code error;
    if (!fs::is_directory(cwd, error) || !fs::exists(fs::path(KEOLI_GAMEDATA_DIR) / "Data" / "Level" / "levels"))
        return false;
    fs::current_path(cwd);
    return true;
}

const char* const ListFile = "../../../Data/Level/levels";

SyntheticSection& synthetic()
{
    static SyntheticSection section;
    return section;
}

/// The registry with every section read and an empty one to switch from.
void fillRegistry(bool generated)
{
    LevelRegistry* registry = LevelRegistry::getInstance();
    if (registry->findSection(EmptySection) != nullptr)
        return;
    if (generated)
        registry->loadList(ListFile);
    registry->addSection(synthetic().sectionFile);
    registry->addSection(LevelSection::fromText(std::string("name=") + EmptySection + ";physic_group_id=3;"));
}

/// Switches the registry to name; the benchmark stops with an error when the section does not load.
void switchSection(benchmark::State& state, const std::string& name)
{
    if (!LevelRegistry::getInstance()->switchTo(name))
        state.SkipWithError(("cannot load section " + name).c_str());
}

void switchTo(benchmark::State& state, const std::string& name, bool generated)
{
    fillRegistry(generated);
    double total = 0.0;
    for (auto _ : state)
    {
        switchSection(state, EmptySection);
        const auto start = std::chrono::steady_clock::now();
        switchSection(state, name);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    switchSection(state, EmptySection);
    state.counters["of_5000ms"] = benchmark::Counter(total / BudgetSeconds, benchmark::Counter::kAvgIterations);
}

/// The loading screen's thread body for the level flag, on a thread of its own, from the empty section.
void switchOnLoaderThread(benchmark::State& state, int flag)
{
    fillRegistry(true);
    double total = 0.0;
    for (auto _ : state)
    {
        switchSection(state, EmptySection);
        const auto start = std::chrono::steady_clock::now();
        std::thread loader(loaderThread, flag);
        loader.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    switchSection(state, EmptySection);
    state.counters["of_5000ms"] = benchmark::Counter(total / BudgetSeconds, benchmark::Counter::kAvgIterations);
}

/// Seconds to make every picture into a texture, one after another: through the engine's image load, or through
/// SFML's texture load. Stops the benchmark when one fails.
double loadPictures(benchmark::State& state, const std::vector<std::string>& files, bool engine)
{
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files)
    {
        bool loaded = false;
        if (engine)
        {
            ombel::Image image("picture", file);
            loaded = image.loadFromFile(file);
        }
        else
        {
            sf::Texture texture;
            loaded = texture.loadFromFile(file);
        }
        if (!loaded)
            state.SkipWithError(("cannot load " + file).c_str());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The synthetic section's switch, timed, and beside it its pictures through both loads.
void switchBesideSfml(benchmark::State& state, bool generated)
{
    fillRegistry(generated);
    const std::vector<std::string>& pictures = synthetic().pictures;
    double total = 0.0;
    double engineTotal = 0.0;
    double sfmlTotal = 0.0;
    for (auto _ : state)
    {
        switchSection(state, EmptySection);
        const auto start = std::chrono::steady_clock::now();
        switchSection(state, "bench_large");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        switchSection(state, EmptySection);
        engineTotal += loadPictures(state, pictures, true);
        sfmlTotal += loadPictures(state, pictures, false);
    }
    using benchmark::Counter;
    state.counters["of_5000ms"] = Counter(total / BudgetSeconds, Counter::kAvgIterations);
    state.counters["pictures_engine_ms"] = Counter(engineTotal * 1000.0, Counter::kAvgIterations);
    state.counters["pictures_sfml_ms"] = Counter(sfmlTotal * 1000.0, Counter::kAvgIterations);
    state.counters["one_by_one_ratio"] = Counter(engineTotal > 0.0 ? total / engineTotal : 0.0);
    state.counters["sfml_of_5000ms"] =
        Counter((total - engineTotal + sfmlTotal) / BudgetSeconds, Counter::kAvgIterations);
}

void parseAll(benchmark::State& state, bool generated)
{
    double total = 0.0;
    for (auto _ : state)
    {
        LevelRegistry::destroyInstance();
        const auto start = std::chrono::steady_clock::now();
        LevelRegistry* registry = LevelRegistry::getInstance();
        if (generated)
            registry->loadList(ListFile);
        registry->addSection(synthetic().sectionFile);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        benchmark::DoNotOptimize(registry->getSectionCount());
    }
    LevelRegistry::destroyInstance();
    state.counters["of_5000ms"] = benchmark::Counter(total / BudgetSeconds, benchmark::Counter::kAvgIterations);
}

void configure(benchmark::internal::Benchmark* bench)
{
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        std::fprintf(stderr, "level_load_bench needs an X display (run it under xvfb-run)\n");
        return 1;
    }
    tools::Logger::getInstance()->setPrintHook(quiet);
    // One OpenGL resource for the whole run, as the game's window is: without it SFML tears its shared context
    // down (and Mesa unloads its driver) whenever the last texture goes, and loads it again for the next one.
    const sf::Texture heldContext;
    const bool generated = enterGeneratedData();
    synthetic();
    kinra::PhysicManager::getInstance()->createGroup(3);
    if (generated)
    {
        for (const std::string& file : LevelRegistry::listedFiles(
                 std::string(std::istreambuf_iterator<char>(std::ifstream(ListFile).rdbuf()), {})))
        {
            const std::string name = LevelSection(file).getName();
            configure(benchmark::RegisterBenchmark(("switchTo/" + name).c_str(),
                                                   [name](benchmark::State& state) { switchTo(state, name, true); }));
        }
        for (int flag = STATE_LEVEL1; flag <= STATE_LEVEL_BOSS; flag <<= 1)
        {
            const std::string name = sectionNameFor(flag);
            configure(benchmark::RegisterBenchmark(("loaderThread/" + name).c_str(), [flag](benchmark::State& state)
                                                   { switchOnLoaderThread(state, flag); }));
        }
    }
    configure(benchmark::RegisterBenchmark("switchTo/bench_large", [generated](benchmark::State& state)
                                           { switchBesideSfml(state, generated); }));
    configure(benchmark::RegisterBenchmark("parseListAndSections",
                                           [generated](benchmark::State& state) { parseAll(state, generated); }));
    bool hog = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--cpu_hog") == 0)
        {
            hog = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<CpuHog> hogs;
    if (hog)
    {
        hogs = std::make_unique<CpuHog>();
        benchmark::AddCustomContext("cpu_hog_threads", std::to_string(hogs->threads()));
    }
    benchmark::RunSpecifiedBenchmarks();
    hogs.reset();
    benchmark::Shutdown();
    LevelRegistry::destroyInstance();
    ombel::DataManager::destroyInstance();
    kinra::PhysicManager::destroyInstance();
    ombel::SFMLManager::destroyInstance();
    return 0;
}
