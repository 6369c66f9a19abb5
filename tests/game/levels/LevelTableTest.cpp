// The level table: names, numpad keys, sections and tracks that routes, jumps, the generated data and the music can
// tell apart and find, and the rows the state registry is handed. (Its flags and groups are checked as it compiles.)
#include "support/GameStateSupport.h"

#include "datagen/LevelProducer.h"
#include "game/levels/LevelTable.h"
#include "game/states/BgmManager.h"
#include "game/states/StateRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

TEST(LevelTableTest, NamesNumpadKeysAndSectionsAreUnique)
{
    std::set<std::string> names;
    std::set<std::string> sections;
    std::set<int> keys;
    for (const LevelRow& level : levelTable())
    {
        EXPECT_TRUE(names.insert(level.name).second) << level.name << " names two levels";
        EXPECT_TRUE(sections.insert(level.section).second) << level.section << " is the section of two levels";
        EXPECT_GE(level.numpadKey, 0) << level.name;
        EXPECT_LE(level.numpadKey, 9) << level.name;
        if (level.numpadKey != 0)
        {
            EXPECT_TRUE(keys.insert(level.numpadKey).second) << "numpad " << level.numpadKey << " jumps to two levels";
        }
    }
}

TEST(LevelTableTest, EverySectionIsGenerated)
{
    const std::vector<std::string>& generated = datagen::LevelProducer::sectionNames();
    for (const LevelRow& level : levelTable())
    {
        EXPECT_NE(std::find(generated.begin(), generated.end(), level.section), generated.end())
            << level.section << " is not generated: the level would go back to the main menu";
    }
}

TEST(LevelTableTest, EveryMusicAreaHasAUsableTrack)
{
    for (const LevelRow& level : levelTable())
    {
        const LevelMusic& music = level.music;
        EXPECT_GE(music.trackCount(), 1) << level.name;
        if (music.areas == MusicAreaKind::None)
        {
            EXPECT_EQ(music.trackCount(), 1) << level.name << ": a track without its music area";
        }
        EXPECT_TRUE(std::isfinite(music.volumeDivisor) && music.volumeDivisor > 0.f) << level.name;
    }
}

using LevelTableInTheGameTest = testsupport::GameStateFixture;

TEST_F(LevelTableInTheGameTest, EveryTrackIsARegisteredFile)
{
    const std::map<std::string, std::string>& files = BgmManager::getInstance()->music.musicFiles;
    for (const LevelRow& level : levelTable())
    {
        for (int area = 0; area < level.music.trackCount(); ++area)
            EXPECT_EQ(files.count(level.music.tracks[static_cast<std::size_t>(area)]), 1u)
                << level.name << " area " << area + 1;
    }
}

TEST_F(LevelTableInTheGameTest, TheStateRegistryIsHandedTheRowsInOrder)
{
    const std::vector<LevelRow>& held = StateRegistry::getInstance()->levels();
    const std::vector<LevelRow>& table = levelTable();
    ASSERT_EQ(held.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ(held[i].flag, table[i].flag) << i;
        EXPECT_STREQ(held[i].section, table[i].section) << i;
        EXPECT_EQ(held[i].make, table[i].make) << i;
    }
}

} // namespace
