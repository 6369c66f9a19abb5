#include "Core/PngInput.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace ombel
{

PngInput::PngInput(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return;
    // A directory opens like a file on Linux.
    struct stat status;
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
    {
        std::fclose(file);
        return;
    }
    // The 128-byte buffer below is the only one.
    std::setvbuf(file, nullptr, _IONBF, 0);
    m_file = file;
    m_size = static_cast<std::uint64_t>(status.st_size);
}

PngInput::PngInput(const std::uint8_t* data, std::size_t size)
    : m_data(data != nullptr ? data : reinterpret_cast<const std::uint8_t*>("")), m_size(data != nullptr ? size : 0)
{
}

PngInput::~PngInput()
{
    if (m_file != nullptr)
        std::fclose(m_file);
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
        if (std::fread(out, 1, n, m_file) != n)
            return false;
        m_position += n;
        return true;
    }
    m_bufferStart = 0;
    m_bufferEnd = std::fread(m_buffer, 1, kBufferSize, m_file);
    if (m_bufferEnd < n)
        return false;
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
    if (std::fseek(m_file, static_cast<long>(n), SEEK_CUR) != 0)
        return false;
    m_position += n;
    return true;
}

} // namespace ombel
