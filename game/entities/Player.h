#ifndef GAME_PLAYER_H
#define GAME_PLAYER_H

#include "game/entities/Character.h"

#include <list>
#include <optional>

/// The hero's shared part: hit points and arrows (which survive a change of kind), carried items and the bow.
class Player : public Character
{
public:
    /// At the origin, type EntityType::Player, 3 hit points, 10 arrows, no item, no bow.
    Player();
    /// A new player with other's hit points and arrows; items and bow are not carried over.
    Player(const Player& other);
    ~Player() override;

    Player& operator=(const Player&) = delete;

    /// Restores the player for a restart of the level; nothing here.
    virtual void reset();
    /// Loses amount hit points as the kind does (the side-view hero through its invulnerability); nothing here.
    virtual void takeDamage(int amount);
    /// A plain arrow of this player (not from the maze stock) struck an enemy; nothing here.
    virtual void plainArrowStruck();
    /// How this player's arrows strike enemies in the village: 1 kills, 0 only strikes, above 1 passes; none for
    /// the kinds that are not armed there.
    virtual std::optional<int> arrowArming() const;

    bool hasItem(int id) const;
    void addItem(int id);

    int arrows = 10;
    /// Item ids in pick-up order (1 flint, 2 small animal); duplicates kept.
    std::list<int> items;
    bool hasBow = false;
};

#endif
