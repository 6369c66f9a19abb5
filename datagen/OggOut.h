#ifndef DATAGEN_OGGOUT_H
#define DATAGEN_OGGOUT_H

#include "datagen/PcmBuffer.h"

#include <string>

namespace datagen
{

/// Writes samples through sf::OutputSoundFile (Vorbis for ".ogg", PCM for ".wav"), atomically. SFML seeds the
/// Ogg stream serial with std::rand(): each open is preceded by std::srand(hash of seedKey) under one lock, so a
/// file's bytes depend on its key only.
class OggOut
{
public:
    [[nodiscard]] static bool write(const PcmBuffer& pcm, const std::string& path, const std::string& seedKey);
};

} // namespace datagen

#endif
