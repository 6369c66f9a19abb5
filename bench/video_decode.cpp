// Playing Ogg Theora clips at 1x on one core: the video layer (demux, decode and RGBA conversion of every frame,
// one update(0.04) a frame) against libtheora's bare loop over the same bytes (demux, th_decode_packetin and
// th_decode_ycbcr_out, no conversion). The clips, 10 s at 25 fps at 1280 x 720 and 1920 x 1080, are written at
// start by the data generator's Theora writer (kept in the temporary folder between runs): flat shapes, a title,
// a moving gradient and one noise patch over an eighth of the picture. Counters: fps (frames decoded a second)
// and realtime (fps / 25), over processor time: the loops run on one thread. conversion times the RGBA conversion
// of one 4:2:0 picture alone, vectorised (1) and scalar (0). interleaved plays the clip with both in turn within
// each iteration, timing each on the thread's processor clock: its speed counter is ours over the bare loop's
// under the same load.

#include "datagen/Label.h"
#include "datagen/TheoraOut.h"
#include "video/TheoraVideoClip.h"
#include "video/YCbCrConverter.h"

#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int Fps = 25;
constexpr int Frames = 10 * Fps;

datagen::Canvas placeholderFrame(int width, int height, int index)
{
    datagen::Canvas canvas(width, height);
    // A gradient that slides right by 6 pixels a frame.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int t = ((x + index * 6) * 255 / width) & 255;
            canvas.set(x, y,
                       datagen::Rgba{static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(40 + y * 120 / height),
                                     static_cast<std::uint8_t>(255 - t), 255});
        }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    canvas.fillRect(w * 0.1f + index * 2.f, h * 0.6f, w * 0.2f, h * 0.15f, datagen::Rgba{230, 200, 40, 255});
    canvas.fillEllipse(w * 0.7f, h * 0.3f + index, h * 0.12f, h * 0.12f, datagen::Rgba{30, 160, 90, 255});
    canvas.drawLine(0.f, h * 0.9f, w, h * 0.85f, h * 0.02f, datagen::Rgba{250, 250, 250, 255});
    datagen::Label::draw(canvas, "KEOLI - OPENING", width / 10, height / 10, h * 0.08f,
                         datagen::Rgba{255, 255, 255, 255});
    // Noise over an eighth of the picture (a quarter wide, half high).
    std::uint32_t state = 0x9E3779B9u ^ static_cast<std::uint32_t>(index * 7919);
    for (int y = height / 2; y < height; ++y)
        for (int x = width * 3 / 4; x < width; ++x)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            canvas.set(x, y,
                       datagen::Rgba{static_cast<std::uint8_t>(state), static_cast<std::uint8_t>(state >> 8),
                                     static_cast<std::uint8_t>(state >> 16), 255});
        }
    return canvas;
}

/// The clip's bytes, written on first use (and kept as a file between runs).
const std::string& clipBytes(int width, int height)
{
    static std::map<int, std::string> clips;
    std::string& bytes = clips[width];
    if (!bytes.empty())
        return bytes;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("keoli_video_bench_" + std::to_string(width) + "x" + std::to_string(height) + ".ogv"))
                                 .string();
    if (!std::filesystem::exists(path))
    {
        const std::string part = path + ".part";
        datagen::TheoraOut out;
        datagen::TheoraOut::Layout layout;
        layout.fpsNumerator = Fps;
        bool good = out.open(part, width, height, layout);
        for (int i = 0; good && i < Frames; ++i)
            good = out.add(placeholderFrame(width, height, i), i + 1 == Frames);
        if (good)
            std::filesystem::rename(part, path);
    }
    std::ifstream stream(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return bytes;
}

/// libtheora's own loop: every page demuxed, every packet decoded and its frame fetched; returns frames decoded.
int bareLoop(const std::string& bytes)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream;
    bool streamReady = false;
    th_info info;
    th_info_init(&info);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int frames = 0;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) > 0)
    {
        if (!streamReady)
        {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamReady = true;
        }
        if (ogg_stream_pagein(&stream, &page) != 0)
            continue;
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) > 0)
        {
            if (decoder == nullptr)
            {
                const int result = th_decode_headerin(&info, &comment, &setup, &packet);
                if (result > 0)
                    continue;
                if (result < 0)
                    break;
                decoder = th_decode_alloc(&info, setup);
            }
            if (decoder != nullptr && th_decode_packetin(decoder, &packet, nullptr) >= 0)
            {
                th_ycbcr_buffer out;
                th_decode_ycbcr_out(decoder, out);
                benchmark::DoNotOptimize(out[0].data);
                ++frames;
            }
        }
    }
    if (decoder != nullptr)
        th_decode_free(decoder);
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (streamReady)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return frames;
}

void report(benchmark::State& state, std::int64_t frames)
{
    state.SetItemsProcessed(frames);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(frames) / Fps, benchmark::Counter::kIsRate);
}

/// Frames played through the video layer, one update(0.04) a frame; 0 when the clip does not open.
std::int64_t playThrough(const std::string& bytes)
{
    TheoraVideoClip clip;
    if (!clip.openFromMemory(bytes.data(), bytes.size()))
        return 0;
    while (!clip.isDone())
    {
        clip.update(1. / Fps);
        benchmark::DoNotOptimize(clip.getPixels()[0]);
    }
    return clip.getFrameIndex() + 1;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void playback(benchmark::State& state)
{
    const std::string& bytes = clipBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        const std::int64_t played = playThrough(bytes);
        if (played == 0)
        {
            state.SkipWithError("the clip does not open");
            return;
        }
        frames += played;
    }
    report(state, frames);
}

void interleaved(benchmark::State& state)
{
    const std::string& bytes = clipBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double ours = 0.;
    double bare = 0.;
    for (auto _ : state)
    {
        double start = threadSeconds();
        benchmark::DoNotOptimize(bareLoop(bytes));
        bare += threadSeconds() - start;
        start = threadSeconds();
        benchmark::DoNotOptimize(playThrough(bytes));
        ours += threadSeconds() - start;
    }
    state.counters["speed"] = ours > 0. ? bare / ours : 0.;
}

void bareTheoraLoop(benchmark::State& state)
{
    const std::string& bytes = clipBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::int64_t frames = 0;
    for (auto _ : state)
        frames += bareLoop(bytes);
    report(state, frames);
}

void conversion(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int frameHeight = (height + 15) & ~15;
    std::vector<std::uint8_t> planes[3];
    planes[0].resize(static_cast<std::size_t>(width * frameHeight));
    planes[1].resize(static_cast<std::size_t>(width * frameHeight / 4));
    planes[2].resize(planes[1].size());
    std::uint32_t seed = 1;
    for (auto& plane : planes)
        for (auto& sample : plane)
            sample = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    const YCbCrConverter::Plane view[3] = {
        {planes[0].data(), width}, {planes[1].data(), width / 2}, {planes[2].data(), width / 2}};
    const YCbCrConverter::Region region{0, 0, width, height, 1, 1};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (auto _ : state)
    {
        YCbCrConverter::convert(view, region, rgba.data(), state.range(2) != 0);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

} // namespace

BENCHMARK(conversion)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(playback)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(bareTheoraLoop)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(interleaved)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
