#include "game/common/SoundBufferCache.h"

#include "Core/SfmlErrorCapture.h"
#include "utils/LoadFailure.h"

#include <SFML/Audio/SoundBuffer.hpp>

std::shared_ptr<const sf::SoundBuffer> SoundBufferCache::get(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_buffers.find(path);
        if (found != m_buffers.end())
            return found->second;
    }
    // Decoded outside the lock: another thread may read other entries meanwhile. A path decoded twice at once
    // keeps the first entry stored.
    if (path.empty())
        return nullptr;
    auto decoded = std::make_shared<sf::SoundBuffer>();
    ombel::SfmlErrorCapture capture;
    const bool loaded = decoded->loadFromFile(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!loaded)
    {
        // Said once a path: a sound chosen again and again would fill the log.
        if (m_reported.insert(path).second)
            tools::LoadFailure::report("sound", path, capture.text());
        return nullptr;
    }
    return m_buffers.emplace(path, std::move(decoded)).first->second;
}

bool SoundBufferCache::contains(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_buffers.count(path) != 0;
}

void SoundBufferCache::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buffers.clear();
}
