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
    /// Forgets what the world did to the player before a level placed it (placePlayer): its main body's velocity
    /// here; the kinds add the contact state their sensors keep.
    virtual void settle();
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

/// A level's placing of the player at its start (placeEntity), which then starts settled (Player::settle): nothing of
/// the screens or levels before, such as the last game's ground met at the opening video, carries into the level.
/// player must not be null.
void placePlayer(Player* player, float x, float y, float z);

#endif
