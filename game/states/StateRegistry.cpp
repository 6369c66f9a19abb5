#include "game/states/StateRegistry.h"

#include "game/common/ProgramState.h"
#include "game/states/IngameState.h"
#include "game/states/MotherState.h"
#include "utils/Logger.h"

StateRegistry::StateRegistry()
{
    registerGameStates(*this);
}

void StateRegistry::set(int flag, Factory factory)
{
    m_factories[flag] = std::move(factory);
}

std::unique_ptr<MotherState> StateRegistry::make(int flag) const
{
    const auto found = m_factories.find(flag);
    if (found != m_factories.end() && found->second)
        return found->second();
    tools::Logger::print(stdout, "No screen state for flag 0x%x: plain screen\n", static_cast<unsigned>(flag));
    if (isLevelFlag(flag))
        return std::make_unique<IngameState>();
    return std::make_unique<MotherState>();
}
