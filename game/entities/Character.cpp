#include "game/entities/Character.h"

Character::Character(float x, float y, float z) : Entity(x, y, z) {}

Character::~Character() = default;
