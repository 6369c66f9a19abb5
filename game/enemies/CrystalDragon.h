#ifndef GAME_CRYSTALDRAGON_H
#define GAME_CRYSTALDRAGON_H

#include "game/enemies/PatrolWalker.h"

#include <string>
#include <vector>

/// A patrolling walker of the first level that vanishes at the first hit. Its size and scale are the constants at
/// the top of CrystalDragon.cpp. Its animation is loaded by the level; the unflipped art faces left. Main thread only.
class CrystalDragon : public PatrolWalker
{
public:
    /// Where the physics object is made until the level places it (placeEntity).
    CrystalDragon();
    ~CrystalDragon() override;

    /// The sprite placed, then the patrol step.
    void update() override;

    /// The pictures its table can show, by name.
    static std::vector<std::string> pictureNames();
};

#endif
