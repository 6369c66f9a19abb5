/*
 * Sets up the stairway and then watches for its end. The constructor loads the flame, equips
 * whichever player is current, and hands every torch, bonus and bandit over to the game manager's
 * lists, so the level keeps no pointer to them. From then on each frame is one exit test followed
 * by GameManager::update. The flame has to be loaded before the torches that show it are made.
 */
#include "game/levels/Level3Stairs.h"

#include "Core/DataManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Bandit.h"
#include "game/entities/Bonus.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Torch.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Color.hpp>

namespace
{

using LevelKit::Place;
const Place PlayerStart = {300.f, 200.f, 100.f};
const int StartHealth = 4;
const int StartArrows = 20;

// Torches, in order; the first one has its own tint.
const Place Torches[] = {{49.f, 237.f, 100.f},   {176.f, 233.f, 100.f},  {303.f, 240.f, 100.f},
                         {789.f, 151.f, 100.f},  {915.f, 148.f, 100.f},  {1042.f, 154.f, 100.f},
                         {1521.f, 85.f, 100.f},  {1647.f, 81.f, 100.f},  {1775.f, 89.f, 100.f},
                         {2250.f, -5.f, 100.f},  {2376.f, -8.f, 100.f},  {2504.f, -2.f, 100.f}};
const sf::Color FirstTorchTint(255, 50, 255, 200);
const sf::Color TorchTint(245, 121, 255, 200);

// Health bonuses.
const Place Bonuses[] = {{680.f, 500.f, 99.f}, {2100.f, 170.f, 99.f}};

// Bandits, in order: the top-left corner of each one's picture (160 x 200), its body made 80 right of it and 100
// below it.
const Place Bandits[] = {{800.f, 280.f, 0.f},  {850.f, 280.f, 0.f},  {900.f, 280.f, 0.f},  {950.f, 280.f, 0.f},
                         {1000.f, 280.f, 0.f}, {700.f, 280.f, 0.f},  {1300.f, 280.f, 0.f}, {1400.f, 280.f, 0.f},
                         {1600.f, 280.f, 0.f}, {2100.f, 80.f, 0.f},  {2150.f, 80.f, 0.f},  {2200.f, 80.f, 0.f}};

const LevelKit::Resource Resources[] = {LevelKit::animation("Asset/Item/Animation_Flamme/Flamme.anm")};

} // namespace

Level3Stairs::Level3Stairs()
{
    loadResources();

    if (Player* player = currentPlayer())
    {
        placePlayer(player, PlayerStart.x, PlayerStart.y, PlayerStart.z);
        player->health = StartHealth;
        player->arrows = StartArrows;
        player->hasBow = true;
    }
    // The sword, the double jump and the corner contacts are set through PlayerScroll, so this
    // part is skipped when there is no scroll player. Both contacts start false whatever the level
    // before left in them.
    if (PlayerScroll* hero = currentScrollPlayer())
    {
        hero->hasDoubleJump = true;
        hero->hasSword = true;
        hero->leftCornerContact = false;
        hero->rightCornerContact = false;
    }

    bool first = true;
    for (const Place& place : Torches)
    {
        auto torch = std::make_unique<Torch>();
        torch->setPosition(place.x, place.y, place.z);
        // The qualified name calls SFML's own setColor. Alpha 200 out of 255 leaves the flame
        // slightly see-through.
        if (torch->graphic != nullptr)
            torch->graphic->sf::Sprite::setColor(first ? FirstTorchTint : TorchTint);
        // Cleared even when the torch has no graphic, so the first tint cannot pass to the second
        // torch.
        first = false;
        addObject(std::move(torch));
    }
    for (const Place& place : Bonuses)
        addObject(std::make_unique<Bonus>(place.x, place.y, place.z, Bonus::HealthKind));
    for (const Place& place : Bandits)
    {
        auto bandit = std::make_unique<Bandit>();
        // Must come before the move below, which leaves bandit null.
        placeEntity(bandit.get(), place.x, place.y, place.z);
        addCharacter(std::move(bandit));
    }
}

void Level3Stairs::loadResources()
{
    LevelKit::load(Resources);
}

void Level3Stairs::unloadResources()
{
    LevelKit::unload(Resources);
}

void Level3Stairs::update()
{
    // The constant passed on names the level being left, not the one wanted. At x 2499 nothing
    // happens; from 2500 on the request is repeated each frame, and the game manager is still
    // updated after it.
    if (const Player* player = currentPlayer(); player != nullptr && player->x >= ExitLine)
        goToLevelAfter(STATE_LEVEL3_STAIRS);
    GameManager::getInstance()->update();
}
