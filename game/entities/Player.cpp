/*
 * Holds the state shared by the kinds of player, with neutral defaults for the virtual methods
 * they can override.
 */
#include "game/entities/Player.h"

#include "Physics/PhysicObject.h"
#include "game/entities/EntityConstants.h"

#include <algorithm>

Player::Player() : Character(0.f, 0.f, 0.f)
{
    type = EntityType::Player;
    health = 3;
}

// Starts from Player() rather than copying the base, so other's bodies are not shared.
Player::Player(const Player& other) : Player()
{
    health = other.health;
    arrows = other.arrows;
}

Player::~Player() = default;

void Player::reset() {}

void Player::settle()
{
    if (!bodies.empty() && bodies.front() != nullptr)
        bodies.front()->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
}

void Player::takeDamage(int) {}

void Player::plainArrowStruck() {}

std::optional<int> Player::arrowArming() const
{
    return std::nullopt;
}

bool Player::hasItem(int id) const
{
    return std::find(items.begin(), items.end(), id) != items.end();
}

void Player::addItem(int id)
{
    items.push_back(id);
}

void placePlayer(Player* player, float x, float y, float z)
{
    placeEntity(player, x, y, z);
    // Runs after the move, so the player starts at rest in its new place.
    player->settle();
}
