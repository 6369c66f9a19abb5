#ifndef OMBEL_PNGINPUT_H
#define OMBEL_PNGINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace ombel
{

/// The bytes a PNG is decoded from: a regular file read through a 4 KiB buffer (a small file in one read, larger
/// reads straight to their destination), or memory. Knows how many bytes are left, so that no length read from
/// the data is trusted beyond them.
class PngInput
{
public:
    /// Opens path; isOpen() is false when it is missing or not a regular file.
    explicit PngInput(const std::string& path);
    /// Reads from data, which must outlive the input.
    PngInput(const std::uint8_t* data, std::size_t size);
    ~PngInput();

    PngInput(const PngInput&) = delete;
    PngInput& operator=(const PngInput&) = delete;

    bool isOpen() const { return m_file >= 0 || m_data != nullptr; }

    std::uint64_t remaining() const { return m_size - m_position; }

    /// Reads exactly n bytes; false when fewer are left or reading fails.
    [[nodiscard]] bool read(void* destination, std::size_t n);

    /// Skips n bytes; false when fewer are left.
    [[nodiscard]] bool skip(std::uint64_t n);

    /// Input from memory: the next n bytes where they lie (valid as long as the data), skipped. Null, and
    /// nothing skipped, for a file or when fewer are left.
    const std::uint8_t* view(std::size_t n);

private:
    static constexpr std::size_t kBufferSize = 4096;

    /// Reads exactly n bytes from the file; false on an error or an early end.
    [[nodiscard]] bool readFile(std::uint8_t* destination, std::size_t n);

    int m_file = -1;
    const std::uint8_t* m_data = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;

    std::uint8_t m_buffer[kBufferSize];
    std::size_t m_bufferStart = 0;
    std::size_t m_bufferEnd = 0;
};

} // namespace ombel

#endif
