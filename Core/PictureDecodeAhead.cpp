#include "Core/PictureDecodeAhead.h"

#include "Core/PngDecoder.h"
#include "utils/CoreCount.h"
#include "utils/Handler.h"
#include "utils/Thread.h"
#include "utils/Timer.h"

#include <algorithm>
#include <limits>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ombel
{

namespace
{

/// Buffers below it come from the allocator's heaps, not a mapping of their own (glibc's largest).
constexpr int KeptBufferBytes = 32 << 20;
/// Free memory a heap keeps before giving it back: a large section's pictures as RGBA (64 at 1280 x 720 take
/// 236 MB), which the next section's then reuse; above a thread's heap size, so decoding threads' heaps never shrink.
constexpr int KeptFreeBytes = 256 << 20;

/// Once per process: freed picture buffers stay with the process for the next picture. By default glibc gives
/// them back and the next decode faults fresh pages in, each one costly with several threads doing it at once.
void keepFreedBuffers()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       mallopt(M_MMAP_THRESHOLD, KeptBufferBytes);
                       mallopt(M_TRIM_THRESHOLD, KeptFreeBytes);
                   });
#endif
}

} // namespace

PictureDecodeAhead::PictureDecodeAhead(const std::vector<std::string>& paths, unsigned cores, std::size_t window,
                                       Decoder decoder)
    : m_paths(paths), m_decoder(decoder ? std::move(decoder) : Decoder(&PictureDecodeAhead::decodePng)),
      m_threads(std::min(MaxThreads, cores > 0 ? cores : tools::usableCoreCount())), m_pictures(paths.size()),
      m_states(paths.size(), State::Unclaimed), m_window(window > 0 ? window : 2 * m_threads)
{
    keepFreedBuffers();
    for (std::size_t i = 1; i < std::min(m_threads, paths.size()); ++i)
    {
        auto worker = std::make_unique<tools::Thread>();
        worker->setHandler(new tools::Handler<PictureDecodeAhead>(this, &PictureDecodeAhead::work));
        if (worker->start(nullptr))
            m_workers.push_back(std::move(worker));
    }
}

PictureDecodeAhead::~PictureDecodeAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_room.notify_all();
    for (const std::unique_ptr<tools::Thread>& worker : m_workers)
        worker->join();
}

void PictureDecodeAhead::work(void*)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        if (m_stopped)
            return;
        std::size_t index = 0;
        if (claimNext(index))
        {
            decodeInto(index, lock);
            m_decoded.notify_all();
        }
        else if (m_next >= m_paths.size())
        {
            return;
        }
        else
        {
            m_room.wait(lock);
        }
    }
}

PictureDecodeAhead::Picture PictureDecodeAhead::take(std::size_t index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (index >= m_paths.size())
        return Picture();
    while (m_states[index] != State::Decoded)
    {
        std::size_t claimed = index;
        if (m_states[index] == State::Unclaimed)
            m_states[index] = State::Claimed;
        else if (!claimNext(claimed))
        {
            // A worker is on it and every picture within the window is claimed.
            m_decoded.wait(lock);
            continue;
        }
        decodeInto(claimed, lock);
    }
    m_taken = std::max(m_taken, index + 1);
    Picture picture = std::move(m_pictures[index]);
    lock.unlock();
    m_room.notify_all();
    return picture;
}

bool PictureDecodeAhead::claimNext(std::size_t& index)
{
    while (m_next < m_paths.size() && m_states[m_next] != State::Unclaimed)
        ++m_next;
    if (m_next >= m_paths.size() || m_next >= m_taken + m_window)
        return false;
    index = m_next++;
    m_states[index] = State::Claimed;
    return true;
}

void PictureDecodeAhead::decodeInto(std::size_t index, std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    Picture picture = m_decoder(m_paths[index]);
    lock.lock();
    m_pictures[index] = std::move(picture);
    m_states[index] = State::Decoded;
}

PictureDecodeAhead::Picture PictureDecodeAhead::decodePng(const std::string& path)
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
