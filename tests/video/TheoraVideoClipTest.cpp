/*
 * Tests TheoraVideoClip by writing small Theora files, opening them from disk or memory and moving
 * the clip's clock with update. Many tests use the counting clip, whose frames are greys that tell
 * their own number, so one pixel shows which frame was converted. Three results are checked side
 * by side because they can differ: the frame index, which follows the clock, the picture shown,
 * and the value of update, which is true when a new picture was converted. Later tests reorder
 * packets, overwrite header fields or cut the file short, and expect open to refuse or the clip to
 * end early.
 */
#include "video/TheoraVideoClip.h"

#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using datagen::TheoraOut;
namespace vf = videofixtures;

class TheoraVideoClipTest : public testing::Test
{
protected:
    std::string path(const std::string& name) const { return m_scratch.path(name); }

    std::string countingBytes()
    {
        // EXPECT is used because gtest's ASSERT returns without a value, which a function with a
        // result cannot do.
        EXPECT_TRUE(vf::writeCountingClip(path("counting.ogv")));
        return vf::readBytes(path("counting.ogv"));
    }

    /// Writes the counting clip and opens it into clip.
    bool openCounting(TheoraVideoClip& clip)
    {
        return vf::writeCountingClip(path("counting.ogv")) && clip.open(path("counting.ogv"));
    }

    /// The counting clip (five frames at 10 fps) is not done at 0.49 s and done at 0.51 s, showing frame 4.
    static void expectCountingEnd(TheoraVideoClip& clip)
    {
        // Stepping by the difference lets the helper start from any earlier time: a clip at 0.35 s
        // moves by 0.14 s. Frame 4 is due from 0.4 s to 0.5 s, so 0.49 s still lies inside it.
        clip.update(0.49 - clip.getTime());
        EXPECT_EQ(clip.getFrameIndex(), 4);
        EXPECT_EQ(shownGrey(clip), 4);
        EXPECT_FALSE(clip.isDone());
        // This reaches 0.51 s, past the end at 0.5 s. The index stays on the last frame and does
        // not run on to 5.
        clip.update(0.02);
        EXPECT_TRUE(clip.isDone());
        EXPECT_EQ(clip.getFrameIndex(), 4);
    }

    static int redAt(const TheoraVideoClip& clip, unsigned x, unsigned y)
    {
        // Pixels are four bytes each, row after row with red first. For x 20 and y 15 in a picture
        // 40 wide the byte is (15 * 40 + 20) * 4 = 2480. Red alone is enough for a grey picture.
        return clip.getPixels()[(y * clip.getWidth() + x) * 4];
    }
    /// The grey clip frame the picture shows.
    static int shownGrey(const TheoraVideoClip& clip) { return vf::frameOfGrey(redAt(clip, 20, 15)); }

    vf::ScratchFolder m_scratch{"keoli_video"};
};

TEST_F(TheoraVideoClipTest, ReportsThePictureSizeNotTheCodedFrame)
{
    TheoraVideoClip clip;
    ASSERT_TRUE(openCounting(clip));
    // Theora codes whole blocks of 16 pixels, so this picture sits in a frame of 48 x 32; the clip
    // has to report 40 x 30.
    EXPECT_EQ(clip.getWidth(), 40u);
    EXPECT_EQ(clip.getHeight(), 30u);
    EXPECT_DOUBLE_EQ(clip.getFrameRate(), 10.);
    EXPECT_EQ(clip.getFrameIndex(), 0);
    EXPECT_EQ(shownGrey(clip), 0) << "open shows frame 0";
    // The fourth byte is alpha, fully opaque.
    EXPECT_EQ(clip.getPixels()[3], 255);
}

TEST_F(TheoraVideoClipTest, EndsOneFrameDurationAfterItsLastFrame)
{
    TheoraVideoClip clip;
    ASSERT_TRUE(openCounting(clip));
    expectCountingEnd(clip);
}

TEST_F(TheoraVideoClipTest, StepsOfATenthShowEachFrameInTurn)
{
    TheoraVideoClip clip;
    ASSERT_TRUE(openCounting(clip));
    for (int frame = 1; frame < vf::CountingFrames; ++frame)
    {
        EXPECT_TRUE(clip.update(0.1)) << frame;
        EXPECT_EQ(clip.getFrameIndex(), frame);
        EXPECT_EQ(shownGrey(clip), frame);
        EXPECT_FALSE(clip.isDone());
    }
    // The fifth step reaches 0.5 s, where no frame is left to convert: update returns false while
    // the clip becomes done.
    EXPECT_FALSE(clip.update(0.1));
    EXPECT_TRUE(clip.isDone());
}

TEST_F(TheoraVideoClipTest, OneLongStepShowsTheFrameDueAndConvertsOnlyIt)
{
    TheoraVideoClip clip;
    ASSERT_TRUE(openCounting(clip));
    // At 10 fps, 0.35 s is 3.5 frames, so frame 3 is due, and frames 1 and 2 are never shown.
    EXPECT_TRUE(clip.update(0.35));
    EXPECT_EQ(clip.getFrameIndex(), 3);
    EXPECT_EQ(shownGrey(clip), 3);
}

TEST_F(TheoraVideoClipTest, StepsThatAreNotPositiveAndFiniteChangeNothing)
{
    TheoraVideoClip clip;
    ASSERT_TRUE(openCounting(clip));
    // Starting inside frame 1 and not at zero means that a jump back to the beginning would show
    // as well.
    clip.update(0.15);
    for (double dt :
         {0., -0.3, std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    {
        // Repeated so that even a tiny change for each call would add up and be noticed.
        for (int i = 0; i < 100; ++i)
            EXPECT_FALSE(clip.update(dt));
        EXPECT_DOUBLE_EQ(clip.getTime(), 0.15) << dt;
        EXPECT_EQ(clip.getFrameIndex(), 1) << dt;
    }
}

TEST_F(TheoraVideoClipTest, AHugeStepDecodesOnlyTheFramesLeft)
{
    TheoraVideoClip clip;
    ASSERT_TRUE(openCounting(clip));
    // 1e9 s at 10 fps asks for frame 1e10, more than a 32-bit int holds, so the index must come
    // from the frames that exist.
    EXPECT_TRUE(clip.update(1e9));
    EXPECT_EQ(clip.getFrameIndex(), 4);
    EXPECT_EQ(shownGrey(clip), 4);
    EXPECT_TRUE(clip.isDone());
    // A clip that is done stays on its last picture and has nothing more to convert.
    EXPECT_FALSE(clip.update(1e9));
    EXPECT_EQ(clip.getFrameIndex(), 4);
}

TEST_F(TheoraVideoClipTest, OpensTheSameBytesFromMemory)
{
    const std::string bytes = countingBytes();
    TheoraVideoClip clip;
    ASSERT_TRUE(clip.openFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(clip.getWidth(), 40u);
    clip.update(0.51);
    EXPECT_TRUE(clip.isDone());
    EXPECT_EQ(clip.getFrameIndex(), 4);
}

/// Flat patches keep their colour through coding and conversion, at the picture's offset in its frame.
struct PatchCase
{
    TheoraOut::Chroma chroma;
    int pictureX;
    int pictureY;
};

class PatchColourTest : public TheoraVideoClipTest, public testing::WithParamInterface<PatchCase>
{
};

TEST_P(PatchColourTest, PatchInteriorsKeepTheirColour)
{
    const PatchCase& c = GetParam();
    ASSERT_TRUE(vf::writePatchClip(path("patches.ogv"), c.chroma, c.pictureX, c.pictureY));
    TheoraVideoClip clip;
    ASSERT_TRUE(clip.open(path("patches.ogv")));
    ASSERT_EQ(clip.getWidth(), static_cast<unsigned>(vf::PatchCount * vf::PatchSize));
    ASSERT_EQ(clip.getHeight(), static_cast<unsigned>(vf::PatchSize));
    const std::uint8_t* pixels = clip.getPixels();
    const int width = static_cast<int>(clip.getWidth());
    // Compares red, green and blue with one tolerance and leaves alpha out. It returns a bool so
    // that the caller's EXPECT reports the patch.
    auto near = [&](int x, int y, datagen::Rgba expected, int tolerance)
    {
        const std::uint8_t* p = pixels + (y * width + x) * 4;
        return std::abs(p[0] - expected.r) <= tolerance && std::abs(p[1] - expected.g) <= tolerance &&
               std::abs(p[2] - expected.b) <= tolerance;
    };
    // The picture's borders are the patches', not the frame's black padding: the crop follows the offsets (coding
    // rings a little near edges).
    const int middle = vf::PatchSize / 2;
    // One pixel in from the left and right borders, a crop that ignored pictureX would pick up
    // padding or a shifted edge. The wide tolerance of 48 allows for ringing there.
    EXPECT_TRUE(near(1, middle, vf::patchColour(0), 48));
    EXPECT_TRUE(near(width - 2, middle, vf::patchColour(vf::PatchCount - 1), 48));
    for (int patch = 0; patch < vf::PatchCount; ++patch)
    {
        // The same check on the second row from the top and from the bottom, which depends on
        // pictureY.
        EXPECT_TRUE(near(patch * vf::PatchSize + middle, 1, vf::patchColour(patch), 48)) << patch;
        EXPECT_TRUE(near(patch * vf::PatchSize + middle, vf::PatchSize - 2, vf::patchColour(patch), 48)) << patch;
    }
    // Interiors clear of the 16-pixel blocks that hold an edge, where coding rings.
    for (int patch = 0; patch < vf::PatchCount; ++patch)
    {
        const datagen::Rgba expected = vf::patchColour(patch);
        // With an offset the blocks need not line up with the patches, but a 16-pixel block
        // touching an edge reaches less than 16 pixels past it. A margin of 16 on each side
        // therefore leaves only pixels whose block holds a single colour, and a tolerance of 4 is
        // enough.
        for (int y = 16; y < vf::PatchSize - 16; ++y)
            for (int x = patch * vf::PatchSize + 16; x < (patch + 1) * vf::PatchSize - 16; ++x)
            {
                const std::uint8_t* p = pixels + (y * static_cast<int>(clip.getWidth()) + x) * 4;
                // ASSERT stops at the first wrong pixel; EXPECT would report every pixel of a
                // wrong patch.
                ASSERT_NEAR(p[0], expected.r, 4) << "patch " << patch << " at " << x << "," << y;
                ASSERT_NEAR(p[1], expected.g, 4) << "patch " << patch << " at " << x << "," << y;
                ASSERT_NEAR(p[2], expected.b, 4) << "patch " << patch << " at " << x << "," << y;
                ASSERT_EQ(p[3], 255);
            }
    }
}

// Odd offsets such as 3, 5 and 7 fall between chroma samples where chroma is stored at half width
// or height. 0, 0 is the plain case, and 16 moves the picture by one whole block.
INSTANTIATE_TEST_SUITE_P(Chromas, PatchColourTest,
                         testing::Values(PatchCase{TheoraOut::Chroma::Half420, 3, 5},
                                         PatchCase{TheoraOut::Chroma::Half420, 0, 0},
                                         PatchCase{TheoraOut::Chroma::Half422, 7, 1},
                                         PatchCase{TheoraOut::Chroma::Full444, 1, 9},
                                         PatchCase{TheoraOut::Chroma::Full444, 16, 0}));

TEST_F(TheoraVideoClipTest, DuplicateFramesRepeatTheLastPictureAndCountInTheClock)
{
    TheoraOut::Layout layout;
    layout.fpsNumerator = 10;
    // Frame 0 shown three times, then frame 1.
    ASSERT_TRUE(vf::writeClip(path("duplicates.ogv"), 24, 16, layout, 2,
                              [](int index) { return vf::greyFrame(24, 16, index); }, {2}));
    TheoraVideoClip clip;
    ASSERT_TRUE(clip.open(path("duplicates.ogv")));
    EXPECT_EQ(vf::frameOfGrey(redAt(clip, 5, 5)), 0);
    EXPECT_FALSE(clip.update(0.1)) << "a duplicate converts nothing";
    EXPECT_FALSE(clip.update(0.1));
    // Duplicates count as frames: at 0.2 s the index is 2 although the picture is still that of
    // frame 0. The second picture therefore comes at index 3.
    EXPECT_EQ(clip.getFrameIndex(), 2);
    EXPECT_EQ(vf::frameOfGrey(redAt(clip, 5, 5)), 0);
    EXPECT_TRUE(clip.update(0.1));
    EXPECT_EQ(vf::frameOfGrey(redAt(clip, 5, 5)), 1);
    EXPECT_FALSE(clip.isDone());
    // Four frame times of 0.1 s, two of them duplicates, put the end at 0.4 s.
    clip.update(0.1);
    EXPECT_TRUE(clip.isDone());
}

TEST_F(TheoraVideoClipTest, SoundStreamsMuxedBesideThePictureAreSkipped)
{
    const std::string clipBytes = countingBytes();
    ASSERT_TRUE(vf::writeVorbis(path("tone.ogg")));
    const std::string tone = vf::readBytes(path("tone.ogg"));
    // Both orders are tried because the file may begin with the sound stream, and the clip must
    // then look past it to find the picture stream.
    for (bool theoraFirst : {true, false})
    {
        const std::string bytes = theoraFirst ? vf::interleaved(clipBytes, tone) : vf::interleaved(tone, clipBytes);
        TheoraVideoClip clip;
        ASSERT_TRUE(clip.openFromMemory(bytes.data(), bytes.size())) << theoraFirst;
        EXPECT_EQ(clip.getWidth(), 40u);
        EXPECT_EQ(clip.getHeight(), 30u);
        // Leaves the clip at 0.35 s; expectCountingEnd goes on from there.
        clip.update(0.35);
        EXPECT_EQ(shownGrey(clip), 3);
        expectCountingEnd(clip);
    }
}

TEST_F(TheoraVideoClipTest, TheGainIsStoredAndRefusesNonFiniteValues)
{
    TheoraVideoClip clip;
    clip.setAudioGain(0.f);
    EXPECT_EQ(clip.getAudioGain(), 0.f);
    // NaN and infinity are ignored and not clamped, so the 0 set above is still there afterwards.
    clip.setAudioGain(std::nanf(""));
    clip.setAudioGain(std::numeric_limits<float>::infinity());
    EXPECT_EQ(clip.getAudioGain(), 0.f);
}

TEST_F(TheoraVideoClipTest, AFullHdPictureReportsItsOwnHeight)
{
    TheoraOut::Layout layout;
    layout.fpsNumerator = 25;
    ASSERT_TRUE(vf::writeClip(path("hd.ogv"), 1920, 1080, layout, 2,
                              [](int index) { return vf::greyFrame(1920, 1080, index); }));
    TheoraVideoClip clip;
    ASSERT_TRUE(clip.open(path("hd.ogv")));
    EXPECT_EQ(clip.getWidth(), 1920u);
    // 1080 is no multiple of 16, so the coded frame is 1088 high; the width of 1920 is exactly 120
    // blocks and would not show a mix-up.
    EXPECT_EQ(clip.getHeight(), 1080u);
    EXPECT_EQ(1280.f / static_cast<float>(clip.getWidth()), 2.f / 3.f);
    // Exact comparison works because 720 / 1080 and 2 / 3 are the same ratio and division rounds
    // both alike. A height of 1088 would give about 0.662.
    EXPECT_EQ(720.f / static_cast<float>(clip.getHeight()), 2.f / 3.f);
    // The bottom right pixel of the picture, the last one in the buffer.
    EXPECT_EQ(vf::frameOfGrey(redAt(clip, 1919, 1079)), 0);
}

// Broken or hostile input.

TEST_F(TheoraVideoClipTest, RefusesWhatIsNoTheoraStream)
{
    ASSERT_TRUE(vf::writeVorbis(path("tone.ogg")));
    std::string garbage;
    // A fixed formula spreads the byte values and gives the same bytes on every run.
    for (int i = 0; i < 5000; ++i)
        garbage += static_cast<char>((i * 7919) % 251);
    // Starts with the signature of an Ogg page, so looking at the first four bytes alone would not
    // turn it away.
    const std::string fakePage = "OggS" + std::string(200, '\0');
    TheoraVideoClip clip;
    EXPECT_FALSE(clip.open(path("tone.ogg"))) << "sound only";
    EXPECT_FALSE(clip.open(path("missing.ogv")));
    // On Linux a directory can be opened for reading and fails only at the first read, so a
    // successful open of the path proves little.
    EXPECT_FALSE(clip.open(m_scratch.folder())) << "a directory";
    EXPECT_FALSE(clip.openFromMemory(garbage.data(), garbage.size()));
    EXPECT_FALSE(clip.openFromMemory(fakePage.data(), fakePage.size()));
    EXPECT_FALSE(clip.openFromMemory("", 0));
    EXPECT_FALSE(clip.openFromMemory(nullptr, 0));
    ASSERT_TRUE(vf::writeBytes(path("empty.ogv"), ""));
    EXPECT_FALSE(clip.open(path("empty.ogv")));
    // The same clip went through every attempt above, so these checks also show that no failed
    // open leaves anything behind. A clip that is not open ignores update and does not count as
    // done.
    EXPECT_FALSE(clip.isOpen());
    EXPECT_EQ(clip.getWidth(), 0u);
    EXPECT_EQ(clip.getPixels(), nullptr);
    EXPECT_FALSE(clip.update(1.0));
    EXPECT_FALSE(clip.isDone());
}

TEST_F(TheoraVideoClipTest, AFailedOpenClosesTheClipOpenBefore)
{
    TheoraVideoClip clip;
    ASSERT_TRUE(openCounting(clip));
    EXPECT_FALSE(clip.openFromMemory("garbage", 7));
    EXPECT_FALSE(clip.isOpen());
}

/// Headers out of their order, or missing, fail open.
TEST_F(TheoraVideoClipTest, RefusesHeadersOutOfOrder)
{
    const std::vector<std::string> packets = vf::packetsOf(countingBytes());
    // A Theora stream starts with three header packets, identification, comment and setup,
    // followed here by one packet for each of the five frames: eight in all.
    ASSERT_EQ(packets.size(), 3u + vf::CountingFrames);
    const std::vector<std::string> data(packets.begin() + 3, packets.end());
    // Takes the headers by value because it appends the frame packets to its own copy.
    auto with = [&](std::vector<std::string> headers)
    {
        headers.insert(headers.end(), data.begin(), data.end());
        return vf::streamOf(headers);
    };
    const std::string rebuilt = with({packets[0], packets[1], packets[2]});
    // The first four keep all the frames and spoil only the headers. The last two hold no frame,
    // so open has no frame 0 to show.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"setup before comment", with({packets[0], packets[2], packets[1]})},
        {"comment first", with({packets[1], packets[0], packets[2]})},
        {"no setup", with({packets[0], packets[1]})},
        {"no comment", with({packets[0], packets[2]})},
        {"headers only", vf::streamOf({packets[0], packets[1], packets[2]})},
        {"identification only", vf::streamOf({packets[0]})},
    };
    TheoraVideoClip clip;
    // The control case: since the right order plays after the same rebuilding, the refusals below
    // come from the changed headers.
    EXPECT_TRUE(clip.openFromMemory(rebuilt.data(), rebuilt.size())) << "the rebuilt stream itself plays";
    for (const auto& entry : broken)
        EXPECT_FALSE(clip.openFromMemory(entry.second.data(), entry.second.size())) << entry.first;
}

TEST_F(TheoraVideoClipTest, RefusesZeroRatesAndZeroPictureSides)
{
    const std::string bytes = countingBytes();
    // Identification header fields: picture width 14 (3 bytes), height 17 (3), rate numerator 22 (4), denominator
    // 26 (4).
    const std::vector<std::pair<std::string, std::function<void(std::string&)>>> patches = {
        {"rate numerator 0", [](std::string& p) { vf::putBigEndian(p, 22, 4, 0); }},
        {"rate denominator 0", [](std::string& p) { vf::putBigEndian(p, 26, 4, 0); }},
        {"picture width 0", [](std::string& p) { vf::putBigEndian(p, 14, 3, 0); }},
        {"picture height 0", [](std::string& p) { vf::putBigEndian(p, 17, 3, 0); }},
    };
    TheoraVideoClip clip;
    // Changes nothing but takes the same route as the patches. Ogg pages carry a checksum, and
    // with a stale one the page would be dropped whatever the field says, so the refusals below
    // would prove nothing about the fields.
    const std::string untouched = vf::withFirstPacket(bytes, [](std::string&) {});
    EXPECT_TRUE(clip.openFromMemory(untouched.data(), untouched.size())) << "the checksum is made anew";
    for (const auto& patch : patches)
    {
        // Each patch starts from the unchanged bytes, so only one field is wrong at a time.
        const std::string changed = vf::withFirstPacket(bytes, patch.second);
        EXPECT_FALSE(clip.openFromMemory(changed.data(), changed.size())) << patch.first;
    }
}

TEST_F(TheoraVideoClipTest, RefusesFramesTooLargeToHoldBeforeAllocatingThem)
{
    const std::string bytes = countingBytes();
    // Frame size in 16-pixel blocks at 10 (2 bytes) and 12 (2 bytes); 16384 x 10928 in 4:2:0 is just over 2^28
    // bytes of planes, 65535 blocks a side the largest frame the format allows.
    for (unsigned long blocksHigh : {683ul, 65535ul})
    {
        // 1024 blocks are 16384 pixels wide and 683 are 10928 high. With chroma at half size both
        // ways a pixel takes 1.5 bytes, which makes 268,566,528 bytes, 131,072 more than 2^28; 682
        // blocks would stay below. At 65535 blocks the size is about 25.8 billion bytes, too many
        // for 32 bits. The picture size stays 40 x 30, so only the frame size can cause the
        // refusal.
        const std::string changed = vf::withFirstPacket(bytes,
                                                        [&](std::string& p)
                                                        {
                                                            vf::putBigEndian(p, 10, 2, 1024);
                                                            vf::putBigEndian(p, 12, 2, blocksHigh);
                                                        });
        TheoraVideoClip clip;
        EXPECT_FALSE(clip.openFromMemory(changed.data(), changed.size())) << blocksHigh;
    }
}

TEST_F(TheoraVideoClipTest, TruncatedFilesEndAfterTheirLastDecodedFrame)
{
    ASSERT_TRUE(vf::writeNoisyClip(path("noisy.ogv")));
    const std::string bytes = vf::readBytes(path("noisy.ogv"));
    const std::vector<std::string> pages = vf::pagesOf(bytes);
    ASSERT_GE(pages.size(), 5u);
    // Whole pages without the last (no end-of-stream page), then cuts through every part of the file.
    std::vector<std::size_t> lengths = {bytes.size() - pages.back().size()};
    // Steps of 61 bytes end at shifting places, so cuts can fall in page headers as well as in
    // packet data.
    for (std::size_t length = 0; length < bytes.size(); length += 61)
        lengths.push_back(length);
    int opened = 0;
    for (std::size_t length : lengths)
    {
        // A copy of exactly the kept bytes, so that a read past them is caught by the address sanitizer.
        const std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        TheoraVideoClip clip;
        // A cut that loses a header or the first frame may be refused; only clips that open are
        // held to the checks below.
        if (!clip.openFromMemory(cut.data(), cut.size()))
            continue;
        ++opened;
        // Far beyond the end, so the clip has to run out of data and finish instead of waiting for
        // more.
        clip.update(1e9);
        EXPECT_TRUE(clip.isDone()) << length;
        // No cut keeps the last page whole, so the final frame must not be reached.
        EXPECT_LT(clip.getFrameIndex(), vf::NoisyFrames - 1) << length;
    }
    // Guards the loop itself: if every cut were refused, the checks inside would never run.
    EXPECT_GT(opened, 5);
}

TEST_F(TheoraVideoClipTest, WithoutItsEndPageTheClipEndsAfterItsLastWholeFrame)
{
    const std::vector<std::string> packets = vf::packetsOf(countingBytes());
    // The false leaves out the end mark, so the clip has to find its end by running out of
    // packets. The timing must be the same as with the mark.
    const std::string bytes = vf::streamOf(packets, false);
    TheoraVideoClip clip;
    ASSERT_TRUE(clip.openFromMemory(bytes.data(), bytes.size()));
    expectCountingEnd(clip);
}

TEST_F(TheoraVideoClipTest, APacketTheDecoderRejectsLeavesTheLastPicture)
{
    // Three headers come before the frames, so frame 2 is packet 5.
    std::vector<std::string> packets = vf::packetsOf(countingBytes());
    // Frame 2 replaced by a header packet, which is no picture.
    packets[3 + 2] = packets[1];
    const std::string bytes = vf::streamOf(packets);
    TheoraVideoClip clip;
    ASSERT_TRUE(clip.openFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(clip.update(0.1));
    EXPECT_EQ(shownGrey(clip), 1);
    // At 0.2 s the index moves to 2, but nothing was converted: update returns false and the
    // picture of frame 1 stays.
    EXPECT_FALSE(clip.update(0.1));
    EXPECT_EQ(clip.getFrameIndex(), 2);
    EXPECT_EQ(shownGrey(clip), 1);
    // The rejected packet still takes up its tenth of a second, so the end stays at 0.1 + 0.1 +
    // 0.3 = 0.5 s.
    clip.update(0.3);
    EXPECT_TRUE(clip.isDone());
}

} // namespace
