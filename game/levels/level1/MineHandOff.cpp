/*
 * Forwards the level's update and queries to the one Mine it owns, whose full type is needed here.
 */
#include "game/levels/level1/MineHandOff.h"

#include "game/entities/Mine.h"

MineHandOff::MineHandOff() : m_mine(std::make_unique<Mine>()) {}

MineHandOff::~MineHandOff() = default;

void MineHandOff::update()
{
    m_mine->update();
}

int MineHandOff::state() const
{
    return m_mine->state;
}

int MineHandOff::timeLeftMs() const
{
    return m_mine->timeLeftMs;
}
