#include "game/entities/PlayerTop.h"

PlayerTop::PlayerTop(const Player& from) : Player(from) {}

PlayerTop::~PlayerTop() = default;
