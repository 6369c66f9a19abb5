/*
 * Serves bytes from a regular file or from memory behind one position counter. Requests are
 * checked against remaining() first, so a length beyond the end fails before anything moves. In
 * memory mode a request only copies from or advances along m_data. In file mode the descriptor
 * runs ahead of m_position by the bytes still buffered, so read and skip use up the buffer before
 * they touch the descriptor.
 */
#include "Core/PngInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombel
{

PngInput::PngInput(const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    // A directory opens like a file on Linux.
    struct stat status;
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(file);
        return;
    }
    m_file = file;
    m_size = static_cast<std::uint64_t>(status.st_size);
}

// Null data becomes a non-null pointer with size 0: isOpen() still holds, and a read of one byte
// or more fails.
PngInput::PngInput(const std::uint8_t* data, std::size_t size)
    : m_data(data != nullptr ? data : reinterpret_cast<const std::uint8_t*>("")), m_size(data != nullptr ? size : 0)
{
}

PngInput::~PngInput()
{
    if (m_file >= 0)
        ::close(m_file);
}

bool PngInput::readFile(std::uint8_t* destination, std::size_t n)
{
    while (n > 0)
    {
        const ssize_t got = ::read(m_file, destination, n);
        if (got < 0 && errno == EINTR)
            continue;
        // A file that shrank since it was opened ends early.
        if (got <= 0)
            return false;
        destination += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool PngInput::read(void* destination, std::size_t n)
{
    if (!isOpen() || n > remaining())
        return false;
    auto* out = static_cast<std::uint8_t*>(destination);
    if (m_data != nullptr)
    {
        if (n > 0)
            std::memcpy(out, m_data + m_position, n);
        m_position += n;
        return true;
    }

    const std::size_t buffered = std::min(n, m_bufferEnd - m_bufferStart);
    if (buffered > 0)
        std::memcpy(out, m_buffer + m_bufferStart, buffered);
    m_bufferStart += buffered;
    m_position += buffered;
    out += buffered;
    n -= buffered;
    if (n == 0)
        return true;

    if (n >= kBufferSize)
    {
        // Large reads go straight to their destination.
        if (!readFile(out, n))
            return false;
        m_position += n;
        return true;
    }
    // Only what the file still holds, so that a small file takes one read.
    const std::size_t fill = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, remaining()));
    // Emptied before the refill, so that a failed read leaves no stale bytes counted as buffered.
    m_bufferStart = 0;
    m_bufferEnd = 0;
    if (!readFile(m_buffer, fill))
        return false;
    m_bufferEnd = fill;
    // Here n is below kBufferSize and within remaining(), so fill covers it.
    std::memcpy(out, m_buffer, n);
    m_bufferStart = n;
    m_position += n;
    return true;
}

const std::uint8_t* PngInput::view(std::size_t n)
{
    if (m_data == nullptr || n > remaining())
        return nullptr;
    const std::uint8_t* at = m_data + m_position;
    m_position += n;
    return at;
}

bool PngInput::skip(std::uint64_t n)
{
    if (!isOpen() || n > remaining())
        return false;
    if (m_data != nullptr)
    {
        m_position += n;
        return true;
    }
    const std::uint64_t buffered = std::min<std::uint64_t>(n, m_bufferEnd - m_bufferStart);
    m_bufferStart += static_cast<std::size_t>(buffered);
    m_position += buffered;
    n -= buffered;
    if (n == 0)
        return true;
    // The buffer is empty now, so the descriptor stands at m_position and a relative seek is
    // right. After an 8-byte read of a 10000-byte file, skip(5000) takes 4088 buffered bytes and
    // seeks 912 from 4096, reaching 5008.
    if (::lseek(m_file, static_cast<off_t>(n), SEEK_CUR) < 0)
        return false;
    m_position += n;
    return true;
}

} // namespace ombel
