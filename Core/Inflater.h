#ifndef OMBEL_INFLATER_H
#define OMBEL_INFLATER_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

namespace ombel
{

/// Inflates one zlib stream (RFC 1950 wrapper around RFC 1951 DEFLATE data): stored, fixed-Huffman and dynamic-Huffman
/// blocks, checked against the stream's Adler-32. No preset dictionary. The output buffer starts at kFirstOutputSize
/// bytes (or the limit, if smaller) and doubles as needed, never past the limit. The Huffman tables of dynamic blocks
/// are kept per thread and reused by the thread's next inflation.
class Inflater
{
public:
    /// Called before each block header is read (the decoder throttles there).
    using BlockHook = std::function<void()>;

    explicit Inflater(BlockHook beforeBlock = nullptr);

    /// Inflates the whole stream in data. False on a bad header, corrupt or truncated data, a wrong Adler-32,
    /// a failed allocation, or more than maxOutput bytes of output. Bytes after the Adler-32 are ignored.
    [[nodiscard]] bool inflate(const std::uint8_t* data, std::size_t size, std::size_t maxOutput);

    /// The inflated bytes of the last successful call (writable: the PNG decoder defilters in place); the
    /// inflater's own, valid until its next inflate or its destruction.
    std::uint8_t* data() { return m_out.get(); }
    std::size_t size() const { return m_size; }

private:
    struct FreeDeleter
    {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };

    BlockHook m_beforeBlock;
    std::unique_ptr<std::uint8_t[], FreeDeleter> m_out;
    std::size_t m_size;
};

} // namespace ombel

#endif
