#ifndef GAME_SOUNDBUFFERCACHE_H
#define GAME_SOUNDBUFFERCACHE_H

#include "utils/Singleton.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace sf
{
class SoundBuffer;
}

/// Decoded sound files by path, so that choosing a sound during a frame copies samples instead of decoding a file.
/// Filled on first use of a path and ahead of time by a level's resource loading; entries live as long as the cache.
/// Any thread.
class SoundBufferCache : public tools::Singleton<SoundBufferCache>
{
public:
    /// The decoded samples of path, decoded now when not held yet; null when the file cannot be read (not
    /// remembered: a later call tries again; the first failure of a path is logged).
    std::shared_ptr<const sf::SoundBuffer> get(const std::string& path);
    /// Decodes path ahead of its first use; false when it cannot be read.
    [[nodiscard]] bool preload(const std::string& path) { return get(path) != nullptr; }
    /// Whether path is held decoded.
    bool contains(const std::string& path) const;
    /// Drops every entry (buffers still shared stay alive with their holders).
    void clear();

private:
    friend class tools::Singleton<SoundBufferCache>;
    SoundBufferCache() = default;
    ~SoundBufferCache() = default;

    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const sf::SoundBuffer>> m_buffers;
    /// Paths whose failure has been logged.
    std::set<std::string> m_reported;
};

#endif
