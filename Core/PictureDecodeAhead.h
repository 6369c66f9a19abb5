#ifndef OMBEL_PICTUREDECODEAHEAD_H
#define OMBEL_PICTUREDECODEAHEAD_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ombel
{

/// PNG files decoded to RGBA in list order by worker threads running ahead of the one thread that takes them,
/// at most window pictures ahead of the last one taken. The taking thread decodes a picture itself when no
/// worker has claimed it yet, so the list is decoded with no worker at all. Workers run work(); every worker
/// must have returned (stop(), then join) before the object goes.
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

    /// paths (not copied) must outlive the object.
    PictureDecodeAhead(const std::vector<std::string>& paths, std::size_t window);

    /// A worker's body: claims and decodes the next picture until the list is done or stop() is called.
    void work(void* unused);
    /// Picture index, once decoded; indices are taken once each, in increasing order.
    Picture take(std::size_t index);
    /// Lets the workers end without claiming more.
    void stop();

    PictureDecodeAhead(const PictureDecodeAhead&) = delete;
    PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

private:
    static Picture decode(const std::string& path);

    const std::vector<std::string>& m_paths;
    std::vector<Picture> m_pictures;
    std::vector<bool> m_done;
    const std::size_t m_window;
    std::size_t m_next = 0;
    std::size_t m_taken = 0;
    bool m_stopped = false;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
};

} // namespace ombel

#endif
