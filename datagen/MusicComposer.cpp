/*
 * Synthesises a stereo piece for a music path from a table of moods. The mood gives tempo, length,
 * scale and instruments, and one PathSeed built from the path supplies the random choices. Bass,
 * lead and noise ticks are added bar by bar into two float channels, which are turned into
 * interleaved 16-bit samples at the end. The draws are taken from the seed in a fixed order, so an
 * added, removed or moved draw alters what follows it.
 */
#include "datagen/MusicComposer.h"

#include "datagen/AssetTable.h"
#include "datagen/PathSeed.h"

#include <algorithm>
#include <cmath>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;

// Semitones above the root. Each scale needs seven entries, because the lead wraps its degrees at
// 7.
const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
const int kDorian[] = {0, 2, 3, 5, 7, 9, 10};
const int kPhrygian[] = {0, 1, 3, 5, 7, 8, 10};

// The first entry doubles as the mood for unlisted files, so its place matters.
const MusicComposer::Mood kMoods[] = {
    {"00 - menu.ogg", 90, 12, 57, kDorian, 1, 0},
    {"01 - lvl1 campagne.ogg", 110, 16, 60, kMajor, 1, 1},
    {"02 - lvl1 ice cave.ogg", 80, 10, 64, kMinor, 0, 0},
    {"03 - lvl1 darklake.ogg", 70, 10, 55, kMinor, 0, 0},
    {"04 - lvl1 mine.ogg", 100, 12, 52, kDorian, 2, 1},
    {"05 - lvl1 mine timer stress.ogg", 160, 16, 57, kPhrygian, 3, 2},
    {"06 - lvl1 labyrinth.ogg", 96, 12, 50, kPhrygian, 0, 1},
    {"07 - lvl2 campagne.ogg", 120, 16, 62, kMajor, 1, 1},
    {"08 - lvl2 cave.ogg", 84, 10, 53, kMinor, 0, 0},
    {"09 - lvl2 miniboss.ogg", 140, 16, 52, kPhrygian, 3, 2},
    {"10 - lvl2 ascensor.ogg", 100, 12, 59, kDorian, 2, 0},
    {"11 - lvl2 minijeu.ogg", 128, 16, 64, kMajor, 2, 1},
    {"12 - lvl3 campagne.ogg", 104, 14, 60, kDorian, 1, 1},
    {"13 - lvl3 jail.ogg", 76, 10, 48, kMinor, 0, 0},
    {"14 - lvl3 stairway to boss.ogg", 116, 16, 50, kPhrygian, 3, 1},
    {"15 - boss fin.ogg", 150, 20, 52, kPhrygian, 3, 2},
    {"Son_Credit.ogg", 92, 12, 60, kMajor, 1, 0},
    {"Son_Begin.ogg", 80, 8, 57, kMinor, 0, 0},
    {"Son_End.ogg", 88, 10, 60, kMajor, 1, 0},
};

float wave(int instrument, double phase)
{
    // The position within the current period, from 0 up to 1, however far the phase has run.
    const double cycle = phase / (2.0 * Pi) - std::floor(phase / (2.0 * Pi));
    switch (instrument)
    {
        case 1:
            // A triangle: 1 at the start of the cycle, -1 at its middle and back again.
            return static_cast<float>(4.0 * std::fabs(cycle - 0.5) - 1.0);
        case 2:
            return cycle < 0.5 ? 0.6f : -0.6f;
        case 3:
            // A sawtooth rising from -0.6 to 0.6, level with the square wave above.
            return static_cast<float>(1.2 * cycle - 0.6);
        default:
            return static_cast<float>(std::sin(phase));
    }
}

float noteHz(int midi)
{
    // Equal temperament: 69 is 440 Hz and 12 steps double or halve it, so 57 gives 220 Hz.
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

/// Adds one note of length samples at start, its envelope closing before its end.
void addNote(std::vector<float>& left, std::vector<float>& right, std::size_t start, std::size_t length, float hz,
             int instrument, float gain, float pan)
{
    double phase = 0.0;
    // The second test cuts a note at the end of the buffer. Only left is checked, so right must be
    // as long.
    for (std::size_t i = 0; i < length && start + i < left.size(); ++i)
    {
        const float p = static_cast<float>(i) / static_cast<float>(length);
        // Fades in over the first thirtieth, decays, and fades out over the last twenty-fifth, so
        // that neither end clicks. The times scale with the note's length.
        const float envelope = std::min(1.f, p * 30.f) * std::exp(-3.f * p) * std::min(1.f, (1.f - p) * 25.f);
        phase += 2.0 * Pi * hz / MusicComposer::SampleRate;
        const float value = gain * envelope * wave(instrument, phase);
        // The two shares add up to the value: a pan of 0.5 halves it, 0 puts it all on the left.
        left[start + i] += value * (1.f - pan);
        right[start + i] += value * pan;
    }
}

} // namespace

MusicComposer::Mood MusicComposer::moodFor(const std::string& path)
{
    const std::string name = AssetTable::fileName(path);
    for (const Mood& mood : kMoods)
    {
        // Compares the whole name, extension included.
        if (name == mood.file)
            return mood;
    }
    return kMoods[0];
}

float MusicComposer::seconds(const Mood& mood)
{
    // Four beats to the bar: 12 bars at tempo 90 last 12 * 4 * 60 / 90 = 32 seconds.
    return static_cast<float>(mood.bars) * 4.f * 60.f / static_cast<float>(mood.tempo);
}

PcmBuffer MusicComposer::compose(const std::string& path)
{
    const Mood mood = moodFor(path);
    PathSeed seed(path);
    // Rounded to whole samples once, and bar and total are multiples of it, so beats don't drift
    // apart over the piece.
    const std::size_t beat = static_cast<std::size_t>(std::lround(60.0 / mood.tempo * SampleRate));
    const std::size_t bar = beat * 4;
    const std::size_t total = bar * static_cast<std::size_t>(mood.bars);
    std::vector<float> left(total, 0.f);
    std::vector<float> right(total, 0.f);
    static const int progression[] = {0, 5, 3, 4};
    for (int b = 0; b < mood.bars; ++b)
    {
        const int chord = progression[b % 4];
        const std::size_t barStart = bar * static_cast<std::size_t>(b);
        // Bass: the chord root on beats 1 and 3.
        for (int half = 0; half < 2; ++half)
            addNote(left, right, barStart + beat * 2 * half, beat * 2, noteHz(mood.root - 12 + mood.scale[chord]),
                    mood.bass, 0.35f, 0.5f);
        // Lead: eighth notes walking the scale around the chord.
        for (int step = 0; step < 8; ++step)
        {
            // A draw under 0.25 leaves a rest, which also skips the draws for pitch and pan.
            if (seed.unit() < 0.25f)
                continue;
            const int degree = chord + static_cast<int>(seed.next() % 5);
            // Degrees past the seventh go up an octave: 9 becomes entry 2 plus 12, which in major
            // is 16 semitones above the root.
            const int midi = mood.root + mood.scale[degree % 7] + 12 * (degree / 7);
            addNote(left, right, barStart + beat / 2 * step, beat / 2, noteHz(midi), mood.lead, 0.22f,
                    0.3f + 0.4f * seed.unit());
        }
        // Pulse: a soft noise tick on each beat, rising over 2 ms.
        for (int k = 0; k < 4; ++k)
        {
            const std::size_t start = barStart + beat * k;
            // Needs no bounds check: a tick lasts an eighth of its beat and so ends inside the
            // bar.
            for (std::size_t i = 0; i < beat / 8; ++i)
            {
                const float envelope = std::min(1.f, static_cast<float>(i) / 44.f) *
                                       (1.f - static_cast<float>(i) / static_cast<float>(beat / 8));
                const float value = 0.08f * envelope * seed.range(-1.f, 1.f);
                left[start + i] += value;
                right[start + i] += value;
            }
        }
    }
    PcmBuffer pcm;
    pcm.sampleRate = SampleRate;
    pcm.channels = 2;
    pcm.samples.resize(total * 2);
    for (std::size_t i = 0; i < total; ++i)
    {
        // Clamped before scaling, so the result stays within 30000 either way and fits 16 bits.
        // Left goes to the even places, right to the odd ones.
        pcm.samples[2 * i] = static_cast<std::int16_t>(std::lround(std::clamp(left[i], -1.f, 1.f) * 30000.f));
        pcm.samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(std::clamp(right[i], -1.f, 1.f) * 30000.f));
    }
    return pcm;
}

} // namespace datagen
