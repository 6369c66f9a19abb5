// Decoding PNG files from memory to 8-bit RGBA: the engine's decoder (unlimited budget, a real timer) against
// libpng and stb_image on one corpus generated at start: atlas pages, backgrounds, sprites, palette and
// interlaced images, and small frame pictures (8 x 8 to 64 x 64 in RGBA, RGB, palette and grey with alpha), each
// written by libpng at zlib levels 1, 6 and 9. An iteration decodes one file and frees the pixels; bytes
// processed are the decoded RGBA bytes.

#include "Core/PngDecoder.h"
#include "support/png/LibpngCodec.h"
#include "utils/Timer.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <stb_image.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Picks the pixel generator in writePng. A Sprite image must be square, because spritePixel
// receives only the width and uses it for both axes.
enum class Kind
{
    Atlas,
    Background,
    Sprite
};

// The order matters: writePng uses the value as an index into its colourTypes array, so a new
// entry needs its libpng type at the same position there.
enum class Colour
{
    Rgb,
    Rgba,
    Palette,
    GreyAlpha
};

// One picture to generate and the way it is encoded. Name and level together form the cache key in
// fileFor, so two different images must not share a name.
struct CorpusImage
{
    std::string name;
    Kind kind;
    std::uint32_t width;
    std::uint32_t height;
    Colour colour;
    bool interlaced;
    int level;
};

/// Deterministic noise in [0, 1).
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt)
{
    // Multiplication binds tighter than ^, and unsigned overflow wraps, so equal inputs give the
    // same 32-bit integer on every run and the corpus stays reproducible. Callers narrow the
    // result with a modulo.
    std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ salt * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// A plain narrowing cast would wrap instead of saturating: 260 would become 4 rather than 255.
std::uint8_t clampByte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

/// A sprite in a cell: a shaded blob with an outline on a transparent background, a little noise in the fill.
void spritePixel(std::uint32_t x, std::uint32_t y, std::uint32_t size, std::uint32_t seed, std::uint8_t* rgba)
{
    const float cx = size * 0.5f;
    // The radii reach at most 0.45 of the cell, so the blob never touches its edge. Seed 5, used
    // for single sprites, gives rx = 0.425 and ry = 0.35 of the size: 27.2 and 22.4 pixels at size
    // 64.
    const float rx = size * (0.30f + 0.15f * (seed % 7) / 6.0f);
    const float ry = size * (0.35f + 0.10f * (seed % 5) / 4.0f);
    const float dx = (x + 0.5f - cx) / rx;
    const float dy = (y + 0.5f - cx) / ry;
    // Squared distance in units of the radii: 1 lies on the ellipse's edge, and the band from 0.85
    // to 1 forms the outline.
    const float d = dx * dx + dy * dy;
    if (d > 1.0f)
    {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    if (d > 0.85f)
    {
        rgba[0] = 20;
        rgba[1] = 16;
        rgba[2] = 30;
        rgba[3] = 255;
        return;
    }
    const int shade = static_cast<int>(200 - 120 * d - 40 * dy);
    const int noise = static_cast<int>(hash(x, y, seed) % 9) - 4;
    // The seed scales each channel to one, two or three thirds of the shade. Seed 5 gives red 3/3,
    // green 2/3 and blue 1/3, an orange tone.
    rgba[0] = clampByte(shade * (1 + seed % 3) / 3 + noise);
    rgba[1] = clampByte(shade * (1 + (seed / 3) % 3) / 3 + noise);
    rgba[2] = clampByte(shade * (1 + (seed / 9) % 3) / 3 + noise);
    rgba[3] = 255;
}

/// A landscape: a sky gradient, hills with a noisy texture, flat water.
void backgroundPixel(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint8_t* rgba)
{
    const float u = float(x) / width;
    const float v = float(y) / height;
    // The two waves add at most 0.17 to either side of 0.55, so the hill line stays between 0.38
    // and 0.72, above the water that starts at 0.85.
    const float hill = 0.55f + 0.12f * std::sin(u * 9.0f) + 0.05f * std::sin(u * 31.0f + 1.0f);
    if (v > 0.85f)
    {
        rgba[0] = 30;
        rgba[1] = 70;
        rgba[2] = 140;
        rgba[3] = 255;
    }
    else if (v > hill)
    {
        // Halving the coordinates gives each 2 x 2 block one noise value, from -11 to 11.
        const int noise = static_cast<int>(hash(x / 2, y / 2, 7) % 23) - 11;
        rgba[0] = clampByte(60 + static_cast<int>(40 * v) + noise);
        rgba[1] = clampByte(110 + static_cast<int>(50 * v) + noise);
        rgba[2] = clampByte(40 + noise / 2);
        rgba[3] = 255;
    }
    else
    {
        rgba[0] = clampByte(static_cast<int>(90 + 120 * v));
        rgba[1] = clampByte(static_cast<int>(140 + 90 * v));
        rgba[2] = clampByte(static_cast<int>(230 - 20 * v));
        // The sky is the only translucent part: alpha falls towards the top right corner, where it
        // nears 195, so the RGBA files carry a varying alpha channel.
        rgba[3] = clampByte(static_cast<int>(255 - 60 * (1 - v) * u));
    }
}

Bytes writePng(const CorpusImage& image)
{
    const std::uint32_t w = image.width;
    const std::uint32_t h = image.height;
    Bytes rgba(std::size_t(w) * h * 4);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
        {
            std::uint8_t* p = rgba.data() + (std::size_t(y) * w + x) * 4;
            if (image.kind == Kind::Atlas)
            {
                // Each 256-pixel block holds either one 256-pixel cell or four 128-pixel cells.
                // Both sizes divide the block, so no sprite is cut at a block border.
                const std::uint32_t cell = (x / 256 + y / 256) % 3 == 0 ? 256 : 128;
                const std::uint32_t seed = (x / cell) * 131 + (y / cell) * 17 + cell;
                // Leaves some cells fully transparent. The block at x 768, y 0 has cell 256 and
                // seed 3 * 131 + 0 + 256 = 649 = 59 * 11, so it stays empty.
                if (seed % 11 == 0)
                    std::memset(p, 0, 4);
                else
                    spritePixel(x % cell, y % cell, cell, seed, p);
            }
            else if (image.kind == Kind::Sprite)
                spritePixel(x, y, w, 5, p);
            else
                backgroundPixel(x, y, w, h, p);
        }

    // Must list the types in the order of Colour, whose value is the index.
    const int colourTypes[] = {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_PALETTE,
                               PNG_COLOR_TYPE_GRAY_ALPHA};
    const int colourType = colourTypes[static_cast<int>(image.colour)];
    std::vector<Bytes> rows(h);
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    if (colourType == PNG_COLOR_TYPE_PALETTE)
    {
        // 6 x 7 x 6 colour cube with a few alpha levels.
        for (int i = 0; i < 252; ++i)
        {
            // Red varies fastest, then green, then blue, matching the index computed for the rows
            // below: red + 6 * green + 42 * blue.
            palette.push_back({static_cast<png_byte>((i % 6) * 51), static_cast<png_byte>(((i / 6) % 7) * 42),
                               static_cast<png_byte>((i / 42) * 51)});
            // The first six entries, with no green or blue, get alpha 0, 40, 80, 120, 160 and 200;
            // the others are opaque.
            paletteAlpha.push_back(i < 6 ? static_cast<png_byte>(i * 40) : 255);
        }
    }
    for (std::uint32_t y = 0; y < h; ++y)
    {
        const std::uint8_t* src = rgba.data() + std::size_t(y) * w * 4;
        Bytes& row = rows[y];
        for (std::uint32_t x = 0; x < w; ++x)
        {
            // For a palette, the steps reach 5, 6 and 5, so the largest index is 5 + 36 + 210 =
            // 251, the last entry. Water (30, 70, 140) becomes 0 + 6 + 84 = 90, stored as (0, 42,
            // 102). The pixel's own alpha is not used here; it comes from the entry. The grey
            // weights add up to 10, so white stays 255.
            const std::uint8_t* p = src + x * 4;
            if (colourType == PNG_COLOR_TYPE_PALETTE)
                row.push_back(static_cast<std::uint8_t>((p[0] / 51) + (p[1] / 42) * 6 + (p[2] / 51) * 42));
            else if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
                row.insert(row.end(), {static_cast<std::uint8_t>((p[0] * 3 + p[1] * 6 + p[2]) / 10), p[3]});
            else
                row.insert(row.end(), p, p + (colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3));
        }
    }
    // Collected only once the rows are complete, since appending to a row can reallocate its
    // buffer and leave an earlier pointer dangling.
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows)
        pointers.push_back(row.data());

    const auto setup = [&](png_structp png, png_infop info)
    {
        if (!palette.empty())
        {
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
            png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
        }
        png_set_compression_level(png, image.level);
    };
    return testsupport::LibpngCodec::write({w, h, 8, colourType, image.interlaced}, pointers, setup);
}

/// libpng's decode to 8-bit RGBA into a new buffer; null on failure.
std::uint8_t* decodeLibpng(const Bytes& file, std::uint32_t& width, std::uint32_t& height)
{
    std::uint8_t* pixels = nullptr;
    // Keeps the buffer's address outside the reader, so that it can still be freed when decoding
    // fails after the allocation. The memory comes from malloc, so callers must release it with
    // std::free.
    const auto allocate = [&pixels](std::size_t size)
    {
        pixels = static_cast<std::uint8_t*>(std::malloc(size));
        return pixels;
    };
    if (!testsupport::LibpngCodec::readRgba(file, width, height, allocate))
    {
        // If no buffer was allocated, pixels is still null and free does nothing.
        std::free(pixels);
        return nullptr;
    }
    return pixels;
}

// The level 0 in each entry is overwritten in registerAll, which registers every image at each
// compression level.
const CorpusImage kCorpus[] = {
    {"atlas_2048x2048_rgba", Kind::Atlas, 2048, 2048, Colour::Rgba, false, 0},
    {"background_1280x720_rgb", Kind::Background, 1280, 720, Colour::Rgb, false, 0},
    {"background_1280x720_rgba", Kind::Background, 1280, 720, Colour::Rgba, false, 0},
    {"background_1920x1080_rgb", Kind::Background, 1920, 1080, Colour::Rgb, false, 0},
    {"background_1920x1080_rgba", Kind::Background, 1920, 1080, Colour::Rgba, false, 0},
    {"sprite_64x64_rgba", Kind::Sprite, 64, 64, Colour::Rgba, false, 0},
    {"palette_1024x1024_trns", Kind::Background, 1024, 1024, Colour::Palette, false, 0},
    {"interlaced_1280x720_rgba", Kind::Background, 1280, 720, Colour::Rgba, true, 0},
};

/// The small-picture set: animation frames of each size in each colour type frames use.
std::vector<CorpusImage> smallPictures()
{
    const std::pair<Colour, const char*> colours[] = {
        {Colour::Rgba, "rgba"}, {Colour::Rgb, "rgb"}, {Colour::Palette, "palette"}, {Colour::GreyAlpha, "grey_alpha"}};
    std::vector<CorpusImage> images;
    for (const std::uint32_t size : {8u, 16u, 32u, 64u})
        for (const auto& [colour, colourName] : colours)
        {
            const std::string side = std::to_string(size);
            images.push_back(
                {"frame_" + side + "x" + side + "_" + colourName, Kind::Sprite, size, size, colour, false, 0});
        }
    return images;
}

/// Files by name, written on first use.
const Bytes& fileFor(const CorpusImage& image)
{
    // Map nodes do not move on insertion, so the returned references stay valid as files are
    // added. The benchmarks of the three decoders for one image and level read the same bytes.
    static std::map<std::string, Bytes> files;
    const std::string key = image.name + "/" + std::to_string(image.level);
    auto found = files.find(key);
    if (found == files.end())
        found = files.emplace(key, writePng(image)).first;
    return found->second;
}

enum class Decoder
{
    Ombel,
    Libpng,
    Stb
};

void decodeBenchmark(benchmark::State& state, CorpusImage image, Decoder decoder)
{
    // Generating the file happens here, before the timed loop.
    const Bytes& file = fileFor(image);
    const std::size_t rgbaBytes = std::size_t(image.width) * image.height * 4;

    // The three decoders must agree before anything is timed.
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    std::uint8_t* reference = decodeLibpng(file, w, h);
    int width = 0;
    int height = 0;
    int channels = 0;
    tools::Timer timer;
    timer.start();
    const auto ours =
        ombel::PngDecoder::decodeMemory(file.data(), file.size(), width, height, channels, 4, FLT_MAX, FLT_MAX, timer);
    stbi_uc* stb = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
    // The short-circuiting && keeps memcmp from running on a null result. The comparison is exact,
    // byte for byte, over the whole RGBA image.
    const bool agree = reference != nullptr && ours && stb != nullptr &&
                       std::memcmp(reference, ours.get(), rgbaBytes) == 0 &&
                       std::memcmp(reference, stb, rgbaBytes) == 0;
    std::free(reference);
    stbi_image_free(stb);
    if (!agree)
    {
        // Returning before the loop leaves this benchmark without a timing or counters.
        state.SkipWithError("the decoders disagree");
        return;
    }

    for (auto _ : state)
    {
        // Each case releases its pixels within the iteration, so the cost of freeing is timed for
        // all three decoders; the engine's buffer is released when its variable leaves the case
        // block.
        switch (decoder)
        {
            case Decoder::Ombel:
            {
                auto pixels = ombel::PngDecoder::decodeMemory(file.data(), file.size(), width, height, channels, 4,
                                                              FLT_MAX, FLT_MAX, timer);
                benchmark::DoNotOptimize(pixels.get());
                break;
            }
            case Decoder::Libpng:
            {
                std::uint8_t* pixels = decodeLibpng(file, w, h);
                benchmark::DoNotOptimize(pixels);
                std::free(pixels);
                break;
            }
            case Decoder::Stb:
            {
                stbi_uc* pixels =
                    stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
                benchmark::DoNotOptimize(pixels);
                stbi_image_free(pixels);
                break;
            }
        }
    }
    // Counting decoded rather than compressed bytes keeps throughput comparable across levels: a
    // 64 x 64 picture counts 16384 bytes per iteration whatever its file size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rgbaBytes));
    state.counters["file_KiB"] = static_cast<double>(file.size()) / 1024.0;
}

// Registers every combination: 8 corpus images and 16 small ones, at 3 levels with 3 decoders,
// make 216 benchmarks.
int registerAll()
{
    const std::pair<Decoder, const char*> decoders[] = {
        {Decoder::Ombel, "ombel"}, {Decoder::Libpng, "libpng"}, {Decoder::Stb, "stb_image"}};
    std::vector<CorpusImage> images(std::begin(kCorpus), std::end(kCorpus));
    const std::vector<CorpusImage> small = smallPictures();
    images.insert(images.end(), small.begin(), small.end());
    for (const CorpusImage& base : images)
        for (const int level : {1, 6, 9})
            for (const auto& [decoder, decoderName] : decoders)
            {
                CorpusImage image = base;
                image.level = level;
                const std::string name =
                    "png_decode/" + base.name + "/level" + std::to_string(level) + "/" + decoderName;
                benchmark::RegisterBenchmark(name.c_str(), decodeBenchmark, image, decoder)
                    ->Unit(benchmark::kMicrosecond);
            }
    return 0;
}

// Its initialiser performs the registration during static initialisation. It must stay below
// kCorpus, because objects in one source file are initialised in order and registerAll reads that
// array.
const int registered = registerAll();

} // namespace
