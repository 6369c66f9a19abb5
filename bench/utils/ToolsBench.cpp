#include "utils/StringFunctions.h"

#include <benchmark/benchmark.h>

static void splitHeaderLine(benchmark::State& state)
{
    const std::string header = "template Sprite bigSprite";
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::split(" ", header));
}
BENCHMARK(splitHeaderLine);
