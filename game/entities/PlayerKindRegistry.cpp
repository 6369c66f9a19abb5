#include "game/entities/PlayerKindRegistry.h"

#include "Physics/PhysicObject.h"
#include "game/entities/Player.h"

PlayerKindRegistry::PlayerKindRegistry()
{
    registerPlayerKinds(*this);
}

PlayerKindRegistry::~PlayerKindRegistry()
{
    resetPlayers();
}

void PlayerKindRegistry::set(int mask, Factory factory)
{
    m_factories[mask] = std::move(factory);
}

void PlayerKindRegistry::setFirst(FirstFactory factory)
{
    m_first = std::move(factory);
}

Player* PlayerKindRegistry::current()
{
    if (m_players.empty())
        m_players.push_back(m_first ? m_first() : std::make_unique<Player>());
    return m_players.back().get();
}

void PlayerKindRegistry::switchKind(int mask)
{
    Player* from = current();
    for (kinra::PhysicObject* body : from->bodies)
        body->setActive(false);
    const auto found = m_factories.find(mask);
    if (found == m_factories.end() || !found->second)
        return;
    std::unique_ptr<Player> made = found->second(*from);
    if (made == nullptr)
        return;
    // The retired player goes once its successor is current: it runs outside the physics step, and nothing
    // keeps it but this list.
    m_players.clear();
    m_players.push_back(std::move(made));
}

void PlayerKindRegistry::resetPlayers()
{
    // Newest first: the current player goes before those it replaced.
    while (!m_players.empty())
        m_players.pop_back();
}

Player* currentPlayer()
{
    return PlayerKindRegistry::getInstance()->current();
}

void switchPlayerKind(int mask)
{
    PlayerKindRegistry::getInstance()->switchKind(mask);
}
