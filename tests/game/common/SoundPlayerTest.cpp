// SoundPlayer and SoundBufferCache: choosing a sound by name, playing it at the sound volume, the decoded buffers
// kept by path (OpenAL's null driver plays for real).
#include "game/common/SoundPlayer.h"
#include "Core/SFMLManager.h"
#include "game/common/SoundBufferCache.h"
#include "support/AudioRecorder.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using Trace = std::vector<std::string>;

// Gives each test a player with two registered sounds of different lengths, 0.1 s and 0.4 s, so
// that the sample count alone tells which file is in the buffer. The recorder is installed before
// the player selects anything, so the traces start with the first load.
class SoundPlayerTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        recorder.install();
        tree.writeSound("Audio/SE/short.ogg", 0.1f);
        tree.writeSound("Audio/SE/long.ogg", 0.4f);
        player.addSound("short", "../../../Data/Audio/SE/short.ogg");
        player.addSound("long", "../../../Data/Audio/SE/long.ogg");
    }

    testsupport::DataTree tree;
    testsupport::AudioRecorder recorder;
    SoundPlayer player;
};

TEST_F(SoundPlayerTest, IsPlacedInTheWorldWithItsDistanceAndAttenuation)
{
    EXPECT_FALSE(player.sound.isRelativeToListener());
    EXPECT_FLOAT_EQ(player.sound.getMinDistance(), 10.f);
    EXPECT_FLOAT_EQ(player.sound.getAttenuation(), 0.5f);
}

TEST_F(SoundPlayerTest, EachSelectionPutsThatFilesSamplesInTheBuffer)
{
    player.selectSound("short");
    const sf::Uint64 shortCount = player.buffer.getSampleCount();
    player.selectSound("long");
    const sf::Uint64 longCount = player.buffer.getSampleCount();
    // Going back to the first sound shows that a selection replaces the samples: the count must
    // drop to the short file's again.
    player.selectSound("short");
    EXPECT_GT(longCount, shortCount);
    EXPECT_EQ(player.buffer.getSampleCount(), shortCount);
    EXPECT_EQ(player.sound.getBuffer(), &player.buffer);
    // The third selection is reported as a load too, although the short file was decoded by the
    // first one.
    EXPECT_EQ(recorder.take(&player), (Trace{"load short.ogg ok", "load long.ogg ok", "load short.ogg ok"}));
}

TEST_F(SoundPlayerTest, AnUnknownNameOrAMissingFileKeepsTheBuffer)
{
    player.selectSound("long");
    const sf::Uint64 longCount = player.buffer.getSampleCount();
    // A failed selection, for an unknown name or for a known name whose file is absent, leaves the
    // previous samples in place, so the long file's count must survive both.
    player.selectSound("never added");
    EXPECT_EQ(player.buffer.getSampleCount(), longCount);
    EXPECT_EQ(player.soundFiles.at("never added"), "") << "an unknown name is registered with an empty path";
    player.addSound("gone", "../../../Data/Audio/SE/gone.ogg");
    player.selectSound("gone");
    EXPECT_EQ(player.buffer.getSampleCount(), longCount);
    EXPECT_EQ(recorder.take(&player), (Trace{"load long.ogg ok", "load  failed", "load gone.ogg failed"}));
}

TEST_F(SoundPlayerTest, PlaySetsTheSoundVolumeAndPlays)
{
    player.selectSound("long");
    // The volume is changed after the selection and again between the two plays, with no new
    // selection: play has to read the manager's current value each time, 40 and then 70.
    ombel::SFMLManager::getInstance()->setSoundVolume(40.f);
    player.play();
    EXPECT_NEAR(player.sound.getVolume(), 40.f, 0.01f);
    EXPECT_EQ(player.sound.getStatus(), sf::SoundSource::Playing);
    ombel::SFMLManager::getInstance()->setSoundVolume(70.f);
    player.play();
    EXPECT_NEAR(player.sound.getVolume(), 70.f, 0.01f);
    EXPECT_EQ(recorder.take(&player),
              (Trace{"load long.ogg ok", "volume 40.00", "play 40.00", "volume 70.00", "play 70.00"}));
}

TEST_F(SoundPlayerTest, StopStopsTheSoundAndIsReported)
{
    player.selectSound("long");
    player.play();
    // Drops the load, volume and play events, leaving only what stop reports.
    recorder.events.clear();
    player.stop();
    EXPECT_EQ(player.sound.getStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(recorder.take(&player), Trace{"stop"});
}

TEST_F(SoundPlayerTest, AFileIsDecodedOnceAndThenTakenFromTheCache)
{
    // The cache is a singleton that outlives a player, so this checks first that the path is not
    // already held; otherwise the later check would prove nothing.
    EXPECT_FALSE(SoundBufferCache::getInstance()->contains("../../../Data/Audio/SE/short.ogg"));
    player.selectSound("short");
    const sf::Uint64 shortCount = player.buffer.getSampleCount();
    EXPECT_TRUE(SoundBufferCache::getInstance()->contains("../../../Data/Audio/SE/short.ogg"));
    // With the file gone a second read would fail. Selecting the long sound in between puts other
    // samples in the buffer, so the short count can only come back from the cache.
    std::filesystem::remove(tree.dataPath("Audio/SE/short.ogg"));
    player.selectSound("long");
    player.selectSound("short");
    EXPECT_EQ(player.buffer.getSampleCount(), shortCount) << "the samples come from the cache, not the file";
}

TEST_F(SoundPlayerTest, APreloadedFileNeedsNoReadingAtSelection)
{
    SoundBufferCache* cache = SoundBufferCache::getInstance();
    EXPECT_TRUE(cache->preload("../../../Data/Audio/SE/long.ogg"));
    EXPECT_FALSE(cache->preload("../../../Data/Audio/SE/gone.ogg"));
    EXPECT_FALSE(cache->contains("../../../Data/Audio/SE/gone.ogg")) << "a failure is not remembered";
    // Removed after the preload and before the first selection, so samples in the buffer must be
    // the preloaded ones.
    std::filesystem::remove(tree.dataPath("Audio/SE/long.ogg"));
    player.selectSound("long");
    EXPECT_GT(player.buffer.getSampleCount(), 0u);
    // The path that failed above now has a file, and the same preload call must succeed.
    tree.writeSound("Audio/SE/gone.ogg", 0.1f);
    EXPECT_TRUE(cache->preload("../../../Data/Audio/SE/gone.ogg"));
}

} // namespace
