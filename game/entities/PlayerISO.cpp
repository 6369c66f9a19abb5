#include "game/entities/PlayerISO.h"

PlayerISO::PlayerISO(const Player& from) : Player(from) {}

PlayerISO::~PlayerISO() = default;
