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
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    testsupport::ScratchDirectory scratch;
};

TEST_F(AnimationTest, FileBlockGivesFramesInLineOrder)
{
    const std::string path =
        scratch.write("walk.anim", "Animation walk\n{\nloops 3\nFrames 5\n{\n"
                                   "a/one.png 1 2 3 40\ntwo.png -1 -1 -1 50.5\nthree.png 0 0 0 60\n"
                                   "}\n}\n");
    Animation animation(path);
    ASSERT_TRUE(animation.isReady());
    EXPECT_EQ(animation.getName(), "walk");
    EXPECT_EQ(animation.getFrameCount(), 5) << "the count is taken as written";
    EXPECT_EQ(animation.getFrames().size(), 3u);
    EXPECT_EQ(animation.getLoops(), 3);
    EXPECT_EQ(animation.getFrameFileName(0), "a\\one.png");
    EXPECT_EQ(animation.getFrame(0)->getFilePath(), "a/one.png");
    EXPECT_EQ(animation.getFrame(0)->getR(), 1);
    EXPECT_EQ(animation.getFramePause(1), 50) << "whole milliseconds";
    EXPECT_EQ(animation.getFramePause(7), 0);
    EXPECT_EQ(animation.getFolder(), scratch.path("").substr(0, scratch.path("").size() - 1));
}

std::string logged;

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

TEST_F(AnimationTest, SavedFileReadsBackTheSame)
{
    Animation original;
    original.setName("jump");
    original.setLoops(2);
    auto* frame = new AnimationFrame();
    frame->setFileName("sprites/j0.png");
    frame->setPause(70);
    frame->setTransparencyColor(255, 0, 255);
    original.addFrame(0, frame);
    auto* second = new AnimationFrame();
    second->setFileName("j1.png");
    original.addFrame(1, second);
    const std::string path = scratch.path("out/deep/jump.anim");
    ASSERT_TRUE(original.saveToFile(path));

    std::ifstream written(path);
    std::stringstream text;
    text << written.rdbuf();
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
    animation.addFrame(0, new ombel::SpriteSheetAnimationFrame(0));
    std::ostringstream body;
    body << animation;
    EXPECT_EQ(body.str(), "isSpriteSheet 1\nfileSubRectNumber 1 1\nloops -1\nFrame 1\n{\n -1 -1 -1 100\n}\n");
}

TEST_F(AnimationTest, FolderWithInfoAnimIsReadWhenThePathIsNoFile)
{
    std::filesystem::create_directories(scratch.path("walk"));
    scratch.write("walk/infoAnim", "Animation walking\n{\nFrames 1\n{\nf.png 0 0 0 30\n}\n}\n");
    const std::string folder = scratch.path("walk");
    Animation animation(folder);
    ASSERT_TRUE(animation.isReady());
    EXPECT_EQ(animation.getName(), "walking");
    EXPECT_EQ(animation.getFolder(), folder);
    EXPECT_EQ(Animation::readNameFromFile(folder), "walking");

    testing::internal::CaptureStdout();
    EXPECT_EQ(Animation::readNameFromFile(scratch.path("none")), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to load animation file " + scratch.path("none") + "\n");
}

TEST_F(AnimationTest, RepeatedBlockKeepsTheFirstFramesAndFreesTheOthers)
{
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
    tools::Logger::getInstance()->setPrintHook([](std::FILE*, const char*, std::va_list) -> int { return 0; });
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
    EXPECT_TRUE(animation.addFrame(3, frame));
    EXPECT_EQ(animation.getFirstIndex(), 3);
    EXPECT_EQ(animation.getFrameCount(), 1);
    EXPECT_TRUE(animation.isReady());
    EXPECT_EQ(frame->getPause(), 80.f);
    auto* refused = new AnimationFrame();
    EXPECT_FALSE(animation.addFrame(3, refused));
    delete refused;
    EXPECT_TRUE(animation.removeFrame(3));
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
    target.setFrames(source.getFrames());
    ASSERT_EQ(target.getFrames().size(), 1u);
    EXPECT_EQ(target.getFirstIndex(), 2);
    EXPECT_TRUE(target.isReady());
    EXPECT_EQ(dynamic_cast<ombel::SpriteSheetAnimationFrame*>(target.getFrame(2)), nullptr);
    EXPECT_EQ(target.getFramePause(2), 45);
}

} // namespace
