/*
 * Turns the player's position and the mine's state into a music area number, and tells the music
 * manager only when that number changes. The area is kept between calls because places covered by
 * no rule hold on to the last one.
 */
#include "game/levels/level1/MusicAreas.h"

#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/states/BgmManager.h"

namespace
{

// Below this x the areas go by x alone, up to the end of the countryside and then of the ice cave.
constexpr float LowerWorld = 12345.f;
constexpr float CampaignEnd = 6408.f;
constexpr float IceCaveEnd = 10383.f;
// The mine collapsing, and the time left above which its countdown's track plays.
constexpr int MineCollapsing = 1;
constexpr int MineTimerMusicAbove = 11999;
constexpr std::int8_t MineTimerArea = 5;

} // namespace

MusicAreas::MusicAreas() : area(BgmManager::getInstance()->level1Area), lastArea(area) {}

// Starts from current, so an unmatched place beyond LowerWorld, or a collapsing mine with 11999 ms
// or less left, changes nothing.
std::int8_t MusicAreas::areaFor(float x, float y, int mineState, int mineTimeLeftMs, std::int8_t current)
{
    std::int8_t found = current;
    if (mineState != MineCollapsing)
    {
        // For example, x 6408 gives area 1, 6409 gives 2 and 10384 gives 3, whatever y is.
        if (x < LowerWorld)
            found = x <= CampaignEnd ? 1 : (x <= IceCaveEnd ? 2 : 3);
        else if (x > 18100.f && y > 3333.f && y < 3533.f)
            found = 3;
        else if (x > 17080.f && y > 1850.f && y < 2950.f)
            found = 4;
        else if (y > 2073.f && x > 15579.f && x < 15659.f)
            found = 3;
        else if (x <= 16061.f && y > 2736.f && y < 2780.f)
            found = 3;
    }
    if (mineState == MineCollapsing && mineTimeLeftMs > MineTimerMusicAbove)
        found = MineTimerArea;
    return found;
}

void MusicAreas::update(int mineState, int mineTimeLeftMs)
{
    const Player* player = currentPlayer();
    if (player == nullptr)
        return;
    area = areaFor(player->x, player->y, mineState, mineTimeLeftMs, area);
    // Without this test a restart would be requested every frame.
    if (area == lastArea)
        return;
    lastArea = area;
    BgmManager* bgm = BgmManager::getInstance();
    bgm->level1Area = area;
    bgm->restartRequest = true;
}

// Plays the music again once a reset is pending and the player is alive; until then the request
// stays set.
void MusicAreas::resumeAfterReset()
{
    BgmManager* bgm = BgmManager::getInstance();
    const Player* player = currentPlayer();
    if (bgm->resetRequest && player != nullptr && player->health > 0)
    {
        bgm->music.play();
        bgm->resetRequest = false;
    }
}
