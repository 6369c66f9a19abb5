/*
 * Starts a default-built player with lastPosition at the origin.
 */
#include "game/entities/EntityJail.h"

EntityJail::EntityJail() : lastPosition(0.f, 0.f) {}

EntityJail::~EntityJail() = default;
