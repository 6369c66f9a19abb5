#ifndef GAME_STATEREGISTRY_H
#define GAME_STATEREGISTRY_H

#include "game/states/LevelRow.h"
#include "utils/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class MotherState;

/// What each flag of the state table builds, and the level rows. Filled with the game's states and levels when made
/// (registerGameStates); tests may replace entries. Main thread only, save that the loading thread reads the level
/// rows (sectionNameFor), which nothing changes while a loading screen lives.
class StateRegistry : public tools::Singleton<StateRegistry>
{
public:
    using Factory = std::function<std::unique_ptr<MotherState>()>;

    /// Replaces the factory of flag.
    void set(int flag, Factory factory);
    /// Keeps levels as the level rows, in order, and sets each row's factory for its flag.
    void setLevels(std::vector<LevelRow> levels);
    /// The row of a level flag; null for any other value. Valid until the next setLevels.
    const LevelRow* levelOf(int flag) const;
    /// The row whose numpad key is key (1-9); null when no row has it. Valid until the next setLevels.
    const LevelRow* levelOfNumpadKey(int key) const;
    /// The row after flag's in play order: the level flag's exit leads there. Null after the last row and for a flag
    /// without row. Valid until the next setLevels.
    const LevelRow* levelAfter(int flag) const;
    const std::vector<LevelRow>& levels() const { return m_levels; }
    /// A new state for flag; a flag without factory gives a plain screen state (an in-game one for a level flag),
    /// with a log line.
    std::unique_ptr<MotherState> make(int flag) const;

private:
    friend class tools::Singleton<StateRegistry>;
    StateRegistry();
    ~StateRegistry() = default;

    std::map<int, Factory> m_factories;
    std::vector<LevelRow> m_levels;
};

/// Fills registry with the game's states and hands it the level rows (game/levels/GameStates.cpp).
void registerGameStates(StateRegistry& registry);

#endif
