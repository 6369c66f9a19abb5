#ifndef GAME_STATEREGISTRY_H
#define GAME_STATEREGISTRY_H

#include "utils/Singleton.h"

#include <functional>
#include <map>
#include <memory>

class MotherState;

/// What each flag of the state table builds. Filled with the game's states when made (GameStates.cpp); tests
/// may replace entries. Main thread only.
class StateRegistry : public tools::Singleton<StateRegistry>
{
public:
    using Factory = std::function<std::unique_ptr<MotherState>()>;

    /// Replaces the factory of flag.
    void set(int flag, Factory factory);
    /// A new state for flag; a flag without factory gives a plain screen state (an in-game one for a level flag),
    /// with a log line.
    std::unique_ptr<MotherState> make(int flag) const;

private:
    friend class tools::Singleton<StateRegistry>;
    StateRegistry();
    ~StateRegistry() = default;

    std::map<int, Factory> m_factories;
};

/// Fills registry with the game's states.
void registerGameStates(StateRegistry& registry);

#endif
