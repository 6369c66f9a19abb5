#ifndef GAME_PLAYERKINDREGISTRY_H
#define GAME_PLAYERKINDREGISTRY_H

#include "utils/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Player;

/// The kinds of player by level-group mask, and the current player. Filled with the game's kinds when made
/// (PlayerKinds.cpp); tests may replace entries. Owns the current player; a change of kind that makes a new player
/// deletes the one it replaced (bodies out of the world). Main thread only, outside the physics step.
class PlayerKindRegistry : public tools::Singleton<PlayerKindRegistry>
{
public:
    /// Makes a new player of a kind from the current one (read during the call only).
    using Factory = std::function<std::unique_ptr<Player>(const Player& from)>;
    /// Makes the first player.
    using FirstFactory = std::function<std::unique_ptr<Player>()>;

    void set(int mask, Factory factory);
    void setFirst(FirstFactory factory);

    /// The current player, made on first use.
    Player* current();
    /// Switches the current player's bodies off, then makes the kind of mask from it, makes that current and
    /// deletes the previous one; a mask without a kind (or a factory making none) leaves the same player current.
    void switchKind(int mask);
    /// Deletes the current player; the next current() makes a first player again.
    void resetPlayers();

private:
    friend class tools::Singleton<PlayerKindRegistry>;
    PlayerKindRegistry();
    ~PlayerKindRegistry();

    std::map<int, Factory> m_factories;
    FirstFactory m_first;
    /// The current player, when made (at most one entry).
    std::vector<std::unique_ptr<Player>> m_players;
};

/// Fills registry with the game's player kinds.
void registerPlayerKinds(PlayerKindRegistry& registry);

/// The current player, made on first use; never null.
Player* currentPlayer();
/// Replaces the current player by the kind of mask (GROUP_SIDE_VIEW, GROUP_TOP_VIEW, GROUP_ISOMETRIC or
/// GROUP_PRISON), keeping hit points and arrows.
void switchPlayerKind(int mask);

#endif
