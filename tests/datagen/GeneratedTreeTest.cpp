// Covers DataGenerator, PngOut, OggOut, SoundSynth, MusicComposer, TheoraOut, VideoComposer and XmlOut: every file
// of the generated tree read back with the game's loaders (the videos with the game's own video layer too).
#include "support/GeneratedTree.h"
#include "datagen/AssetTable.h"
#include "datagen/DataGenerator.h"
#include "datagen/LevelProducer.h"
#include "datagen/MusicComposer.h"
#include "datagen/PngOut.h"
#include "datagen/SoundSynth.h"
#include "datagen/VideoComposer.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelLayout.h"

#include "Core/PngDecoder.h"
#include "Physics/PhysicGroup.h"
#include "Physics/SvgShapeReader.h"
#include "utils/Timer.h"
#include "video/TheoraVideoClip.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{

using datagen::AssetKind;
using datagen::AssetRow;
using datagen::AssetTable;

// Turns the path the game uses for a row into the path of the generated file on disk. For an
// AnimationFolder row the result is a folder, not a file.
std::string fileOf(const AssetRow& row)
{
    return testsupport::generatedTree() + "/" + AssetTable::relativePath(row.path);
}

// For the tests that read the shared generated tree. An empty tree path means that generation
// failed, and the assertion then keeps the test body from running. Tests that need no tree use
// plain TEST instead.
class GeneratedTreeTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(testsupport::generatedTree().empty()) << "generation failed"; }
};

/// The picture files a row wrote, with each one's expected size.
std::vector<std::pair<std::string, sf::Vector2u>> picturesOf(const AssetRow& row)
{
    // Rows of other kinds, such as sounds or videos, give an empty list, so callers can pass every
    // row of the table.
    std::vector<std::pair<std::string, sf::Vector2u>> pictures;
    const std::string file = fileOf(row);
    const sf::Vector2u size(static_cast<unsigned>(row.width), static_cast<unsigned>(row.height));
    // An image row is its own file. An atlas is a single page beside its file with the frames side
    // by side: 4 frames of 64x64 make a page of 256x64.
    if (row.kind == AssetKind::Image)
        pictures.emplace_back(file, size);
    else if (row.kind == AssetKind::AnimationAtlas)
        pictures.emplace_back(AssetTable::folderOf(file) + "/" + row.names.front() + "_page.png",
                              sf::Vector2u(size.x * static_cast<unsigned>(row.frames), size.y));
    else if (row.kind == AssetKind::AnimationFile || row.kind == AssetKind::AnimationFolder)
    {
        // A folder row's path is already the folder of its pictures; a file row's pictures lie
        // beside the file.
        const std::string folder = row.kind == AssetKind::AnimationFolder ? file : AssetTable::folderOf(file);
        for (int i = 0; i < row.frames; ++i)
        {
            // Frames count from zero with at least two digits: the fourth frame of "walk" is
            // walk_03.png.
            char number[16];
            std::snprintf(number, sizeof number, "_%02d.png", i);
            pictures.emplace_back(folder + "/" + row.names.front() + number, size);
        }
    }
    return pictures;
}

TEST_F(GeneratedTreeTest, EveryRowExistsUnderItsExactBytes)
{
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        // An AnimationFolder row names a folder, so the infoAnim file inside it stands for the
        // row.
        const std::string file =
            fileOf(row) + (row.kind == AssetKind::AnimationFolder ? std::string("/infoAnim") : std::string());
        // With an error code the calls report a missing file without throwing, and the loop goes
        // on to the other rows. file_size then returns the largest value, so a missing file is
        // caught by the first expectation, not the second.
        std::error_code error;
        EXPECT_TRUE(std::filesystem::is_regular_file(file, error)) << row.path;
        EXPECT_GT(std::filesystem::file_size(file, error), 0u) << row.path;
    }
    const std::string cwd = datagen::DataGenerator::workingDirectory(testsupport::generatedTree());
    EXPECT_TRUE(std::filesystem::is_regular_file(cwd + "/ombel.cfg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(cwd + "/resources.cfg"));
    // The working directory is three levels below the tree, as "../../../Data/" assumes.
    EXPECT_TRUE(std::filesystem::is_directory(cwd + "/../../../Data/Asset"));
    // No temporary file is left.
    for (const std::string& file : testsupport::filesBelow(testsupport::generatedTree()))
        EXPECT_EQ(file.find(".part"), std::string::npos) << file;
}

// Decodes each picture twice, with SFML and with the engine's decoder, and wants the same pixels
// from both as well as the size the table gives.
TEST_F(GeneratedTreeTest, PicturesDecodeAlikeWithTheEngineAndSfml)
{
    tools::Timer timer;
    int count = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        for (const auto& picture : picturesOf(row))
        {
            sf::Image image;
            ASSERT_TRUE(image.loadFromFile(picture.first)) << picture.first;
            EXPECT_EQ(image.getSize(), picture.second) << picture.first;
            int width = 0;
            int height = 0;
            int channels = 0;
            const ombel::PngDecoder::Pixels pixels =
                ombel::PngDecoder::decodeFile(picture.first, width, height, channels, 4, 1e9f, 1e9f, timer);
            ASSERT_TRUE(pixels) << picture.first;
            // Both sizes must agree before the memcmp below, which reads width * height * 4 bytes
            // from each buffer.
            ASSERT_EQ(width, static_cast<int>(image.getSize().x));
            ASSERT_EQ(height, static_cast<int>(image.getSize().y));
            EXPECT_EQ(std::memcmp(pixels.get(), image.getPixelsPtr(), static_cast<std::size_t>(width) * height * 4), 0)
                << picture.first;
            ++count;
        }
    }
    // Guards against a table or a picturesOf that yields almost nothing, which would let the loop
    // pass unchecked.
    EXPECT_GT(count, 1000);
}

TEST_F(GeneratedTreeTest, SpecialPicturesHaveTheirLook)
{
    sf::Image blank;
    ASSERT_TRUE(blank.loadFromFile(testsupport::generatedTree() + "/Data/Asset/Interface/blank.png"));
    EXPECT_EQ(blank.getPixel(0, 0), sf::Color(255, 255, 255, 255));
    sf::Image bands;
    ASSERT_TRUE(bands.loadFromFile(testsupport::generatedTree() + "/Data/Asset/Interface/Bandes.png"));
    // Column 640 is opaque at row 5 and clear at row 360: the band covers the top and leaves the
    // middle open.
    EXPECT_EQ(bands.getPixel(640, 360).a, 0);
    EXPECT_EQ(bands.getPixel(640, 5).a, 255);
    sf::Image shade;
    ASSERT_TRUE(shade.loadFromFile(testsupport::generatedTree() + "/Data/Level/Level3ISO/Map/Occulteur.png"));
    // The shade is clear at its centre and nearly opaque by the corner; its colour is left
    // unchecked.
    EXPECT_EQ(shade.getPixel(shade.getSize().x / 2, shade.getSize().y / 2).a, 0);
    EXPECT_GT(shade.getPixel(10, 10).a, 200);
}

TEST_F(GeneratedTreeTest, SoundsAndMusicsOpenWithSfml)
{
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (row.kind != AssetKind::Sound && row.kind != AssetKind::Music)
            continue;
        sf::InputSoundFile input;
        ASSERT_TRUE(input.openFromFile(fileOf(row))) << row.path;
        const float seconds = input.getDuration().asSeconds();
        if (row.kind == AssetKind::Sound)
        {
            EXPECT_EQ(input.getSampleRate(), datagen::SoundSynth::SampleRate) << row.path;
            EXPECT_EQ(input.getChannelCount(), 1u) << row.path;
            // The ambiance loop may last 10 seconds, other sounds 2. The extra hundredth leaves
            // room for rounding.
            const bool ambiance = row.path.find("AmbianceSong_Iso") != std::string::npos;
            EXPECT_LE(seconds, ambiance ? 10.01f : 2.01f) << row.path;
            EXPECT_GT(seconds, 0.05f) << row.path;
            // Opening the file above reads its properties; loading it into a buffer decodes all
            // its samples.
            sf::SoundBuffer buffer;
            EXPECT_TRUE(buffer.loadFromFile(fileOf(row))) << row.path;
        }
        else
        {
            EXPECT_EQ(input.getSampleRate(), datagen::MusicComposer::SampleRate) << row.path;
            EXPECT_EQ(input.getChannelCount(), 2u) << row.path;
            EXPECT_GE(seconds, 16.f) << row.path;
            EXPECT_LE(seconds, 60.f) << row.path;
            // Music streams from the file instead of loading it whole, so it is opened through
            // that class.
            sf::Music music;
            EXPECT_TRUE(music.openFromFile(fileOf(row))) << row.path;
        }
    }
}

// Works from the table and the composer's moods alone, without the generated files.
TEST(MusicComposerTest, TracksAreWholeBarsWithinTheirLengths)
{
    int tracks = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (row.kind != AssetKind::Music)
            continue;
        ++tracks;
        const datagen::MusicComposer::Mood mood = datagen::MusicComposer::moodFor(row.path);
        // An empty name would be found in any path and make the next expectation pass for a track
        // without a mood.
        EXPECT_NE(std::string(mood.file), "") << row.path;
        EXPECT_TRUE(row.path.find(mood.file) != std::string::npos) << row.path;
        EXPECT_GE(datagen::MusicComposer::seconds(mood), 16.f) << row.path;
        EXPECT_LE(datagen::MusicComposer::seconds(mood), 60.f) << row.path;
    }
    EXPECT_EQ(tracks, 19);
}

// Every note ends inside its bar: the loop's end meets its start in silence.
TEST(MusicComposerTest, LoopsStartAndEndSilent)
{
    const datagen::PcmBuffer pcm =
        datagen::MusicComposer::compose(std::string(AssetTable::DataPrefix) + "Audio/BGM/00 - menu.ogg");
    ASSERT_EQ(pcm.channels, 2u);
    ASSERT_GT(pcm.samples.size(), 4u);
    // The two channels are interleaved, so the first two samples are the first moment of both
    // channels and the last two the final one.
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, pcm.samples.size() - 2, pcm.samples.size() - 1})
        EXPECT_LT(std::abs(pcm.samples[i]), 300) << i;
    // moodFor gets the bare file name here and whole paths in the test above; it must find the
    // track from either.
    EXPECT_NEAR(pcm.seconds(), datagen::MusicComposer::seconds(datagen::MusicComposer::moodFor("00 - menu.ogg")),
                0.01f);
}

// Looping sounds start and end quietly: no click where the end meets the start.
TEST(SoundSynthTest, LoopingSoundsMeetThemselvesWithoutAJump)
{
    for (const char* name :
         {"Audio/SE/labyrinth/pas.ogg", "Audio/Boss/Spell/Fireball/FireLoop.ogg", "Audio/BGM/AmbianceSong_Iso.ogg"})
    {
        const std::string path = std::string(AssetTable::DataPrefix) + name;
        // The limit below makes sense just for sounds the synth itself counts as looping, so that
        // is settled first.
        ASSERT_TRUE(datagen::SoundSynth::loops(path));
        const datagen::PcmBuffer pcm = datagen::SoundSynth::make(path);
        // front() and back() need a buffer that is not empty.
        ASSERT_GT(pcm.samples.size(), 2u);
        EXPECT_LT(std::abs(pcm.samples.back() - pcm.samples.front()), 600) << name;
    }
}

/// Reads a Theora stream: the headers' sizes and rate, and the number of frame packets.
struct TheoraSummary
{
    // True once all three header packets have been read; the sizes and rate mean little without
    // it.
    bool headers = false;
    // The frame is the coded size, which Theora keeps to multiples of 16; the picture is the part
    // of it that is shown.
    int frameWidth = 0, frameHeight = 0, pictureWidth = 0, pictureHeight = 0;
    int fpsNumerator = 0, fpsDenominator = 0;
    // Packets after the headers, counted without being decoded.
    int frames = 0;
};

// Takes the file apart in libogg's layers: bytes go into the sync state, pages come out of it into
// the stream, and packets come out of the stream. The first three packets are parsed as Theora
// headers and the rest are counted as frames.
TheoraSummary readTheora(const std::string& path)
{
    TheoraSummary summary;
    const std::string bytes = testsupport::readBytes(path);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The buffer belongs to the sync state and holds the whole file at once, so the page loop
    // never has to ask for more bytes.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    // The copied bytes count as data only once this call has said how many there are.
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream;
    bool streamReady = false;
    th_info info;
    th_info_init(&info);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    int headerPackets = 0;
    ogg_page page;
    // Ends when no full page is left, and also at a gap in the data, where the call returns -1;
    // pages after a gap would go uncounted.
    while (ogg_sync_pageout(&sync, &page) == 1)
    {
        if (!streamReady)
        {
            // The stream takes the serial number of the first page, and libogg refuses pages
            // carrying another one, so a single stream is read.
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamReady = true;
        }
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1)
        {
            if (headerPackets < 3)
            {
                // The result is positive for a header packet. A packet that is not a valid header
                // leaves the count below three, so headers stays false and no frames are counted.
                if (th_decode_headerin(&info, &comment, &setup, &packet) > 0)
                    ++headerPackets;
                summary.headers = headerPackets == 3;
            }
            else
                ++summary.frames;
        }
    }
    summary.frameWidth = static_cast<int>(info.frame_width);
    summary.frameHeight = static_cast<int>(info.frame_height);
    summary.pictureWidth = static_cast<int>(info.pic_width);
    summary.pictureHeight = static_cast<int>(info.pic_height);
    summary.fpsNumerator = static_cast<int>(info.fps_numerator);
    summary.fpsDenominator = static_cast<int>(info.fps_denominator);
    // The setup data is allocated while the headers are read and is the caller's to free; it is
    // still null if that header never came, which the call accepts.
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    // The stream state is initialised by the first page, so a file without pages has none to
    // clear.
    if (streamReady)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return summary;
}

TEST_F(GeneratedTreeTest, VideosAreTheoraTitleCardsOfThreeToSixSeconds)
{
    int videos = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (row.kind != AssetKind::Video)
            continue;
        ++videos;
        const TheoraSummary summary = readTheora(fileOf(row));
        ASSERT_TRUE(summary.headers) << row.path;
        EXPECT_EQ(summary.frameWidth, 640) << row.path;
        // 360 is no multiple of 16, so the coded height is the next one, 368; 640 is one already.
        EXPECT_EQ(summary.frameHeight, 368) << row.path;
        EXPECT_EQ(summary.pictureWidth, 640) << row.path;
        EXPECT_EQ(summary.pictureHeight, 360) << row.path;
        EXPECT_EQ(summary.fpsNumerator, 15) << row.path;
        EXPECT_EQ(summary.fpsDenominator, 1) << row.path;
        // At 15 frames a second, three to six seconds are 45 to 90 frames.
        EXPECT_GE(summary.frames, 3 * 15) << row.path;
        EXPECT_LE(summary.frames, 6 * 15) << row.path;
    }
    EXPECT_EQ(videos, 8);
}

TEST_F(GeneratedTreeTest, VideosPlayWithTheGamesVideoLayerAndEndWithinTheirLength)
{
    const double step = 1. / 40.; // the game's frame
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (row.kind != AssetKind::Video)
            continue;
        TheoraVideoClip clip;
        ASSERT_TRUE(clip.open(fileOf(row))) << row.path;
        // The manifest gives the coded frame; the picture is its width and the composer's height.
        EXPECT_EQ(clip.getWidth(), static_cast<unsigned>(row.width)) << row.path;
        EXPECT_EQ(clip.getHeight(), static_cast<unsigned>(datagen::VideoComposer::Height)) << row.path;
        // Rounds the shown height up to a multiple of 16: 360 + 15 = 375, and clearing the low
        // four bits gives 368, the height in the table.
        EXPECT_EQ((clip.getHeight() + 15) & ~15u, static_cast<unsigned>(row.height)) << row.path;
        const double length =
            static_cast<double>(datagen::VideoComposer::frameCount(row.path)) / datagen::VideoComposer::Fps;
        int steps = 0;
        // The cap keeps a clip that never reports its end from hanging the test; the checks on its
        // time then decide.
        while (!clip.isDone() && steps < 100000)
        {
            clip.update(step);
            ++steps;
        }
        // The clip ends on the first step at or past its length, so its time may overshoot by less
        // than one step. The 1e-9 absorbs the rounding of adding up many steps.
        EXPECT_GE(clip.getTime(), length - 1e-9) << row.path;
        EXPECT_LT(clip.getTime(), length + step + 1e-9) << row.path;
        // The index counts from zero, so the last frame shown is one below the count.
        EXPECT_EQ(clip.getFrameIndex() + 1, datagen::VideoComposer::frameCount(row.path)) << row.path;
    }
}

TEST_F(GeneratedTreeTest, SectionScreensReadAsGroundColliders)
{
    std::size_t screens = 0;
    std::size_t grounds = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (row.kind != AssetKind::Svg)
            continue;
        ++screens;
        // A new group for each file, so the number of colliders is that file's own.
        kinra::PhysicGroup group;
        kinra::SvgShapeReader reader(group, "");
        ASSERT_TRUE(reader.load(fileOf(row))) << row.path;
        // One collider per shape of the file.
        const std::string text = testsupport::readBytes(fileOf(row));
        // Counted by searching the raw text, independently of the reader under test. The space
        // after each tag name keeps out longer names that begin the same way.
        std::size_t shapes = 0;
        for (const char* tag : {"<rect ", "<polygon "})
            for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
                ++shapes;
        EXPECT_EQ(group.getObjects().size(), shapes) << row.path;
        grounds += shapes;
        group.clear();
    }
    // One screen is expected for each zone of each section's layout, so a zone without its file,
    // or a file without its zone, shows in the totals.
    std::size_t expected = 0;
    for (const std::string& section : datagen::LevelProducer::sectionNames())
        expected += datagen::LevelLayout::of(section).zones().size();
    EXPECT_EQ(screens, expected);
    // Files without shapes would satisfy the comparison above with zero on both sides.
    EXPECT_GT(grounds, 0u);
}

// Beside each side view's ground picture lies its mask, a picture of its size the game does not load; no other
// picture of a section has one.
TEST_F(GeneratedTreeTest, EachSideViewGroundPictureHasItsMaskBeside)
{
    int masks = 0;
    for (const std::string& section : datagen::LevelProducer::sectionNames())
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(section);
        for (const datagen::PaintedElement& element : datagen::GroundPainter::elements(layout))
        {
            const std::string picture =
                testsupport::generatedTree() + "/" +
                AssetTable::relativePath(datagen::LevelProducer::picturePath(section, element.file));
            const std::string mask = datagen::LevelProducer::maskPath(picture);
            // The painter decides which elements have a mask; for the others the test makes sure
            // that no mask file was written.
            if (!datagen::GroundPainter::masked(layout, element))
            {
                EXPECT_FALSE(std::filesystem::exists(mask)) << mask;
                continue;
            }
            sf::Image image;
            ASSERT_TRUE(image.loadFromFile(mask)) << mask;
            // The picture is the element's size divided by its scale: an element 800 wide at scale
            // 2 has a picture 400 pixels wide.
            EXPECT_EQ(image.getSize(), sf::Vector2u(static_cast<unsigned>(element.width / element.scale),
                                                    static_cast<unsigned>(element.height / element.scale)))
                << mask;
            // The mask is painted again in memory and compared with the file byte for byte, so
            // painting must give the same result each time.
            const datagen::Canvas painted = datagen::GroundPainter::mask(layout, element);
            // Four bytes a pixel; the sizes must match before the memcmp, which takes its length
            // from the painted mask alone.
            ASSERT_EQ(image.getSize().x * image.getSize().y * 4u, painted.pixels().size()) << mask;
            EXPECT_EQ(std::memcmp(image.getPixelsPtr(), painted.pixels().data(), painted.pixels().size()), 0) << mask;
            ++masks;
        }
    }
    EXPECT_GT(masks, 100);
    // The game's table names no mask.
    for (const AssetRow& row : AssetTable::standard().rows())
        EXPECT_EQ(row.path.find(".mask."), std::string::npos) << row.path;
}

TEST_F(GeneratedTreeTest, ManifestListsEveryRowWithItsKeyColour)
{
    std::ifstream stream(testsupport::generatedTree() + "/" + datagen::DataGenerator::ManifestName);
    std::string line;
    std::getline(stream, line);
    // A manifest that could not be opened leaves the line empty and fails here.
    EXPECT_EQ(line.find("kind\tpath\tnames"), 0u);
    std::size_t rows = 0;
    while (std::getline(stream, line))
    {
        // Line n of the manifest belongs to row n of the table, so the order counts. With more
        // lines than rows, at() throws and fails the test.
        const AssetRow& row = AssetTable::standard().rows().at(rows);
        // The tabs on both sides make the path a whole column, so a longer path that contains it
        // does not match.
        EXPECT_NE(line.find("\t" + row.path + "\t"), std::string::npos) << line;
        // Looks for a column that starts with "#", whatever colour follows.
        EXPECT_NE(line.find("\t#"), std::string::npos) << line;
        ++rows;
    }
    // A manifest cut short ends the loop without an error and is caught here.
    EXPECT_EQ(rows, AssetTable::standard().rows().size());
}

// Generates a second tree with a single job and compares it with the shared one, first by file
// names and then by content. Output that depended on the number of jobs or the order they finish
// in would differ.
TEST_F(GeneratedTreeTest, OneJobAndFourJobsGiveTheSameBytes)
{
    const std::string other = testing::TempDir() + std::to_string(::getpid()) + "_datagen_one_job";
    std::filesystem::remove_all(other);
    ASSERT_TRUE(datagen::DataGenerator::run(AssetTable::standard(), other, 1));
    const std::vector<std::string> files = testsupport::filesBelow(other);
    EXPECT_EQ(files, testsupport::filesBelow(testsupport::generatedTree()));
    for (const std::string& file : files)
        EXPECT_EQ(testsupport::readBytes(other + "/" + file),
                  testsupport::readBytes(testsupport::generatedTree() + "/" + file))
            << file;
    std::filesystem::remove_all(other);
}

TEST_F(GeneratedTreeTest, ConfigurationAsksForA1280By720Window)
{
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(
        (datagen::DataGenerator::workingDirectory(testsupport::generatedTree()) + "/ombel.cfg").c_str()));
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    // Steps down one element at a time, so a missing "graphic" gives null here and not a call
    // through a null pointer.
    const TiXmlElement* screen =
        root->FirstChildElement("graphic") ? root->FirstChildElement("graphic")->FirstChildElement("screen") : nullptr;
    ASSERT_NE(screen, nullptr);
    // EXPECT_STREQ takes a null pointer, so a missing attribute is reported as a failure.
    EXPECT_STREQ(screen->Attribute("width"), "1280");
    EXPECT_STREQ(screen->Attribute("height"), "720");
    EXPECT_STREQ(screen->Attribute("fullscreen"), "false");
}

// Runs the generator twice on the same folder, with a table of one row: the first run must fail
// and leave no stamp, the second must succeed and write one. The configuration put there
// beforehand has to survive both.
TEST(DataGeneratorTest, StampIsRemovedFirstAndTheConfigurationKept)
{
    const std::string out = testing::TempDir() + std::to_string(::getpid()) + "_datagen_stamp";
    std::filesystem::remove_all(out);
    const std::string cwd = datagen::DataGenerator::workingDirectory(out);
    std::filesystem::create_directories(cwd);
    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // generator runs.
        std::ofstream(cwd + "/ombel.cfg") << "<ombel/>";
    }
    {
        // A stamp from an earlier run; it must be gone after the failed one, or the tree would
        // pass for complete.
        std::ofstream(out + "/" + datagen::DataGenerator::StampName) << "old";
    }
    // A row that cannot be written (a folder stands where its file goes): no stamp over the incomplete tree.
    AssetTable table;
    AssetRow row;
    row.kind = AssetKind::Image;
    row.path = std::string(AssetTable::DataPrefix) + "blocked.png";
    row.names = {"blocked"};
    row.figure = datagen::Figure::Item;
    row.width = 8;
    row.height = 8;
    row.frames = 1;
    ASSERT_TRUE(table.add(row));
    // The data prefix leads to Data in the output folder, so this folder takes the very path of
    // the row's picture. Having something inside, it cannot be replaced by a file.
    std::filesystem::create_directories(out + "/Data/blocked.png/inside");
    EXPECT_FALSE(datagen::DataGenerator::run(table, out, 2));
    EXPECT_FALSE(std::filesystem::exists(out + "/" + datagen::DataGenerator::StampName));
    for (const std::string& file : testsupport::filesBelow(out + "/Data"))
        EXPECT_EQ(file.find(".part"), std::string::npos) << file;

    // With the folder gone, the same table and the same call succeed.
    std::filesystem::remove_all(out + "/Data/blocked.png");
    EXPECT_TRUE(datagen::DataGenerator::run(table, out, 2));
    EXPECT_TRUE(std::filesystem::exists(out + "/" + datagen::DataGenerator::StampName));
    EXPECT_EQ(testsupport::readBytes(cwd + "/ombel.cfg"), "<ombel/>");
    std::filesystem::remove_all(out);
}

// Each animation's frames show motion: no frame repeats the one before it.
TEST_F(GeneratedTreeTest, FramesMove)
{
    int animations = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        // An atlas keeps all its frames in one page, so it has no separate files to compare.
        if (row.kind != AssetKind::AnimationFile && row.kind != AssetKind::AnimationFolder)
            continue;
        ++animations;
        std::string previous;
        for (const auto& picture : picturesOf(row))
        {
            const std::string bytes = testsupport::readBytes(picture.first);
            // The first frame is compared with an empty string, so it fails only if its file has
            // no bytes. The last frame is not compared with the first.
            EXPECT_NE(bytes, previous) << picture.first;
            previous = bytes;
        }
    }
    EXPECT_GT(animations, 150);
}

} // namespace
