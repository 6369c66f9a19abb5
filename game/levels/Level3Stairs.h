#ifndef GAME_LEVEL3STAIRS_H
#define GAME_LEVEL3STAIRS_H

#include "game/states/ScrollView.h"

/// The torch-lit stairway between the prison and the boss arena: the hero fully equipped past twelve bandits, out
/// once he reaches x 2500. Built by the state manager once the section "level3Stairs" is current; everything it
/// places belongs to the game manager. Main thread only.
class Level3Stairs : public ScrollView
{
public:
    /// The player's x from which the level asks for the level after it (the boss arena).
    static constexpr float ExitLine = 2500.f;

    /// Loads the flame, then places and equips the current player, the torches, the bonuses and the bandits.
    Level3Stairs();

    /// Loads the torches' flame animation into group "General".
    void loadResources() override;
    /// Releases the flame animation. Nobody calls it on the level's way out: the flame stays loaded.
    void unloadResources() override;
    /// Asks for the level after it while the current player's x is at least ExitLine, then GameManager::update.
    void update() override;
};

#endif
