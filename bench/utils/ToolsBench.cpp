/*
 * Times four small utilities separately: splitting a string, locking a free mutex, copying a
 * counted handle and loading a script file. The first three work in memory, while the last writes
 * its own input to the temporary folder and removes it afterwards.
 */
#include "utils/Mutex.h"
#include "utils/ScriptLoader.h"
#include "utils/Scriptable.h"
#include "utils/SharedCounted.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

class Node : public tools::Scriptable
{
public:
    // Returns a new heap copy.
    Node* clone() const override { return new Node(*this); }
};

void splitHeaderLine(benchmark::State& state)
{
    const std::string header = "template Sprite bigSprite";
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::split(" ", header));
}
BENCHMARK(splitHeaderLine);

void uncontendedMutex(benchmark::State& state)
{
    tools::Mutex mutex;
    for (auto _ : state)
    {
        mutex.lock();
        mutex.unlock();
    }
}
BENCHMARK(uncontendedMutex);

void sharedHandleCopy(benchmark::State& state)
{
    tools::SharedCounted<int> handle(new int(1));
    for (auto _ : state)
    {
        // The copy dies at the end of each iteration, so its release is timed along with its
        // creation.
        tools::SharedCounted<int> copy(handle);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(sharedHandleCopy);

/// A file of template-made blocks, each with attributes, a child and an unknown block.
void loadScriptFile(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "keoli-bench-script.txt").string();
    {
        // The enclosing block closes the stream, flushing the text to disk before the loader reads
        // it.
        std::ofstream file(path);
        file << "template Node base\n{\n}\n";
        for (int i = 0; i < state.range(0); ++i)
            file << "base n" << i << "\n{\n\tspeed " << i << "\n\tlabel a b c\n\tNode child\n\t{\n\t}\n"
                 << "\tGadget g\n\t{\n\t\tk v\n\t}\n}\n";
    }
    tools::ScriptLoader* loader = tools::ScriptLoader::getInstance();
    loader->getClassFactory().add("Node", std::make_unique<Node>(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(loader->loadFile(path));
    // Items are top-level blocks, 1000 an iteration with the registered argument.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The function may be run several times, and each run then registers Node with a new loader.
    tools::ScriptLoader::destroyInstance();
    std::remove(path.c_str());
}
BENCHMARK(loadScriptFile)->Arg(1000);

} // namespace
