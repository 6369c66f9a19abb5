#include "Core/DataManager.h"
#include "graphics/Animation.h"
#include "support/ResourceTestSupport.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace
{

using ombel::Animation;
using ombel::DataManager;

class DataManagerAdoptTest : public testing::Test
{
protected:
    void SetUp() override { manager = DataManager::getInstance(); }
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    DataManager* manager = nullptr;
};

class DataManagerRefusalTest : public DataManagerAdoptTest
{
};

TEST_F(DataManagerAdoptTest, AFreeNameTakesTheAnimationATakenOneKeepsTheRegisteredOne)
{
    auto first = std::make_unique<Animation>();
    first->setName("walk");
    Animation* kept = first.get();
    EXPECT_EQ(manager->adoptAnimation(std::move(first)), kept);
    EXPECT_EQ(manager->getAnimation("walk"), kept);

    // The second of the name is freed (ASan's leak check) and the registered one answers.
    auto second = std::make_unique<Animation>();
    second->setName("walk");
    EXPECT_EQ(manager->adoptAnimation(std::move(second)), kept);
    EXPECT_EQ(manager->getAnimation("walk"), kept);

    EXPECT_EQ(manager->adoptAnimation(nullptr), nullptr);
    EXPECT_EQ(manager->getAnimation("walk"), kept);
}

// An animation or sound file that does not load, asked for by two loaders in one load (two enemies of a kind, a
// player made twice): each load fails, and the standard error gets one line for the file, the standard output none.
// Only files that make no texture: no frame line, no atlas page.
TEST_F(DataManagerRefusalTest, ARefusedFileAskedForByTwoLoadersIsLoggedOnce)
{
    testsupport::ScratchDirectory scratch;
    const std::string missing = scratch.path("none.anm");
    const std::string cut = scratch.write("cut.anm", "Animation cut\n{\nloops -1\nFrames 8\n{\n");
    const std::string still = scratch.write("still.anm", "Animation still\n{\nloops -1\n}\n");
    const std::string blank = scratch.write("blank.anm", "\n\n");
    const std::string noise = scratch.write("noise.wav", "not a sound");
    const struct
    {
        const char* what;
        std::string file;
        /// Loads file for the loader of that number.
        std::function<bool(const std::string& file, int loader)> load;
        std::string line; ///< the whole line, or its start when it ends with ": "
    } cases[] = {
        {"missing animation", missing, [&](const std::string& file, int) { return manager->loadAnimation(file, "G"); },
         "Unable to load animation " + missing + ": missing\n"},
        {"animation cut in its frame list", cut,
         [&](const std::string& file, int) { return manager->loadAnimation(file, "G"); },
         "Unable to load animation " + cut + ": block \"cut\" ends inside its frame list, after 0 of 8 frames\n"},
        {"animation without frames", still,
         [&](const std::string& file, int) { return manager->loadAnimation(file, "G"); },
         "Unable to load animation " + still + ": no frame could be read\n"},
        {"animation atlas without regions", blank,
         [&](const std::string& file, int) { return manager->loadAnimation(file, "G"); },
         "Unable to load animation " + blank + ": no animation could be read\n"},
        {"noise as a sound", noise,
         [&](const std::string& file, int loader)
         { return manager->loadSound("shot" + std::to_string(loader), file, loader == 0 ? "G" : "Level"); },
         "Unable to load sound " + noise + ": "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool first = c.load(c.file, 0);
        const bool second = c.load(c.file, 1);
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        if (c.line.compare(c.line.size() - 2, 2, ": ") == 0)
            EXPECT_EQ(errors.compare(0, c.line.size(), c.line), 0) << errors;
        else
            EXPECT_EQ(errors, c.line);
        EXPECT_EQ(output.find(c.file), std::string::npos) << output;
    }

    // Each request still tries the file: once it is whole, the next one loads it.
    const std::int16_t samples[4] = {0, 1000, -1000, 0};
    sf::SoundBuffer whole;
    ASSERT_TRUE(whole.loadFromSamples(samples, 4, 1, 8000));
    ASSERT_TRUE(whole.saveToFile(noise));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(manager->loadSound("shot2", noise, "G"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(manager->getSound("shot2"), nullptr);
}

} // namespace
