/*
 * Gives kinds without a decision step an empty one to inherit.
 */
#include "game/enemies/Enemy.h"

void Enemy::think() {}
