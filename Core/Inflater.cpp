#include "Core/Inflater.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombel
{

namespace
{

constexpr std::size_t kFirstOutputSize = 16384;
// Room past the output's capacity: for the longest match, which the fast loop starts anywhere up to the capacity,
// and for copies made eight bytes at a time.
constexpr std::size_t kSlack = 258 + 16;

// Huffman tables decode the low kFastBits of the bit buffer in one look-up; longer codes go through a
// second-level table linked from the first.
constexpr unsigned kFastBits = 10;
constexpr unsigned kMaxCodeLength = 15;
constexpr unsigned kMaxSymbols = 288;
// Entry layout: bits 0-3 code length, bit 4 link to a second-level table, bit 5 no code, bits 8-11 index bits of
// the linked table, bits 16-31 symbol or linked table start.
constexpr std::uint32_t kLink = 0x10;
constexpr std::uint32_t kNoCode = 0x20;

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

/// Bits of each byte in reverse order.
struct ByteReversal
{
    std::uint8_t values[256];

    constexpr ByteReversal() : values()
    {
        for (unsigned i = 0; i < 256; ++i)
        {
            unsigned r = 0;
            for (unsigned b = 0; b < 8; ++b)
                r |= ((i >> b) & 1u) << (7 - b);
            values[i] = static_cast<std::uint8_t>(r);
        }
    }
};
constexpr ByteReversal kByteReversal;

/// The low len bits of code in reverse order (len <= 15).
inline unsigned reverseBits(unsigned code, unsigned len)
{
    const unsigned r = (unsigned(kByteReversal.values[code & 0xFF]) << 8) | kByteReversal.values[(code >> 8) & 0xFF];
    return r >> (16 - len);
}

struct HuffmanTable
{
    // The first level has 2^bits entries: as many as the longest code needs, at most 2^kFastBits. A second-level
    // table holds at most 2^(15 - kFastBits) entries, and each one serves at least one symbol.
    std::uint32_t entries[(1u << kFastBits) + kMaxSymbols * (1u << (kMaxCodeLength - kFastBits))];
    /// 2^bits - 1: the first-level index is the bit buffer masked with it.
    std::uint32_t mask;

    /// Canonical code from code lengths (0 = unused). Over-subscribed lengths are refused; unused codes of an
    /// incomplete set decode as errors.
    bool build(const std::uint8_t* lengths, unsigned count)
    {
        unsigned lengthCount[kMaxCodeLength + 1] = {};
        for (unsigned i = 0; i < count; ++i)
            ++lengthCount[lengths[i]];
        lengthCount[0] = 0;

        int left = 1;
        unsigned longest = 1;
        for (unsigned len = 1; len <= kMaxCodeLength; ++len)
        {
            left = (left << 1) - static_cast<int>(lengthCount[len]);
            if (left < 0)
                return false;
            if (lengthCount[len] != 0)
                longest = len;
        }
        // Small codes (the code-length code, the distances and literals of small images) get small tables.
        const unsigned bits = std::min(longest, kFastBits);
        const std::uint32_t size = 1u << bits;
        mask = size - 1;

        unsigned nextCode[kMaxCodeLength + 1] = {};
        unsigned code = 0;
        for (unsigned len = 1; len <= kMaxCodeLength; ++len)
        {
            code = (code + lengthCount[len - 1]) << 1;
            nextCode[len] = code;
        }

        // Codes are sent most significant bit first; the bit buffer is read from its low end.
        std::uint16_t reversed[kMaxSymbols];
        for (unsigned s = 0; s < count; ++s)
        {
            const unsigned len = lengths[s];
            if (len != 0)
                reversed[s] = static_cast<std::uint16_t>(reverseBits(nextCode[len]++, len));
        }

        // A complete code reaches every entry; an incomplete one leaves errors where it does not.
        if (left != 0)
            std::fill(entries, entries + size, kNoCode);
        if (longest > kFastBits)
        {
            // Each first-level entry that begins longer codes links to a table wide enough for the longest of them.
            constexpr std::uint8_t kLinked = 0x80;
            std::uint8_t linkBits[1u << kFastBits] = {};
            for (unsigned s = 0; s < count; ++s)
            {
                const unsigned len = lengths[s];
                if (len > kFastBits)
                {
                    std::uint8_t& linked = linkBits[reversed[s] & mask];
                    linked = std::max<std::uint8_t>(linked, static_cast<std::uint8_t>(len - kFastBits));
                }
            }
            std::uint32_t next = size;
            for (unsigned s = 0; s < count; ++s)
            {
                if (lengths[s] <= kFastBits)
                    continue;
                const unsigned prefix = reversed[s] & mask;
                if (linkBits[prefix] & kLinked)
                    continue;
                const unsigned linked = linkBits[prefix];
                entries[prefix] = (next << 16) | (std::uint32_t(linked) << 8) | kLink;
                if (left != 0)
                    std::fill(entries + next, entries + next + (1u << linked), kNoCode);
                next += 1u << linked;
                linkBits[prefix] |= kLinked;
            }
        }

        for (unsigned s = 0; s < count; ++s)
        {
            const unsigned len = lengths[s];
            if (len == 0)
                continue;
            const std::uint32_t entry = (std::uint32_t(s) << 16) | len;
            const unsigned r = reversed[s];
            if (len <= bits)
            {
                for (unsigned j = r; j < size; j += 1u << len)
                    entries[j] = entry;
            }
            else
            {
                const std::uint32_t link = entries[r & mask];
                const unsigned linked = (link >> 8) & 0xF;
                std::uint32_t* table = entries + (link >> 16);
                for (unsigned j = r >> kFastBits; j < (1u << linked); j += 1u << (len - kFastBits))
                    table[j] = entry;
            }
        }
        return true;
    }
};

struct FixedTables
{
    HuffmanTable literals;
    HuffmanTable distances;

    FixedTables()
    {
        std::uint8_t lengths[kMaxSymbols];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        literals.build(lengths, 288);
        std::fill(lengths, lengths + 32, 5);
        distances.build(lengths, 32);
    }
};

const FixedTables& fixedTables()
{
    static const FixedTables tables;
    return tables;
}

inline std::uint64_t loadLittleEndian64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}

std::uint32_t adler32(const std::uint8_t* p, std::size_t n)
{
    constexpr std::uint32_t kBase = 65521;
    // Largest run before the sums can overflow 32 bits.
    constexpr std::size_t kRun = 5552;
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    while (n > 0)
    {
        std::size_t run = std::min(n, kRun);
        n -= run;
#if defined(__SSE2__)
        // Sixteen bytes a step: a grows by their sum, b by 16 times a before the step plus the bytes weighted
        // 16 down to 1.
        const std::size_t blocks = run / 16;
        if (blocks > 0)
        {
            const __m128i zero = _mm_setzero_si128();
            const __m128i weightsHigh = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i weightsLow = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i sums = zero;
            __m128i prefix = zero;
            __m128i weighted = zero;
            for (std::size_t k = 0; k < blocks; ++k)
            {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                prefix = _mm_add_epi32(prefix, sums);
                sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsHigh));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsLow));
                p += 16;
            }
            alignas(16) std::uint32_t lanes[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
            const std::uint64_t sum = std::uint64_t(lanes[0]) + lanes[2];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), prefix);
            const std::uint64_t prefixSum = std::uint64_t(lanes[0]) + lanes[2];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), weighted);
            const std::uint64_t weightedSum = std::uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
            b += 16 * blocks * a + 16 * prefixSum + weightedSum;
            a += sum;
            run -= blocks * 16;
        }
#endif
        while (run-- > 0)
        {
            a += *p++;
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return static_cast<std::uint32_t>((b << 16) | a);
}

/// The tables of dynamic blocks: about 120 KiB, kept per thread between inflations so that each one does not
/// allocate and fault them in again.
struct DynamicTables
{
    HuffmanTable lengths;
    HuffmanTable literals;
    HuffmanTable distances;
};

/// This thread's dynamic tables, made on its first inflation; null when they cannot be allocated. A
/// block's tables are built after the hook before its header and used only within the block, so an inflation
/// started from the hook may use them too.
DynamicTables* threadTables()
{
    thread_local std::unique_ptr<DynamicTables> tables;
    if (!tables)
        tables.reset(new (std::nothrow) DynamicTables);
    return tables.get();
}

/// One inflation: the bit reader over the input and the growing output.
class Stream
{
public:
    Stream(const std::uint8_t* data, std::size_t size, std::size_t maxOutput, DynamicTables& tables)
        : m_in(data), m_end(data + size), m_limit(maxOutput), m_lengthTable(tables.lengths),
          m_literalTable(tables.literals), m_distanceTable(tables.distances)
    {
    }

    std::uint8_t* release()
    {
        std::uint8_t* out = m_out;
        m_out = nullptr;
        return out;
    }
    std::size_t size() const { return m_pos; }
    ~Stream() { std::free(m_out); }

    bool start()
    {
        m_capacity = std::min(kFirstOutputSize, m_limit);
        m_out = static_cast<std::uint8_t*>(std::malloc(m_capacity + kSlack));
        if (m_out == nullptr)
            return false;

        refill();
        const std::uint32_t cmf = bits(8);
        const std::uint32_t flg = bits(8);
        // Method 8 (deflate) with a window of at most 32 KiB, a valid check value, no preset dictionary.
        return !truncated() && (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0 && (flg & 0x20) == 0;
    }

    /// One block; sets last when it was the final one.
    bool block(bool& last)
    {
        refill();
        last = bits(1) != 0;
        const std::uint32_t type = bits(2);
        if (truncated())
            return false;
        switch (type)
        {
            case 0:
                return stored();
            case 1:
                return codes(fixedTables().literals, fixedTables().distances);
            case 2:
                return dynamic();
            default:
                return false;
        }
    }

    bool checksum()
    {
        dropToByte();
        refill();
        std::uint32_t expected = 0;
        for (int i = 0; i < 4; ++i)
            expected = (expected << 8) | bits(8);
        return !truncated() && expected == adler32(m_out, m_pos);
    }

private:
    void refill()
    {
        if (m_end - m_in >= 8)
        {
            m_bits |= loadLittleEndian64(m_in) << m_count;
            m_in += (63 - m_count) >> 3;
            m_count |= 56;
            return;
        }
        // Near the end the missing bytes read as zeros; truncated() tells when any of them was used.
        while (m_count <= 56)
        {
            if (m_in < m_end)
                m_bits |= std::uint64_t(*m_in++) << m_count;
            else
                ++m_padding;
            m_count += 8;
        }
    }

    bool truncated() const { return m_count < m_padding * 8; }

    /// The next n bits (n <= 32); the caller has refilled enough.
    std::uint32_t bits(unsigned n)
    {
        const std::uint32_t v = static_cast<std::uint32_t>(m_bits & ((std::uint64_t(1) << n) - 1));
        m_bits >>= n;
        m_count -= n;
        return v;
    }

    void dropToByte() { bits(m_count & 7); }

    /// Decodes one symbol; -1 for an unused code.
    int decode(const HuffmanTable& table)
    {
        std::uint32_t e = table.entries[m_bits & table.mask];
        if (e & (kLink | kNoCode))
        {
            if (e & kNoCode)
                return -1;
            const unsigned linkBits = (e >> 8) & 0xF;
            e = table.entries[(e >> 16) + ((m_bits >> kFastBits) & ((1u << linkBits) - 1))];
            if (e & kNoCode)
                return -1;
        }
        const unsigned len = e & 0xF;
        m_bits >>= len;
        m_count -= len;
        return static_cast<int>(e >> 16);
    }

    /// Makes room for n more output bytes.
    bool reserve(std::size_t n)
    {
        const std::size_t needed = m_pos + n;
        if (needed > m_limit || needed < m_pos)
            return false;
        if (needed <= m_capacity)
            return true;
        std::size_t capacity = m_capacity;
        while (capacity < needed)
            capacity = capacity > m_limit / 2 ? m_limit : capacity * 2;
        auto* grown = static_cast<std::uint8_t*>(std::realloc(m_out, capacity + kSlack));
        if (grown == nullptr)
            return false;
        m_out = grown;
        m_capacity = capacity;
        return true;
    }

    bool stored()
    {
        dropToByte();
        refill();
        const std::uint32_t len = bits(16);
        const std::uint32_t nlen = bits(16);
        if (truncated() || (len ^ 0xFFFF) != nlen)
            return false;
        // Give back the whole bytes the bit buffer read ahead, then copy straight from the input.
        const std::size_t buffered = m_count / 8;
        if (buffered < m_padding)
            return false;
        m_in -= buffered - m_padding;
        m_bits = 0;
        m_count = 0;
        m_padding = 0;
        if (static_cast<std::size_t>(m_end - m_in) < len || !reserve(len))
            return false;
        if (len > 0)
            std::memcpy(m_out + m_pos, m_in, len);
        m_in += len;
        m_pos += len;
        return true;
    }

    bool dynamic()
    {
        refill();
        const unsigned literalCount = bits(5) + 257;
        const unsigned distanceCount = bits(5) + 1;
        const unsigned codeLengthCount = bits(4) + 4;
        if (literalCount > 286 || distanceCount > 30)
            return false;

        std::uint8_t codeLengthLengths[19] = {};
        for (unsigned i = 0; i < codeLengthCount; ++i)
        {
            refill();
            codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(bits(3));
        }
        if (truncated() || !m_lengthTable.build(codeLengthLengths, 19))
            return false;

        std::uint8_t lengths[286 + 30];
        const unsigned total = literalCount + distanceCount;
        unsigned n = 0;
        while (n < total)
        {
            refill();
            const int symbol = decode(m_lengthTable);
            if (symbol < 0)
                return false;
            if (symbol < 16)
            {
                lengths[n++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            unsigned repeat;
            if (symbol == 16)
            {
                if (n == 0)
                    return false;
                value = lengths[n - 1];
                repeat = 3 + bits(2);
            }
            else if (symbol == 17)
                repeat = 3 + bits(3);
            else
                repeat = 11 + bits(7);
            if (repeat > total - n)
                return false;
            std::fill(lengths + n, lengths + n + repeat, value);
            n += repeat;
        }
        // Without a code for the end of the block the block could never end.
        if (truncated() || lengths[256] == 0)
            return false;
        if (!m_literalTable.build(lengths, literalCount) ||
            !m_distanceTable.build(lengths + literalCount, distanceCount))
            return false;
        return codes(m_literalTable, m_distanceTable);
    }

    /// Copies length bytes from distance back; the caller has reserved them. Overlapping copies repeat the
    /// pattern, as the format wants.
    static void copyMatch(std::uint8_t* dst, std::size_t distance, std::size_t length)
    {
        const std::uint8_t* src = dst - distance;
        if (distance >= 8)
        {
            // Eight bytes at a time; the tail may run into the slack past the end.
            for (std::size_t i = 0; i < length; i += 8)
            {
                std::uint64_t chunk;
                std::memcpy(&chunk, src + i, 8);
                std::memcpy(dst + i, &chunk, 8);
            }
        }
        else if (distance == 1)
            std::memset(dst, *src, length);
        else
        {
            for (std::size_t i = 0; i < length; ++i)
                dst[i] = src[i];
        }
    }

    /// Decodes while at least 8 input bytes remain and the output has not passed its capacity (the slack holds
    /// what one step writes beyond it), on local copies of the state (output stores could alias the members).
    /// Returns 1 at the end of the block, -1 on corrupt data or output past the limit, and 0 when the careful loop
    /// must take over.
    int fastCodes(const HuffmanTable& literals, const HuffmanTable& distances)
    {
        if (m_end - m_in < 8)
            return 0;
        const std::uint8_t* in = m_in;
        const std::uint8_t* const inLast = m_end - 8;
        std::uint64_t bitBuffer = m_bits;
        unsigned count = m_count;
        std::uint8_t* const out = m_out;
        std::size_t pos = m_pos;
        const std::size_t posLast = m_capacity;
        int result = 0;

        // The masks stay in registers: output stores could alias the tables' members.
        const std::uint32_t literalMask = literals.mask;
        const std::uint32_t distanceMask = distances.mask;
        auto lookUp = [&bitBuffer](const HuffmanTable& table, std::uint32_t mask) -> std::uint32_t
        {
            std::uint32_t e = table.entries[bitBuffer & mask];
            if (e & kLink)
                e = table.entries[(e >> 16) + ((bitBuffer >> kFastBits) & ((1u << ((e >> 8) & 0xF)) - 1))];
            return e;
        };
        auto take = [&bitBuffer, &count](unsigned n)
        {
            const auto v = static_cast<std::uint32_t>(bitBuffer & ((std::uint64_t(1) << n) - 1));
            bitBuffer >>= n;
            count -= n;
            return v;
        };

        while (in <= inLast && pos <= posLast)
        {
            bitBuffer |= loadLittleEndian64(in) << count;
            in += (63 - count) >> 3;
            count |= 56;

            std::uint32_t e = lookUp(literals, literalMask);
            if (e & kNoCode)
            {
                result = -1;
                break;
            }
            take(e & 0xF);
            std::uint32_t symbol = e >> 16;
            if (symbol < 256)
            {
                out[pos++] = static_cast<std::uint8_t>(symbol);
                // A second literal fits in the bits left; anything else waits for the next refill.
                e = lookUp(literals, literalMask);
                if ((e & kNoCode) || (e >> 16) >= 256)
                    continue;
                take(e & 0xF);
                out[pos++] = static_cast<std::uint8_t>(e >> 16);
                continue;
            }
            if (symbol == 256)
            {
                result = 1;
                break;
            }
            symbol -= 257;
            if (symbol >= 29)
            {
                result = -1;
                break;
            }
            const std::size_t length = kLengthBase[symbol] + take(kLengthExtra[symbol]);
            e = lookUp(distances, distanceMask);
            if ((e & kNoCode) || (e >> 16) >= 30)
            {
                result = -1;
                break;
            }
            take(e & 0xF);
            const unsigned d = e >> 16;
            const std::size_t distance = kDistanceBase[d] + take(kDistanceExtra[d]);
            if (distance > pos)
            {
                result = -1;
                break;
            }
            copyMatch(out + pos, distance, length);
            pos += length;
        }
        if (pos > m_limit)
            result = -1;

        m_in = in;
        m_bits = bitBuffer;
        m_count = count;
        m_pos = pos;
        return result;
    }

    bool codes(const HuffmanTable& literals, const HuffmanTable& distances)
    {
        for (;;)
        {
            const int fast = fastCodes(literals, distances);
            if (fast != 0)
                return fast > 0;

            // One symbol with every check. 56 bits cover the longest length code with its extra bits and
            // distance code with its extra bits.
            refill();
            const int symbol = decode(literals);
            if (symbol < 256)
            {
                if (symbol < 0 || truncated())
                    return false;
                if (m_pos >= m_capacity && !reserve(1))
                    return false;
                m_out[m_pos++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            if (symbol == 256)
                return !truncated();
            const unsigned lengthIndex = static_cast<unsigned>(symbol) - 257;
            if (lengthIndex >= 29)
                return false;
            const std::size_t length = kLengthBase[lengthIndex] + bits(kLengthExtra[lengthIndex]);
            const int distanceSymbol = decode(distances);
            if (distanceSymbol < 0 || distanceSymbol >= 30)
                return false;
            const std::size_t distance = kDistanceBase[distanceSymbol] + bits(kDistanceExtra[distanceSymbol]);
            if (truncated() || distance > m_pos || !reserve(length))
                return false;
            copyMatch(m_out + m_pos, distance, length);
            m_pos += length;
        }
    }

    const std::uint8_t* m_in;
    const std::uint8_t* m_end;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;
    std::size_t m_padding = 0;

    std::uint8_t* m_out = nullptr;
    std::size_t m_pos = 0;
    std::size_t m_capacity = 0;
    std::size_t m_limit;

    HuffmanTable& m_lengthTable;
    HuffmanTable& m_literalTable;
    HuffmanTable& m_distanceTable;
};

} // namespace

Inflater::Inflater(BlockHook beforeBlock) : m_beforeBlock(std::move(beforeBlock)), m_size(0) {}

bool Inflater::inflate(const std::uint8_t* data, std::size_t size, std::size_t maxOutput)
{
    m_out.reset();
    m_size = 0;

    DynamicTables* tables = threadTables();
    if (tables == nullptr)
        return false;
    Stream stream(data, size, maxOutput, *tables);
    if (!stream.start())
        return false;
    bool last = false;
    while (!last)
    {
        if (m_beforeBlock)
            m_beforeBlock();
        if (!stream.block(last))
            return false;
    }
    if (!stream.checksum())
        return false;

    m_size = stream.size();
    m_out.reset(stream.release());
    return true;
}

} // namespace ombel
