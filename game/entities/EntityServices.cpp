/*
 * Answers entities' requests for random numbers, the player's position, damage and volumes by
 * forwarding to whoever holds them.
 */
#include "game/entities/EntityServices.h"

#include "Core/SFMLManager.h"
#include "Physics/PhysicObject.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"

#include <cstdlib>

namespace
{

std::function<int()>& randSource()
{
    static std::function<int()> source;
    return source;
}

} // namespace

int gameRand()
{
    // An empty source counts as unset, so std::rand serves until a script is given and again after
    // it is cleared.
    return randSource() ? randSource()() : std::rand();
}

void setGameRandSource(std::function<int()> source)
{
    randSource() = std::move(source);
}

kinra::Vector2<float> playerPosition()
{
    // Call only while a player is current.
    const Player* player = currentPlayer();
    if (player->bodies.empty())
        return kinra::Vector2<float>(player->x, player->y);
    return player->bodies.front()->getPosition();
}

void hurtPlayer(int amount)
{
    currentPlayer()->takeDamage(amount);
}

float soundVolume()
{
    return ombel::SFMLManager::getInstance()->getSoundVolume();
}

float musicVolume()
{
    return ombel::SFMLManager::getInstance()->getMusicVolume();
}
