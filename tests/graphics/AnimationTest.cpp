/*
 * Checks how Animation reads, refuses, saves and edits its frames. Text reaches it through the
 * path constructor, loadFromFile() or read(), and the tests compare frames, counts, names and
 * messages with what the text should give. Messages go two ways: those of the Logger are gathered
 * in the shared string logged through a print hook, which a test clears and installs before
 * loading and removes afterwards, while a few others go to standard output and are captured there.
 * Files live in a scratch directory made anew for each test.
 */
#include "graphics/Animation.h"

#include "Core/DataManager.h"
#include "graphics/AnimationFrame.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "support/ResourceTestSupport.h"
#include "utils/Logger.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace
{

using ombel::Animation;
using ombel::AnimationFrame;

// Frame images named here do not exist: the frames keep empty handles, which is all these tests need.
class AnimationTest : public testing::Test
{
protected:
    // Loading frames goes through resource singletons that outlive a test; destroying them keeps
    // one test's resources out of the next. The scratch directory is a member and so still exists
    // while this runs.
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    testsupport::ScratchDirectory scratch;
};

TEST_F(AnimationTest, FileBlockGivesFramesInLineOrder)
{
    // The header counts 2 frames but three lines follow. The count stays 2 while all three frames
    // are kept, so code walking the frames must not take one number for the other.
    const std::string path =
        scratch.write("walk.anim", "Animation walk\n{\nloops 3\nFrames 2\n{\n"
                                   "a/one.png 1 2 3 40\ntwo.png -1 -1 -1 50.5\nthree.png 0 0 0 60\n"
                                   "}\n}\n");
    Animation animation(path);
    ASSERT_TRUE(animation.isReady());
    EXPECT_EQ(animation.getName(), "walk");
    EXPECT_EQ(animation.getFrameCount(), 2) << "the count is taken as written";
    EXPECT_EQ(animation.getFrames().size(), 3u) << "frame lines beyond the count are read";
    EXPECT_EQ(animation.getLoops(), 3);
    // The file name comes back with backslashes, while the path of the frame keeps the slashes of
    // the file.
    EXPECT_EQ(animation.getFrameFileName(0), "a\\one.png");
    EXPECT_EQ(animation.getFrame(0)->getFilePath(), "a/one.png");
    EXPECT_EQ(animation.getFrame(0)->getR(), 1);
    // The pause 50.5 is cut to 50 here. An index without a frame, such as 7, gives 0 instead of
    // failing.
    EXPECT_EQ(animation.getFramePause(1), 50) << "whole milliseconds";
    EXPECT_EQ(animation.getFramePause(7), 0);
    // scratch.path("") ends with a separator, which getFolder() does not return, so the last
    // character is taken off.
    EXPECT_EQ(animation.getFolder(), scratch.path("").substr(0, scratch.path("").size() - 1));
}

// Text gathered by recordLog(). It lives outside the tests because the hook is a plain function
// and cannot capture a local; each test that uses it clears it first.
std::string logged;

// Print hook that appends each formatted message to logged instead of writing it to the stream. A
// message longer than 255 characters is cut to fit the buffer.
int recordLog(std::FILE*, const char* format, std::va_list arguments)
{
    char buffer[256];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    logged += buffer;
    return 0;
}

TEST_F(AnimationTest, FrameLinesWithoutColourShiftTheWords)
{
    logged.clear();
    tools::Logger::getInstance()->setPrintHook(recordLog);
    const std::string path = scratch.write("s.anim", "Animation s\n{\nFrames 2\n{\n"
                                                     "a.png 100 x y 40\n"
                                                     "c.png red 80\n}\n}\n");
    Animation animation(path);
    // The hook comes off before the assertions: a failing ASSERT leaves the test at once, and the
    // hook would stay installed.
    tools::Logger::getInstance()->setPrintHook(nullptr);
    ASSERT_EQ(animation.getFrames().size(), 2u);
    const AnimationFrame* first = animation.getFrame(0);
    EXPECT_EQ(first->getR(), 100) << "a lone pause parses as r";
    EXPECT_EQ(first->getG(), -1) << "the following words are taken as g and b";
    EXPECT_EQ(first->getPause(), 40.f);
    const AnimationFrame* second = animation.getFrame(1);
    EXPECT_EQ(second->getR(), -1);
    EXPECT_EQ(second->getPause(), 80.f) << "the failing word is dropped";
    // The frames' pictures are not there: each says so in its line.
    EXPECT_EQ(logged, "Unable to load picture " + scratch.path("a.png") +
                          ": missing\n missing transparency color ( at least defaulting to -1 -1 -1 ) for frame 1 \n"
                          "Unable to load picture " +
                          scratch.path("c.png") + ": missing\n");
}

// A file whose block ends before its closing "}", or holds fewer frame lines than it counts, is refused whole:
// no frame is kept, and one line names the file, the block and what is missing; a refusal given to the load takes
// that line's path and problem instead of the log.
TEST_F(AnimationTest, TruncatedBlocksAreRefusedWithOneLine)
{
    const std::string whole = "Animation rat\n{\nloops -1\nFrames 3\n{\na.png 0 0 0 40\nb.png 0 0 0 40\n"
                              "c.png 0 0 0 40\n}\n}\n";
    // Cuts the whole text just after the first place where end occurs. "40\n}\n" first matches
    // behind the third frame, so that case keeps the closed frame list and lacks only the block's
    // own brace.
    const auto upTo = [&](const std::string& end) { return whole.substr(0, whole.find(end) + end.size()); };
    // Each case gives the file's text and the part of the message that names the problem. The
    // numbers in it count complete frame lines: the cut line "a.png 0 0" counts as none, hence 0
    // of 3.
    const struct
    {
        const char* what;
        std::string text;
        const char* missing; ///< "" when the file is taken
    } cases[] = {
        {"cut in the header", upTo("loops -1\nFra"), "ends before its closing \"}\""},
        {"cut after the frame count", upTo("Frames 3"), "ends before its closing \"}\""},
        {"cut inside the first frame line", upTo("a.png 0 0"), "ends inside its frame list, after 0 of 3 frames"},
        {"cut after a frame", upTo("a.png 0 0 0 40\n"), "ends inside its frame list, after 1 of 3 frames"},
        {"cut after the frame list", upTo("40\n}\n"), "ends before its closing \"}\""},
        {"fewer frames than counted", "Animation rat\n{\nFrames 3\n{\na.png 0 0 0 40\nb.png 0 0 0 40\n}\n}\n",
         "holds 2 of the 3 frames its header counts"},
        {"a second block cut", whole + "Animation rat2\n{\nFrames 1\n{\n", "ends inside its frame list, after 0 of 1 frames"},
        {"whole", whole, ""},
        {"more frames than counted", "Animation rat\n{\nFrames 1\n{\na.png 0 0 0 40\nb.png 0 0 0 40\n}\n}\n", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = scratch.write("rat.anm", c.text);
        // The lines logged while loading, but the frames' pictures' (they are not there).
        const auto refusalsLogged = [](const std::function<void()>& load)
        {
            logged.clear();
            tools::Logger::getInstance()->setPrintHook(recordLog);
            load();
            tools::Logger::getInstance()->setPrintHook(nullptr);
            std::string refusals;
            std::istringstream lines(logged);
            for (std::string line; std::getline(lines, line);)
            {
                // rfind() with position 0 can match only at the start of the line, so this tests
                // for a prefix without searching further.
                if (line.rfind("Unable to load picture ", 0) != 0)
                    refusals += line + "\n";
            }
            return refusals;
        };
        // The same file is loaded twice, once logging its refusal and once handing it to a
        // callback. Both must agree on the result and on the frames kept.
        Animation animation;
        bool loaded = false;
        const std::string refusals = refusalsLogged([&] { loaded = animation.loadFromFile(path); });
        Animation handedOver;
        bool handedLoaded = false;
        std::string handed;
        const Animation::Refusal refusal = [&](const std::string& file, const std::string& problem)
        { handed += "Unable to load animation " + file + ": " + problem + "\n"; };
        // With a callback given, nothing about the refusal may reach the log as well.
        EXPECT_EQ(refusalsLogged([&] { handedLoaded = handedOver.loadFromFile(path, refusal); }), "");
        EXPECT_EQ(handedLoaded, loaded);
        EXPECT_EQ(handedOver.getFrames().size(), animation.getFrames().size());
        if (*c.missing == '\0')
        {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(animation.isReady());
            EXPECT_FALSE(animation.getFrames().empty());
            EXPECT_EQ(refusals, "");
            EXPECT_EQ(handed, "");
            // An accepted file has no message to compare, so the checks for a refusal below are
            // skipped.
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(animation.isReady());
        // This also holds when only the second block is cut: the complete first block before it
        // does not save its frames.
        EXPECT_TRUE(animation.getFrames().empty());
        // The message names the block that is cut, which is rat2 in the one case where a complete
        // block precedes it.
        const std::string block = std::string(c.what) == "a second block cut" ? "rat2" : "rat";
        const std::string line = "Unable to load animation " + path + ": block \"" + block + "\" " + c.missing + "\n";
        EXPECT_EQ(refusals, line);
        EXPECT_EQ(handed, line);
    }
}

// A frame picture named by several lines of a block that does not load is reported once.
TEST_F(AnimationTest, AMissingPictureOfSeveralFramesIsReportedOnce)
{
    const std::string path =
        scratch.write("same.anm", "Animation same\n{\nFrames 3\n{\nx.png 0 0 0 40\nx.png 0 0 0 40\nx.png 0 0 0 40\n}\n}\n");
    logged.clear();
    tools::Logger::getInstance()->setPrintHook(recordLog);
    Animation animation(path);
    tools::Logger::getInstance()->setPrintHook(nullptr);
    EXPECT_EQ(animation.getFrames().size(), 3u);
    // Reporting the picture once does not drop the other frames: the third still exists and names
    // its file.
    EXPECT_EQ(animation.getFrameFileName(2), "x.png");
    EXPECT_EQ(logged, "Unable to load picture " + scratch.path("x.png") + ": missing\n");
}

// A script block cut short keeps no frame and is logged by its name.
TEST_F(AnimationTest, ScriptBlockCutShortIsRefused)
{
    logged.clear();
    tools::Logger::getInstance()->setPrintHook(recordLog);
    Animation animation;
    // The stream starts inside the block, without a header line, so the name has to be set
    // beforehand for the message to carry it.
    animation.setName("inline");
    std::istringstream block("Frames 2\n{\n");
    animation.read(block);
    tools::Logger::getInstance()->setPrintHook(nullptr);
    EXPECT_TRUE(animation.getFrames().empty());
    EXPECT_EQ(logged, "Animation inline refused: its block ends inside its frame list, after 0 of 2 frames\n");
}

TEST_F(AnimationTest, SavedFileReadsBackTheSame)
{
    Animation original;
    original.setName("jump");
    original.setLoops(2);
    auto* frame = new AnimationFrame();
    frame->setFileName("sprites/j0.png");
    frame->setPause(70);
    // Only the first frame gets a pause and a colour. The second shows what is written for a frame
    // without them: -1 -1 -1 and 100.
    frame->setTransparencyColor(255, 0, 255);
    original.addFrame(0, frame);
    auto* second = new AnimationFrame();
    second->setFileName("j1.png");
    original.addFrame(1, second);
    // The folders out and deep do not exist yet; saving has to create them.
    const std::string path = scratch.path("out/deep/jump.anim");
    ASSERT_TRUE(original.saveToFile(path));

    std::ifstream written(path);
    std::stringstream text;
    text << written.rdbuf();
    // The writer puts "Frame" where the other files here say "Frames", and backslashes into the
    // paths. The reader takes both spellings, as the checks after this show.
    EXPECT_EQ(text.str(), "Animation jump\n{\nisSpriteSheet 0\nloops 2\nFrame 2\n{\n"
                          "sprites\\j0.png 255 0 255 70\nj1.png -1 -1 -1 100\n}\n}\n");

    Animation read(path);
    ASSERT_TRUE(read.isReady());
    EXPECT_EQ(read.getName(), "jump");
    EXPECT_EQ(read.getLoops(), 2);
    EXPECT_EQ(read.getFrameCount(), 2);
    EXPECT_EQ(read.getFrameFileName(0), "sprites\\j0.png");
    EXPECT_EQ(read.getFrame(0)->getB(), 255);
    EXPECT_EQ(Animation::readNameFromFile(path), "jump");

    std::ostringstream printed;
    read.print(printed);
    EXPECT_EQ(printed.str(), "AnimationFromFile " + path + "\n");
}

TEST_F(AnimationTest, SpriteSheetAnimationSavesAUnitGrid)
{
    Animation animation;
    animation.setName("sheet");
    // The frame has no file name, so its saved line begins with the blank that would follow one.
    animation.addFrame(0, new ombel::SpriteSheetAnimationFrame(0));
    std::ostringstream body;
    // The stream operator writes the body alone, without the header line and the name that
    // saveToFile() puts around it.
    body << animation;
    EXPECT_EQ(body.str(), "isSpriteSheet 1\nfileSubRectNumber 1 1\nloops -1\nFrame 1\n{\n -1 -1 -1 100\n}\n");
}

TEST_F(AnimationTest, FolderWithInfoAnimIsReadWhenThePathIsNoFile)
{
    std::filesystem::create_directories(scratch.path("walk"));
    scratch.write("walk/infoAnim", "Animation walking\n{\nFrames 1\n{\nf.png 0 0 0 30\n}\n}\n");
    // The path names the folder, not the file in it. infoAnim is looked up inside, and getFolder()
    // then returns the path itself and not its parent.
    const std::string folder = scratch.path("walk");
    Animation animation(folder);
    ASSERT_TRUE(animation.isReady());
    EXPECT_EQ(animation.getName(), "walking");
    EXPECT_EQ(animation.getFolder(), folder);
    EXPECT_EQ(Animation::readNameFromFile(folder), "walking");

    // A missing file gives an empty name, and the message goes to standard output, so the Logger's
    // hook would not see it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Animation::readNameFromFile(scratch.path("none")), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to load animation file " + scratch.path("none") + "\n");
}

TEST_F(AnimationTest, RepeatedBlockKeepsTheFirstFramesAndFreesTheOthers)
{
    // Frame indexes start at 0 again in the second block. Index 0 is taken by first.png, so
    // second.png is refused, while third.png finds index 1 free. The name comes from the last
    // block.
    const std::string path = scratch.write("twice.anim", "Animation a\n{\nFrames 1\n{\nfirst.png 0 0 0 10\n}\n}\n"
                                                         "Animation b\n{\nFrames 2\n{\nsecond.png 0 0 0 20\n"
                                                         "third.png 0 0 0 30\n}\n}\n");
    Animation animation(path);
    EXPECT_EQ(animation.getName(), "b");
    ASSERT_EQ(animation.getFrames().size(), 2u);
    EXPECT_EQ(animation.getFrameFileName(0), "first.png");
    EXPECT_EQ(animation.getFrameFileName(1), "third.png");
}

TEST_F(AnimationTest, SpriteSheetBlockWithoutAUsableCellIsRejected)
{
    // The load logs its refusal, which this test does not compare; the hook swallows it. A lambda
    // without captures converts to the function pointer the hook needs.
    tools::Logger::getInstance()->setPrintHook([](std::FILE*, const char*, std::va_list) -> int { return 0; });
    // A grid of 0 by 2 has no cell, so a frame would have no part of the sheet to show.
    const std::string noGrid = scratch.write("nogrid.anim", "Animation g\n{\nisSpriteSheet 1\nfileSubRectNumber 0 2\n"
                                                            "Frames 1\n{\nsheet.png 0 0 0 10\n}\n}\n");
    Animation rejected(noGrid);
    tools::Logger::getInstance()->setPrintHook(nullptr);
    EXPECT_FALSE(rejected.isReady());
    EXPECT_TRUE(rejected.getFrames().empty());
}

TEST_F(AnimationTest, AddFrameTakesTheDefaultPauseAndTheSmallestIndex)
{
    Animation animation;
    animation.setDefaultPause(80);
    auto* frame = new AnimationFrame();
    // The frame has no pause of its own and gets the default of 80 when it is added. The first
    // index is the smallest one in use, here 3, and need not be 0.
    EXPECT_TRUE(animation.addFrame(3, frame));
    EXPECT_EQ(animation.getFirstIndex(), 3);
    EXPECT_EQ(animation.getFrameCount(), 1);
    EXPECT_TRUE(animation.isReady());
    EXPECT_EQ(frame->getPause(), 80.f);
    auto* refused = new AnimationFrame();
    EXPECT_FALSE(animation.addFrame(3, refused));
    // A refused frame stays with the caller, who has to delete it; an accepted one belongs to the
    // animation.
    delete refused;
    EXPECT_TRUE(animation.removeFrame(3));
    // Taking out the last frame makes the animation not ready again, and removing the same index
    // twice returns false.
    EXPECT_FALSE(animation.isReady());
    EXPECT_FALSE(animation.removeFrame(3));

    testing::internal::CaptureStdout();
    EXPECT_EQ(animation.getFrame(3), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "frame inexistant\n");
}

TEST_F(AnimationTest, SetFramesHoldsPlainCopies)
{
    Animation source;
    auto* cell = new ombel::SpriteSheetAnimationFrame(2);
    cell->setPause(45);
    source.addFrame(2, cell);
    Animation target;
    // The target gets frames of its own, so each animation can free what it holds. Index 2 and the
    // pause of 45 are carried over.
    target.setFrames(source.getFrames());
    ASSERT_EQ(target.getFrames().size(), 1u);
    EXPECT_EQ(target.getFirstIndex(), 2);
    EXPECT_TRUE(target.isReady());
    // The copies are plain AnimationFrame objects: the sheet frame loses its derived type, which
    // the null result of the cast shows.
    EXPECT_EQ(dynamic_cast<ombel::SpriteSheetAnimationFrame*>(target.getFrame(2)), nullptr);
    EXPECT_EQ(target.getFramePause(2), 45);
}

} // namespace
