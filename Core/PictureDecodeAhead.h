#ifndef OMBEL_PICTUREDECODEAHEAD_H
#define OMBEL_PICTUREDECODEAHEAD_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tools
{
class Thread;
}

namespace ombel
{

/// PNG files decoded to RGBA for one thread that takes them in list order, by that thread and by worker threads of the
/// object's own, at most window pictures past the last one taken. Each picture is decoded once, by whichever thread
/// claims it first. The taking thread never waits while a picture is left to claim: when the one it asks for is not
/// decoded yet it decodes it itself, or, while a worker is on it, the next unclaimed one. So on a busy machine the list
/// takes no longer than the taking thread decoding it alone. The first object tells the process's allocator (glibc) to
/// serve buffers of up to KeptBufferBytes from its heaps and keep up to KeptFreeBytes free per heap, so that each
/// picture, and the next section's, reuses the memory of the ones before instead of faulting fresh pages in.
class PictureDecodeAhead
{
public:
    struct Picture
    {
        /// Width x height RGBA pixels; null when the decoder refused the file.
        std::unique_ptr<std::uint8_t[]> pixels;
        int width = 0;
        int height = 0;
    };

    /// Decodes the file at path. Called on the workers and on the taking thread, for different files at once.
    using Decoder = std::function<Picture(const std::string& path)>;

    /// Threads at most, the taking one among them, whatever the cores.
    static constexpr unsigned MaxThreads = 8;

    /// Starts min(cores, MaxThreads, paths.size()) - 1 workers. paths (not copied) must outlive the object.
    /// cores: the processors to use, 0 for those the calling thread may run on (tools::usableCoreCount).
    /// window: pictures decoded ahead at most, 0 for two per thread. decoder: the engine's PNG decoder when empty.
    /// A worker that cannot be started is done without.
    explicit PictureDecodeAhead(const std::vector<std::string>& paths, unsigned cores = 0, std::size_t window = 0,
                                Decoder decoder = Decoder());
    /// Lets the workers end without claiming more and joins them.
    ~PictureDecodeAhead();

    /// Picture index, decoded; indices are taken once each, in increasing order. Empty past the list's end.
    Picture take(std::size_t index);
    /// The worker threads started.
    std::size_t workerCount() const { return m_workers.size(); }

    /// The engine's PNG decoder (RGBA), the default Decoder.
    static Picture decodePng(const std::string& path);

    PictureDecodeAhead(const PictureDecodeAhead&) = delete;
    PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

private:
    enum class State : unsigned char
    {
        Unclaimed,
        Claimed,
        Decoded
    };

    /// A worker's body: claims and decodes pictures until none is left to claim or the object goes.
    void work(void* unused);
    /// Under the lock: the lowest unclaimed index within the window, claimed; false when there is none.
    bool claimNext(std::size_t& index);
    /// Decodes picture index, unlocked, and stores it under lock again.
    void decodeInto(std::size_t index, std::unique_lock<std::mutex>& lock);

    const std::vector<std::string>& m_paths;
    const Decoder m_decoder;
    /// Threads decoding, the taking one among them: min(cores, MaxThreads).
    const std::size_t m_threads;
    std::vector<Picture> m_pictures;
    std::vector<State> m_states;
    const std::size_t m_window;
    /// No unclaimed index below it.
    std::size_t m_next = 0;
    /// One past the last index taken.
    std::size_t m_taken = 0;
    bool m_stopped = false;
    std::mutex m_mutex;
    std::condition_variable m_decoded;
    std::condition_variable m_room;
    std::vector<std::unique_ptr<tools::Thread>> m_workers;
};

} // namespace ombel

#endif
