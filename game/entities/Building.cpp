/*
 * Hands the position to Entity, whose destructor releases bodies and graphic.
 */
#include "game/entities/Building.h"

Building::Building(float x, float y, float z) : Entity(x, y, z) {}

Building::~Building() = default;
