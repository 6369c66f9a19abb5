#include "Core/PictureDecodeAhead.h"

#include "Core/PngDecoder.h"
#include "utils/Timer.h"

#include <algorithm>
#include <limits>

namespace ombel
{

PictureDecodeAhead::PictureDecodeAhead(const std::vector<std::string>& paths, std::size_t window)
    : m_paths(paths), m_pictures(paths.size()), m_done(paths.size(), false), m_window(std::max<std::size_t>(1, window))
{
}

void PictureDecodeAhead::work(void*)
{
    for (;;)
    {
        std::size_t index = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_room.wait(lock, [this] { return m_stopped || m_next >= m_paths.size() || m_next < m_taken + m_window; });
            if (m_stopped || m_next >= m_paths.size())
                return;
            index = m_next++;
        }
        Picture picture = decode(m_paths[index]);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pictures[index] = std::move(picture);
            m_done[index] = true;
        }
        m_ready.notify_all();
    }
}

PictureDecodeAhead::Picture PictureDecodeAhead::take(std::size_t index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (index >= m_paths.size())
        return Picture();
    if (!m_done[index] && m_next <= index)
    {
        // Nobody claimed it: decode here, and let no worker come back to the ones skipped.
        m_next = index + 1;
        lock.unlock();
        Picture picture = decode(m_paths[index]);
        lock.lock();
        m_pictures[index] = std::move(picture);
        m_done[index] = true;
    }
    m_ready.wait(lock, [this, index] { return static_cast<bool>(m_done[index]); });
    m_taken = std::max(m_taken, index + 1);
    Picture picture = std::move(m_pictures[index]);
    lock.unlock();
    m_room.notify_all();
    return picture;
}

void PictureDecodeAhead::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_room.notify_all();
}

PictureDecodeAhead::Picture PictureDecodeAhead::decode(const std::string& path)
{
    // A budget no decode reaches: the timer never sleeps.
    constexpr float Unlimited = std::numeric_limits<float>::max();
    tools::Timer timer;
    timer.start();
    Picture picture;
    int channels = 0;
    picture.pixels =
        PngDecoder::decodeFile(path, picture.width, picture.height, channels, 4, Unlimited, Unlimited, timer);
    if (picture.width <= 0 || picture.height <= 0)
        picture.pixels.reset();
    return picture;
}

} // namespace ombel
