/*
 * Checks that Inflater turns zlib streams back into the bytes they came from and refuses damaged
 * ones. Streams come from zlib's own deflate, run over repeatable sample data, or are built by
 * hand where a test needs exact blocks or errors. Each goes through inflate() with an output
 * limit; after a success the tests may compare size() and data() with the input, and where they
 * look after a failure, size() must be 0. Further tests cover the hook that runs before block
 * headers, nested use from that hook, and use on two threads at once.
 */
#include "Core/Inflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using ombel::Inflater;

constexpr std::size_t kNoLimit = std::size_t(1) << 30;

/// zlib's own compression with a chosen level and strategy.
Bytes compressWith(const Bytes& data, int level, int strategy)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 9, strategy), Z_OK);
    // Z_FINISH ends in a single call only if all output fits, so the buffer takes zlib's upper
    // bound for this input and some room to spare.
    Bytes out(deflateBound(&z, data.size()) + 64);
    z.next_in = const_cast<Bytes::value_type*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The inner call with a null buffer returns Adler-32's start value, 1, which is therefore also the
// checksum of empty data.
std::uint32_t adlerOf(const Bytes& data)
{
    return static_cast<std::uint32_t>(adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
}

// The zlib trailer holds the checksum with its highest byte first: 0x11223344 is appended as 11 22
// 33 44.
void appendAdler(Bytes& stream, std::uint32_t adler)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<std::uint8_t>(adler >> shift));
}

/// Writes DEFLATE bits least significant first; Huffman codes most significant first.
class BitWriter
{
public:
    // Starts with a zlib header: deflate with a 32 KiB window, and 0x7801 = 31 * 991 passes the
    // header's check.
    BitWriter() : bytes{0x78, 0x01} {}

    // For numeric fields: bits(1, 2) emits 1, then 0.
    void bits(std::uint32_t value, unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
            bit((value >> i) & 1u);
    }

    // For Huffman codes: code(1, 5) emits 0, 0, 0, 0, 1.
    void code(std::uint32_t value, unsigned length)
    {
        for (unsigned i = length; i-- > 0;)
            bit((value >> i) & 1u);
    }

    /// A symbol of the fixed literal/length code.
    void fixedSymbol(unsigned symbol)
    {
        // Each range has its own first code and length. 'a' (97) becomes 0x91 in 8 bits, 264
        // becomes 8 in 7 bits and 285 becomes 0xC5 in 8 bits.
        if (symbol < 144)
            code(0x30 + symbol, 8);
        else if (symbol < 256)
            code(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            code(symbol - 256, 7);
        else
            code(0xC0 + symbol - 280, 8);
    }

    // Takes the checksum from the output the stream should give, not from the bits written. Unused
    // high bits of the last byte stay 0, so the checksum starts on a byte boundary, as the format
    // demands.
    Bytes finish(const Bytes& expected)
    {
        Bytes out = bytes;
        appendAdler(out, adlerOf(expected));
        return out;
    }

    Bytes bytes;

private:
    void bit(unsigned b)
    {
        if (m_used == 0)
            bytes.push_back(0);
        bytes.back() |= static_cast<std::uint8_t>(b << m_used);
        m_used = (m_used + 1) % 8;
    }

    unsigned m_used = 0;
};

/// A zlib stream of stored blocks of at most blockSize bytes (an empty final block for empty data).
Bytes storedStream(const Bytes& data, std::size_t blockSize)
{
    // blockSize must be from 1 to 65535: with 0 and some data the loop would never advance, and a
    // larger length would not fit the two length bytes.
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    do
    {
        const std::size_t n = std::min(blockSize, data.size() - at);
        const bool last = at + n == data.size();
        // Stored blocks end on a byte boundary, so the three header bits (final flag, then type 0)
        // and their padding make one whole byte.
        out.push_back(last ? 1 : 0);
        // The length, low byte first, then its complement: 300 is written as 2C 01 D3 FE.
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), data.begin() + at, data.begin() + at + n);
        at += n;
    } while (at < data.size());
    appendAdler(out, adlerOf(data));
    return out;
}

// The seed is fixed, so the same kind and size give the same bytes on every run. An unknown kind
// falls through to the mixed data.
Bytes sampleData(const std::string& kind, std::size_t size)
{
    Bytes data(size);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < size; ++i)
    {
        // Advances for every index, used or not, so the noise at a position does not depend on the
        // kind.
        seed = seed * 1103515245u + 12345u;
        const auto noise = static_cast<std::uint8_t>(seed >> 16);
        // Runs are 300 bytes long and cycle through 0, 1 and 2. From index 40000 on, far-repeats
        // reads 32762 to 32768 bytes back, near the edge of a 32 KiB window: index 40000 takes
        // byte 7234.
        if (kind == "random")
            data[i] = noise;
        else if (kind == "runs")
            data[i] = static_cast<std::uint8_t>((i / 300) % 3);
        else if (kind == "short-periods")
            // Periods 2 to 7 make matches that overlap their own output.
            data[i] = static_cast<std::uint8_t>("abcdefg"[i % (2 + (i / 997) % 6)]);
        else if (kind == "far-repeats")
            data[i] = i < 40000 ? noise : data[i - 32768 + (i % 7)];
        else
            data[i] = static_cast<std::uint8_t>(((i % 256) < 128 ? i / 64 : noise % 16) + (i % 3) * 40);
    }
    return data;
}

struct RoundTrip
{
    const char* kind;
    std::size_t size;
    int level;
    int strategy;
};

// gtest accepts only letters, digits and underscores in these names and needs them unique, so the
// dash is replaced and all four fields go in: short_periods_60000_level9_strategy0.
std::string roundTripName(const ::testing::TestParamInfo<RoundTrip>& info)
{
    std::string name = std::string(info.param.kind) + "_" + std::to_string(info.param.size) + "_level" +
                       std::to_string(info.param.level) + "_strategy" + std::to_string(info.param.strategy);
    for (char& c : name)
        c = c == '-' ? '_' : c;
    return name;
}

class InflaterRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(InflaterRoundTrip, GivesBackWhatZlibCompressed)
{
    const RoundTrip& c = GetParam();
    const Bytes data = sampleData(c.kind, c.size);
    const Bytes stream = compressWith(data, c.level, c.strategy);

    Inflater inflater;
    ASSERT_TRUE(inflater.inflate(stream.data(), stream.size(), kNoLimit));
    // Must stop the test on a mismatch: the comparison below reads data.size() bytes from the
    // inflater, past the end of a shorter output.
    ASSERT_EQ(inflater.size(), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), inflater.data()));
}

// Level 0 gives stored blocks, Z_FIXED fixed-Huffman blocks, the others dynamic blocks.
const RoundTrip roundTrips[] = {
    {"mixed", 0, 6, Z_DEFAULT_STRATEGY},
    {"mixed", 1, 6, Z_DEFAULT_STRATEGY},
    {"mixed", 200000, 0, Z_DEFAULT_STRATEGY},
    {"mixed", 200000, 1, Z_DEFAULT_STRATEGY},
    {"mixed", 200000, 6, Z_FIXED},
    {"mixed", 200000, 9, Z_DEFAULT_STRATEGY},
    {"random", 100000, 9, Z_DEFAULT_STRATEGY},
    {"random", 70000, 0, Z_DEFAULT_STRATEGY},
    {"runs", 100000, 6, Z_RLE},
    {"runs", 100000, 9, Z_FIXED},
    {"short-periods", 60000, 9, Z_DEFAULT_STRATEGY},
    {"short-periods", 60000, 6, Z_FIXED},
    {"far-repeats", 120000, 9, Z_DEFAULT_STRATEGY},
    {"mixed", 50000, 6, Z_HUFFMAN_ONLY},
    {"mixed", 3000000, 6, Z_DEFAULT_STRATEGY},
};
INSTANTIATE_TEST_SUITE_P(Zlib, InflaterRoundTrip, ::testing::ValuesIn(roundTrips), roundTripName);

TEST(Inflater, CallsTheHookBeforeEveryBlockHeader)
{
    const Bytes data = sampleData("mixed", 1000);
    const Bytes stream = storedStream(data, 300);
    int calls = 0;
    Inflater inflater([&calls] { ++calls; });
    ASSERT_TRUE(inflater.inflate(stream.data(), stream.size(), kNoLimit));
    // 1000 bytes in blocks of 300 make four blocks: 300, 300, 300 and 100.
    EXPECT_EQ(calls, 4);
}

TEST(Inflater, HandBuiltFixedBlockWithOverlappingMatch)
{
    // "ab" then a match of length 10 at distance 2, then a literal run from a second block.
    BitWriter w;
    w.bits(0, 1);
    w.bits(1, 2);
    w.fixedSymbol('a');
    w.fixedSymbol('b');
    // The match copies ten bytes while only two exist, so it reads bytes it has just written: 2 +
    // 10 and the later 'z' give the 13 expected.
    w.fixedSymbol(264); // length 10
    w.code(1, 5);       // distance 2
    w.fixedSymbol(256);
    // The first block took 38 bits, so this header starts at bit 6 of a byte and runs into the
    // next one: these blocks are not aligned.
    w.bits(1, 1);
    w.bits(1, 2);
    w.fixedSymbol('z');
    w.fixedSymbol(256);
    const std::string text = "ababababababz";
    const Bytes expected(text.begin(), text.end());
    const Bytes stream = w.finish(expected);

    Inflater inflater;
    ASSERT_TRUE(inflater.inflate(stream.data(), stream.size(), kNoLimit));
    EXPECT_EQ(std::string(inflater.data(), inflater.data() + inflater.size()), text);
}

TEST(Inflater, IgnoresBytesAfterTheChecksum)
{
    Bytes stream = compressWith(sampleData("mixed", 5000), 6, Z_DEFAULT_STRATEGY);
    stream.insert(stream.end(), {1, 2, 3});
    Inflater inflater;
    EXPECT_TRUE(inflater.inflate(stream.data(), stream.size(), kNoLimit));
}

TEST(Inflater, EveryTruncationFails)
{
    for (const int level : {0, 1, 9})
    {
        const Bytes stream = compressWith(sampleData("mixed", 3000), level, Z_DEFAULT_STRATEGY);
        Inflater inflater;
        // Goes up to one byte short of the whole, so cuts inside the checksum count too. One
        // Inflater serves all lengths of a level, so each call starts after a failed one.
        for (std::size_t n = 0; n < stream.size(); ++n)
            EXPECT_FALSE(inflater.inflate(stream.data(), n, kNoLimit)) << "level " << level << ", " << n << " bytes";
    }
}

TEST(Inflater, OutputBeyondTheLimitFails)
{
    const Bytes data = sampleData("runs", 100000);
    const Bytes stream = compressWith(data, 9, Z_DEFAULT_STRATEGY);
    Inflater inflater;
    EXPECT_TRUE(inflater.inflate(stream.data(), stream.size(), data.size()));
    // The limit is inclusive: 100000 bytes pass at 100000 and fail at 99999.
    EXPECT_FALSE(inflater.inflate(stream.data(), stream.size(), data.size() - 1));
    EXPECT_EQ(inflater.size(), 0u);
}

TEST(Inflater, FailsExactlyWhenTheOutputPassesTheLimit)
{
    // Small outputs: the buffer starts at the limit and the fast loop runs up to it.
    for (const char* kind : {"mixed", "short-periods", "runs"})
    {
        const Bytes data = sampleData(kind, 1500);
        const Bytes stream = compressWith(data, 9, Z_DEFAULT_STRATEGY);
        Inflater inflater;
        for (std::size_t limit = 0; limit <= data.size() + 300; ++limit)
        {
            const bool inflated = inflater.inflate(stream.data(), stream.size(), limit);
            // For 1500 bytes the limits run from 0 to 1800: below 1500 must fail, from 1500 on
            // must succeed. The assert stops at the first wrong limit.
            ASSERT_EQ(inflated, limit >= data.size()) << kind << ", limit " << limit;
            if (inflated)
            {
                ASSERT_TRUE(std::equal(data.begin(), data.end(), inflater.data())) << kind << ", limit " << limit;
            }
        }
    }
}

TEST(Inflater, AMatchPastTheLimitFails)
{
    // One literal, then a match of 258 that runs past a limit of 100, then the end of the block: nothing after
    // the match would be refused on its own.
    BitWriter w;
    w.bits(1, 1);
    w.bits(1, 2);
    w.fixedSymbol('a');
    w.fixedSymbol(285); // length 258
    w.code(0, 5);       // distance 1
    w.fixedSymbol(256);
    const Bytes expected(259, 'a');
    Bytes stream = w.finish(expected);
    Inflater inflater;
    EXPECT_TRUE(inflater.inflate(stream.data(), stream.size(), expected.size()));
    EXPECT_FALSE(inflater.inflate(stream.data(), stream.size(), 100));
    // The refusal must also hold when more input follows the stream, here 64 zero bytes.
    stream.resize(stream.size() + 64, 0);
    EXPECT_FALSE(inflater.inflate(stream.data(), stream.size(), 100));
}

TEST(Inflater, AHookMayInflateAnotherStream)
{
    // Both streams have several dynamic blocks; the inner one inflates on the same thread between outer blocks.
    const Bytes outerData = sampleData("mixed", 200000);
    const Bytes innerData = sampleData("short-periods", 60000);
    const Bytes outerStream = compressWith(outerData, 9, Z_DEFAULT_STRATEGY);
    const Bytes innerStream = compressWith(innerData, 9, Z_DEFAULT_STRATEGY);
    int innerMatches = 0;
    Inflater inner;
    Inflater outer(
        [&]
        {
            if (inner.inflate(innerStream.data(), innerStream.size(), kNoLimit) && inner.size() == innerData.size() &&
                std::equal(innerData.begin(), innerData.end(), inner.data()))
                ++innerMatches;
        });
    ASSERT_TRUE(outer.inflate(outerStream.data(), outerStream.size(), kNoLimit));
    ASSERT_EQ(outer.size(), outerData.size());
    EXPECT_TRUE(std::equal(outerData.begin(), outerData.end(), outer.data()));
    // The first call comes before any outer block is decoded; only a later one shows that inner
    // work between blocks leaves the outer result intact.
    EXPECT_GT(innerMatches, 1);
}

TEST(Inflater, ThreadsInflateAtTheSameTime)
{
    // Each thread keeps its own tables: streams with different codes inflated over and over on two threads.
    const Bytes firstData = sampleData("mixed", 20000);
    const Bytes secondData = sampleData("far-repeats", 50000);
    const Bytes firstStream = compressWith(firstData, 9, Z_DEFAULT_STRATEGY);
    const Bytes secondStream = compressWith(secondData, 1, Z_DEFAULT_STRATEGY);
    // Counts matches instead of using test macros, so the worker's result is checked on the main
    // thread.
    const auto inflateMany = [](const Bytes& stream, const Bytes& data)
    {
        int matches = 0;
        for (int i = 0; i < 100; ++i)
        {
            Inflater inflater;
            if (inflater.inflate(stream.data(), stream.size(), kNoLimit) && inflater.size() == data.size() &&
                std::equal(data.begin(), data.end(), inflater.data()))
                ++matches;
        }
        return matches;
    };
    int secondMatches = 0;
    std::thread worker([&] { secondMatches = inflateMany(secondStream, secondData); });
    const int firstMatches = inflateMany(firstStream, firstData);
    // Must come before secondMatches is read: the worker writes it without a lock.
    worker.join();
    EXPECT_EQ(firstMatches, 100);
    EXPECT_EQ(secondMatches, 100);
}

struct Corrupt
{
    const char* name;
    Bytes stream;
};

/// A dynamic block header with the given counts and code-length-code lengths (in transmission order), followed by
/// code-length symbols written with the code they define.
Bytes dynamicHeader(unsigned hlit, unsigned hdist, const std::vector<unsigned>& codeLengthLengths,
                    const std::vector<std::pair<unsigned, unsigned>>& codes)
{
    BitWriter w;
    w.bits(1, 1);
    w.bits(2, 2);
    // The format sends counts less their minimum: 287 goes out as 30, 31 distance codes as 30 and
    // 18 code-length lengths as 14. At least four lengths are needed, or the last subtraction
    // wraps.
    w.bits(hlit - 257, 5);
    w.bits(hdist - 1, 5);
    w.bits(static_cast<std::uint32_t>(codeLengthLengths.size()) - 4, 4);
    for (unsigned len : codeLengthLengths)
        w.bits(len, 3);
    // Extra repeat bits pass through code() too, high bit first, although DEFLATE reads them low
    // bit first. The values must therefore read the same both ways, as 0, 127 and 107 (1101011)
    // do.
    for (const auto& [value, length] : codes)
        w.code(value, length);
    w.bytes.insert(w.bytes.end(), 8, 0);
    return w.bytes;
}

std::vector<Corrupt> corruptStreams()
{
    std::vector<Corrupt> cases;
    const Bytes data = sampleData("mixed", 4000);
    Bytes good = compressWith(data, 6, Z_DEFAULT_STRATEGY);

    cases.push_back({"Empty", {}});
    Bytes method = good;
    method[0] = 0x77; // method 7
    // Adjusts the check bits so the first two bytes stay a multiple of 31 (0x7709 = 30473 = 31 *
    // 983); the header is then wrong only in its method.
    method[1] = static_cast<std::uint8_t>(31 - (0x77 * 256) % 31);
    cases.push_back({"NotDeflate", method});
    Bytes window = good;
    window[0] = 0x88; // 64 KiB window
    window[1] = static_cast<std::uint8_t>(31 - (0x88 * 256) % 31);
    cases.push_back({"WindowTooLarge", window});
    Bytes check = good;
    check[1] ^= 1;
    cases.push_back({"BadHeaderCheck", check});
    Bytes dictionary = good;
    dictionary[1] = 0x20;
    // Sets the dictionary flag, 0x20, with a valid check. 0x7820 is already 31 * 992, so 0 is
    // added; the outer % 31 turns a full 31 into that 0.
    dictionary[1] = static_cast<std::uint8_t>(0x20 + (31 - (0x78 * 256 + 0x20) % 31) % 31);
    cases.push_back({"PresetDictionary", dictionary});
    Bytes adler = good;
    adler.back() ^= 0x40;
    cases.push_back({"WrongAdler", adler});
    Bytes flipped = good;
    // The flip may make a code invalid or only change the output; in the second case the checksum
    // is what remains to catch it.
    flipped[good.size() / 2] ^= 0x10;
    cases.push_back({"FlippedBit", flipped});

    BitWriter reserved;
    reserved.bits(1, 1);
    reserved.bits(3, 2);
    cases.push_back({"ReservedBlockType", reserved.finish({})});

    Bytes lengths{0x78, 0x01, 0x01, 0x05, 0x00, 0xFB, 0xFF, 1, 2, 3, 4, 5};
    lengths[6] = 0xFE; // NLEN is not LEN's complement
    cases.push_back({"StoredLengthMismatch", lengths});

    BitWriter farBack;
    farBack.bits(1, 1);
    farBack.bits(1, 2);
    farBack.fixedSymbol('a');
    // Symbol 257 is a match of length 3; at distance 2 its first byte would lie one before the
    // start of the output.
    farBack.fixedSymbol(257);
    farBack.code(1, 5); // distance 2 with one byte written
    farBack.fixedSymbol(256);
    cases.push_back({"DistanceBeforeTheStart", farBack.finish({'a', 'a', 'a', 'a'})});

    BitWriter badLength;
    badLength.bits(1, 1);
    badLength.bits(1, 2);
    badLength.fixedSymbol('a');
    // The fixed code has bit patterns for 286 and 287, but they stand for no length. The checksum
    // fits the lone 'a' before the symbol.
    badLength.fixedSymbol(286);
    badLength.code(0, 5);
    badLength.fixedSymbol(256);
    cases.push_back({"LengthSymbol286", badLength.finish({'a'})});

    BitWriter badDistance;
    badDistance.bits(1, 1);
    badDistance.bits(1, 2);
    badDistance.fixedSymbol('a');
    badDistance.fixedSymbol(257);
    // Likewise five bits can hold distance codes 30 and 31, yet only 0 to 29 have a meaning.
    badDistance.code(30, 5);
    badDistance.fixedSymbol(256);
    cases.push_back({"DistanceSymbol30", badDistance.finish({'a'})});

    // Code-length code: symbols 0-3 and 16-18 used below, each given 3 bits (the first 19 in transmission order
    // are 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15).
    const std::vector<unsigned> clLengths{3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 3, 0, 3};
    // Canonical 3-bit codes in symbol order: 0->000, 1->001, 2->010, 3->011, 16->100, 17->101, 18->110.
    cases.push_back({"TooManyLiteralCodes", dynamicHeader(287, 1, clLengths, {})});
    cases.push_back({"TooManyDistanceCodes", dynamicHeader(257, 31, clLengths, {})});
    // Code 4 is symbol 16, which repeats the previous length, three times with extra bits 0; here
    // it comes first, with nothing to repeat.
    cases.push_back({"RepeatWithoutPrevious", dynamicHeader(257, 1, clLengths, {{4, 3}, {0, 2}})});
    // Code 6 is symbol 18, here a run of 11 + 127 = 138 zero lengths. Two runs make 276, already
    // past the 257 + 1 lengths announced.
    cases.push_back(
        {"RepeatPastTheEnd", dynamicHeader(257, 1, clLengths, {{6, 3}, {127, 7}, {6, 3}, {127, 7}, {6, 3}, {127, 7}})});
    // 257 zero lengths: no code for the end of the block.
    cases.push_back(
        {"NoEndOfBlockCode", dynamicHeader(257, 1, clLengths, {{6, 3}, {127, 7}, {6, 3}, {107, 7}, {0, 3}, {1, 3}})});
    // Four code-length codes of 1 bit: over-subscribed.
    cases.push_back({"OversubscribedCodeLengthCode", dynamicHeader(257, 1, {1, 1, 1, 1}, {})});
    return cases;
}

std::string corruptName(const ::testing::TestParamInfo<Corrupt>& info)
{
    return info.param.name;
}

class InflaterCorrupt : public ::testing::TestWithParam<Corrupt>
{
};

TEST_P(InflaterCorrupt, Fails)
{
    const Bytes& stream = GetParam().stream;
    Inflater inflater;
    EXPECT_FALSE(inflater.inflate(stream.data(), stream.size(), kNoLimit));
    // Even a stream that fails at its checksum, after its output was decoded, must leave none of
    // it visible.
    EXPECT_EQ(inflater.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Streams, InflaterCorrupt, ::testing::ValuesIn(corruptStreams()), corruptName);

} // namespace
