/*
 * Synthesises a placeholder-free mono PCM sound for a path, sample by sample, from a small table
 * of recipes. The file name alone picks the recipe and decides whether the sound loops, while the
 * noise generator is seeded with the whole path. Each sample mixes a swept tone with smoothed
 * noise under an envelope that restarts at every pulse. Phase and noise level carry over from one
 * sample to the next, so samples must be computed in order.
 */
#include "datagen/SoundSynth.h"

#include "datagen/AssetTable.h"
#include "datagen/PathSeed.h"

#include <algorithm>
#include <cmath>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;

struct Recipe
{
    const char* file; ///< file name the recipe is for
    float seconds;    ///< length
    float startHz;    ///< tone at the start
    float endHz;      ///< tone at the end (a sweep)
    float noise;      ///< share of noise, 0..1
    // In a looping sound, 5 or more also selects the slow swell in make().
    int pulses;       ///< separate hits within the sound (each under its own envelope)
};

// Distinct sounds: clicks high and short, hits low and noisy, spells swept.
const Recipe kRecipes[] = {
    {"se_menu_mouse_click.ogg", 0.12f, 1800.f, 1400.f, 0.1f, 1},
    {"se_menu_mouse_on_button.ogg", 0.15f, 900.f, 1300.f, 0.f, 1},
    {"se_hit.ogg", 0.35f, 220.f, 110.f, 0.5f, 1},
    {"se_keoli_die.ogg", 1.6f, 440.f, 110.f, 0.2f, 1},
    {"pas.ogg", 1.f, 90.f, 90.f, 0.6f, 2},
    {"Tir.wav", 0.3f, 700.f, 300.f, 0.3f, 1},
    {"Grunt.wav", 0.5f, 160.f, 120.f, 0.3f, 1},
    {"toucheguard.wav", 0.25f, 500.f, 250.f, 0.4f, 1},
    {"se_item.ogg", 0.5f, 660.f, 990.f, 0.f, 3},
    {"se_item2.ogg", 0.4f, 520.f, 780.f, 0.f, 2},
    {"PreCast.ogg", 1.2f, 200.f, 800.f, 0.2f, 1},
    {"FireCast.ogg", 0.8f, 300.f, 150.f, 0.6f, 1},
    {"FireLoop.ogg", 2.f, 120.f, 120.f, 0.5f, 4},
    {"FireBallImpactA.ogg", 0.9f, 180.f, 60.f, 0.8f, 1},
    {"Wolf_Aggro.ogg", 1.5f, 300.f, 600.f, 0.1f, 1},
    {"BatSound.ogg", 0.6f, 2500.f, 3200.f, 0.1f, 3},
    {"Object.wav", 0.6f, 880.f, 1320.f, 0.f, 2},
    {"AmbianceSong_Iso.ogg", 10.f, 110.f, 110.f, 0.15f, 5},
};

Recipe recipeFor(const std::string& path)
{
    const std::string name = AssetTable::fileName(path);
    for (const Recipe& recipe : kRecipes)
    {
        if (name == recipe.file)
            return recipe;
    }
    // An unlisted name still gets a sound: half a second at a steady 440 Hz.
    return Recipe{"", 0.5f, 440.f, 440.f, 0.2f, 1};
}

} // namespace

bool SoundSynth::loops(const std::string& path)
{
    const std::string name = AssetTable::fileName(path);
    return name == "pas.ogg" || name == "FireLoop.ogg" || name == "AmbianceSong_Iso.ogg";
}

PcmBuffer SoundSynth::make(const std::string& path)
{
    const Recipe recipe = recipeFor(path);
    PathSeed seed(path);
    PcmBuffer pcm;
    pcm.sampleRate = SampleRate;
    pcm.channels = 1;
    const std::size_t count = static_cast<std::size_t>(recipe.seconds * SampleRate);
    pcm.samples.resize(count);
    const bool looping = loops(path);
    // Must not come out as zero: the loop divides by it, so a recipe needs at least as many
    // samples as pulses.
    const std::size_t pulseLength = count / static_cast<std::size_t>(std::max(recipe.pulses, 1));
    double phase = 0.0;
    float lowNoise = 0.f;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const std::size_t inPulse = i % pulseLength;
        const float p = static_cast<float>(inPulse) / static_cast<float>(pulseLength);
        // Envelope: quick attack, exponential decay, silent at every pulse's ends.
        const float attack = std::min(1.f, p * 40.f);
        const float decay = std::exp(-4.f * p) * std::min(1.f, (1.f - p) * 20.f);
        float envelope = attack * decay;
        // A one-shot sweeps once across all its pulses: 660 to 990 Hz in 3 pulses starts the
        // second near 770 Hz.
        float hz = recipe.startHz + (recipe.endHz - recipe.startHz) * (looping ? p : t);
        if (looping && recipe.pulses >= 5)
        {
            // The ambiance: a slow swell, whole cycles per loop.
            envelope = 0.5f - 0.5f * std::cos(2.f * Pi * p);
            // Pulses alternate 110 and 165 Hz; the pitch jumps where the swell is at zero.
            hz = recipe.startHz * (1.f + 0.5f * static_cast<float>((i / pulseLength) % 2));
        }
        // Summing steps keeps the wave continuous when hz changes.
        phase += 2.0 * Pi * hz / SampleRate;
        const float tone = static_cast<float>(std::sin(phase)) + 0.3f * static_cast<float>(std::sin(2.0 * phase));
        // Moving 30% towards each random value dulls the hiss.
        lowNoise += 0.3f * (seed.range(-1.f, 1.f) - lowNoise);
        const float value = envelope * ((1.f - recipe.noise) * tone + recipe.noise * 2.f * lowNoise);
        // Clamping comes before the conversion, so loud peaks flatten instead of overflowing 16
        // bits.
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value * 0.6f, -1.f, 1.f) * 32767.f));
    }
    return pcm;
}

} // namespace datagen
