// The data generator's level part, per section: every file LevelProducer::rows() lists in a section's folder (its
// section file, ground, far and near pictures and screens' SVGs) written one after another into a scratch folder,
// as keoli_datagen writes them; the level list alone beside them. "of_20s" is the wall time over the generator's
// 20 s budget for the whole tree (goal: a section within it).
#include "datagen/AssetRow.h"
#include "datagen/LevelProducer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

constexpr double BudgetSeconds = 20.0;

/// The rows of one section's folder; the list's row for an empty name.
std::vector<datagen::AssetRow> rowsOf(const std::string& section)
{
    const std::string folder =
        section.empty() ? datagen::LevelProducer::listPath() : datagen::LevelProducer::picturePath(section, "");
    std::vector<datagen::AssetRow> rows;
    for (const datagen::AssetRow& row : datagen::LevelProducer::rows())
    {
        if (section.empty() ? row.path == folder : row.path.compare(0, folder.size(), folder) == 0)
            rows.push_back(row);
    }
    return rows;
}

void writeSection(benchmark::State& state, const std::string& section)
{
    const std::vector<datagen::AssetRow> rows = rowsOf(section);
    std::string pattern = (fs::temp_directory_path() / "keoli-level-generate-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const datagen::AssetRow& row : rows)
        {
            if (!datagen::LevelProducer::write(row, folder.string()))
                state.SkipWithError(("cannot write " + row.path).c_str());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    std::error_code error;
    fs::remove_all(folder, error);
    using benchmark::Counter;
    state.counters["files"] = static_cast<double>(rows.size());
    state.counters["of_20s"] = Counter(total / BudgetSeconds, Counter::kAvgIterations);
}

void configure(benchmark::internal::Benchmark* bench)
{
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    configure(benchmark::RegisterBenchmark("levelList", [](benchmark::State& state) { writeSection(state, ""); }));
    for (const std::string& section : datagen::LevelProducer::sectionNames())
        configure(benchmark::RegisterBenchmark(("section/" + section).c_str(),
                                               [section](benchmark::State& state) { writeSection(state, section); }));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
