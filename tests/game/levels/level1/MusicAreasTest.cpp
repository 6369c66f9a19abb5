/*
 * Checks how the first level picks its music area and how that choice reaches the music manager.
 * The pure choice is tested by table, from place, mine state, time left and current area; the
 * other tests build a level and follow the area into the manager's restart request and track name.
 * The manager is a singleton that outlives each level, so its fields are set by hand before a
 * level is built.
 */
#include "game/levels/level1/MusicAreas.h"

#include "game/entities/Mine.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level1.h"
#include "game/levels/level1/MineHandOff.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "levels/support/FirstLevelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

class MusicAreasTest : public testsupport::FirstLevelFixture
{
};

TEST_F(MusicAreasTest, MusicAreaByPlaceAndMine)
{
    struct Row
    {
        float x;
        float y;
        int mineState;
        int timeLeft;
        int current;
        int area;
    };
    // The last four rows share one place, so only the mine decides: in state 1 a time of 12000
    // turns area 4 into 5, while 11000 leaves 4 and 11999 leaves 5. State 2 gives 1 again.
    // Elsewhere the edges count: x 6408 is still area 1, 6408.1 already 2.
    const Row rows[] = {
        {6408.f, 0.f, 0, 0, 3, 1},     {6408.1f, 0.f, 0, 0, 1, 2},    {10383.f, 0.f, 0, 0, 1, 2},
        {10383.1f, 0.f, 0, 0, 1, 3},   {12344.f, 0.f, 0, 0, 1, 3},    {12345.f, 0.f, 0, 0, 1, 1},
        {18101.f, 3334.f, 0, 0, 1, 3}, {18100.f, 3334.f, 0, 0, 1, 1}, {17081.f, 1851.f, 0, 0, 1, 4},
        {17081.f, 2950.f, 0, 0, 1, 1}, {15600.f, 2074.f, 0, 0, 1, 3}, {15659.f, 2074.f, 0, 0, 2, 2},
        {16061.f, 2737.f, 0, 0, 1, 3}, {16062.f, 2737.f, 0, 0, 4, 4}, {100.f, 0.f, 1, 11000, 4, 4},
        {100.f, 0.f, 1, 12000, 4, 5},  {100.f, 0.f, 1, 11999, 5, 5},  {100.f, 0.f, 2, 0, 5, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MusicAreas::areaFor(row.x, row.y, row.mineState, row.timeLeft, static_cast<std::int8_t>(row.current)),
                  row.area)
            << row.x << ", " << row.y << " mine " << row.mineState << " " << row.timeLeft;
}

TEST_F(MusicAreasTest, ANewMusicAreaGoesToTheMusicManagerWithARestart)
{
    BgmManager* bgm = BgmManager::getInstance();
    // Set before the level is built, since the level's own area and last area are expected to
    // start from it.
    bgm->level1Area = 1;
    Level1* level = buildLevel();
    removeEnemies();
    EXPECT_EQ(level->music->area, 1);
    EXPECT_EQ(level->music->lastArea, 1);
    bgm->restartRequest = false;
    holdHeroAt(3000.f, 1800.f);
    frame();
    EXPECT_FALSE(bgm->restartRequest);
    holdHeroAt(7000.f, 1800.f);
    frame();
    EXPECT_EQ(bgm->level1Area, 2);
    EXPECT_TRUE(bgm->restartRequest);
    // Cleared by hand so that the request seen below can only come from the mine's change of area,
    // not from the walk to 7000.
    bgm->restartRequest = false;

    level->mine->mine().state = 1;
    level->mine->mine().timeLeftMs = 12000;
    level->music->update(level->mine->state(), level->mine->timeLeftMs());
    EXPECT_EQ(bgm->level1Area, 5);
    EXPECT_TRUE(bgm->restartRequest);
}

// A hazard stops the track for a frame; the area's own track then starts again, whatever the checkpoint says.
TEST_F(MusicAreasTest, AfterAHazardTheAreasOwnTrackPlaysAgain)
{
    struct Row
    {
        float x;
        float y;
        int checkpoint;
        bool mineCollapsing;
        const char* track;
    };
    const Row rows[] = {
        {3000.f, 1800.f, 2, false, "bgm_lvl1_campagne"},  {7000.f, 1800.f, 0, false, "bgm_lvl1_ice_cave"},
        {11000.f, 1800.f, 2, false, "bgm_lvl1_darklake"}, {18200.f, 3400.f, 4, false, "bgm_lvl1_darklake"},
        {17500.f, 2000.f, 3, false, "bgm_lvl1_mine"},     {17500.f, 2000.f, 4, true, "bgm_lvl1_mine_timer"},
    };
    BgmManager* bgm = BgmManager::getInstance();
    for (const Row& row : rows)
    {
        // The previous row left its own area in the manager; each row has to start from 1 again.
        bgm->level1Area = 1;
        Level1* level = buildLevel();
        removeEnemies();
        holdHeroAt(row.x, row.y);
        hero->health = 3;
        hero->invulnerabilityTimer = 2.f;
        if (row.mineCollapsing)
        {
            level->mine->mine().state = 1;
            // 20000 is above the 12000 at which the area becomes 5, so this row plays the timer
            // track although the place is the same as the row before.
            level->mine->mine().timeLeftMs = 20000;
        }
        GameManager::getInstance()->checkpoint = row.checkpoint;
        // The frame's order: the manager's update, then the level's; the hazard's contact comes in the step.
        level->music->update(level->mine->state(), level->mine->timeLeftMs());
        bgm->update();
        ASSERT_EQ(bgm->trackName, row.track) << row.x << ", " << row.y;
        Level1::onLevel1HazardContact(nullptr, nullptr);
        EXPECT_EQ(hero->health, 2);
        // The first manager update after the contact leaves the music stopped. It takes another
        // level update and then another manager update for the track to start, so the order of
        // these calls matters.
        bgm->update();
        EXPECT_FALSE(bgm->music.playing) << row.x << ", " << row.y;
        level->music->update(level->mine->state(), level->mine->timeLeftMs());
        bgm->update();
        EXPECT_EQ(bgm->trackName, row.track) << row.x << ", " << row.y << " checkpoint " << row.checkpoint;
        EXPECT_TRUE(bgm->music.playing);
        EXPECT_FALSE(bgm->restartRequest);
        level->mine->mine().state = 0;
    }
}

} // namespace
