/*
 * Encodes samples into a temporary file and commits it to the final path once the encoder is gone;
 * an empty buffer, zero channels or a failed open return false before any commit.
 */
#include "datagen/OggOut.h"

#include "datagen/AtomicFile.h"
#include "datagen/PathSeed.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace datagen
{

namespace
{

std::mutex& randLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

bool OggOut::write(const PcmBuffer& pcm, const std::string& path, const std::string& seedKey)
{
    if (pcm.samples.empty() || pcm.channels == 0 || !AtomicFile::makeParent(path))
        return false;
    const std::string temporary = AtomicFile::temporaryPath(path);
    {
        auto file = std::make_unique<sf::OutputSoundFile>();
        {
            // Seeding and opening stay under one lock because std::rand's state is shared by the
            // process: another thread's std::srand between them would change the serial.
            std::lock_guard<std::mutex> lock(randLock());
            std::srand(static_cast<unsigned>(PathSeed::of(seedKey) & 0xFFFFFFFFu));
            if (!file->openFromFile(temporary, pcm.sampleRate, pcm.channels))
            {
                std::remove(temporary.c_str());
                return false;
            }
        }
        // A multiple of the channel count, so no chunk boundary splits a frame: stereo gives 8192
        // samples.
        const std::size_t chunk = 4096 * pcm.channels;
        for (std::size_t offset = 0; offset < pcm.samples.size(); offset += chunk)
        {
            const std::size_t count = std::min(chunk, pcm.samples.size() - offset);
            file->write(pcm.samples.data() + offset, count);
        }
        // SFML 2.5 closes (and finishes) the file in the destructor only.
    }
    return AtomicFile::commit(temporary, path);
}

} // namespace datagen
