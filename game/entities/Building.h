#ifndef GAME_BUILDING_H
#define GAME_BUILDING_H

#include "game/entities/Entity.h"

/// A plain entity standing for a built structure of a level; the base of the set pieces that run a sequence of
/// their own (the mine). Adds nothing to Entity. Main thread only.
class Building : public Entity
{
public:
    Building(float x = 0.f, float y = 0.f, float z = 0.f);
    ~Building() override;
};

#endif
