// A boss cast frame choosing three sounds: decoding the three files on the frame against taking their samples from
// the decoded-buffer cache (SoundPlayer::selectSound). Run with ALSOFT_DRIVERS=null on a machine without sound.
#include "game/common/SoundBufferCache.h"
#include "game/common/SoundPlayer.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

/// Three 2 s stereo Ogg files at 44.1 kHz in a folder of their own, written once.
const std::vector<std::string>& castSounds()
{
    static const std::vector<std::string> paths = []()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "keoli_sound_select_bench";
        std::filesystem::create_directories(folder);
        constexpr unsigned int Rate = 44100;
        std::vector<std::string> written;
        for (int sound = 0; sound < 3; ++sound)
        {
            std::vector<sf::Int16> samples(2 * 2 * Rate);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<sf::Int16>(6000.0 * std::sin(0.02 * (sound + 1) * static_cast<double>(i)) +
                                                    (std::rand() % 200));
            sf::SoundBuffer buffer;
            const std::string path = (folder / ("cast" + std::to_string(sound) + ".ogg")).string();
            if (!buffer.loadFromSamples(samples.data(), samples.size(), 2, Rate) || !buffer.saveToFile(path))
                std::abort();
            written.push_back(path);
        }
        return written;
    }();
    return paths;
}

/// Each caster's sound chosen as the files were read before: decoded on the frame.
void castFrameDecodingFiles(benchmark::State& state)
{
    const std::vector<std::string>& paths = castSounds();
    std::vector<sf::SoundBuffer> buffers(paths.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            if (!buffers[i].loadFromFile(paths[i]))
                state.SkipWithError("cannot read a cast sound");
        }
        benchmark::DoNotOptimize(buffers.data());
    }
}
BENCHMARK(castFrameDecodingFiles)->Unit(benchmark::kMillisecond);

/// Three casters selecting their sounds through SoundPlayer, the samples decoded once by the cache.
void castFrameSelectingSounds(benchmark::State& state)
{
    const std::vector<std::string>& paths = castSounds();
    std::vector<SoundPlayer> casters(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        casters[i].addSound("cast", paths[i]);
        casters[i].selectSound("cast");
    }
    for (auto _ : state)
    {
        for (SoundPlayer& caster : casters)
            caster.selectSound("cast");
        benchmark::DoNotOptimize(casters.data());
    }
}
BENCHMARK(castFrameSelectingSounds)->Unit(benchmark::kMillisecond);

} // namespace
