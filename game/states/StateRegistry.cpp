/*
 * Resolves a screen flag to a new state object and answers lookups over the level rows, which stay
 * in play order. Both set and setLevels write to one factory map, so the last call for a flag
 * decides what make builds. Calling setLevels again replaces the rows but leaves the factories of
 * flags no longer listed.
 */
#include "game/states/StateRegistry.h"

#include "game/common/ProgramState.h"
#include "game/states/IngameState.h"
#include "game/states/MotherState.h"
#include "utils/Logger.h"

#include <utility>

StateRegistry::StateRegistry()
{
    registerGameStates(*this);
}

void StateRegistry::set(int flag, Factory factory)
{
    m_factories[flag] = std::move(factory);
}

void StateRegistry::setLevels(std::vector<LevelRow> levels)
{
    m_levels = std::move(levels);
    for (const LevelRow& level : m_levels)
        set(level.flag, level.make);
}

const LevelRow* StateRegistry::levelOf(int flag) const
{
    for (const LevelRow& level : m_levels)
    {
        if (level.flag == flag)
            return &level;
    }
    return nullptr;
}

const LevelRow* StateRegistry::levelOfNumpadKey(int key) const
{
    if (key == 0)
        return nullptr;
    for (const LevelRow& level : m_levels)
    {
        if (level.numpadKey == key)
            return &level;
    }
    return nullptr;
}

const LevelRow* StateRegistry::levelAfter(int flag) const
{
    const LevelRow* row = levelOf(flag);
    // Rows are contiguous, so the next one is a pointer step: with three rows, index 2 plus one
    // equals the end and gives null.
    if (row == nullptr || row + 1 == m_levels.data() + m_levels.size())
        return nullptr;
    return row + 1;
}

std::unique_ptr<MotherState> StateRegistry::make(int flag) const
{
    const auto found = m_factories.find(flag);
    // An empty factory counts as missing, since calling an empty std::function throws.
    if (found != m_factories.end() && found->second)
        return found->second();
    tools::Logger::print(stdout, "No screen state for flag 0x%x: plain screen\n", static_cast<unsigned>(flag));
    if (isLevelFlag(flag))
        return std::make_unique<IngameState>();
    return std::make_unique<MotherState>();
}
