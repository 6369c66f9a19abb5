#ifndef GAME_STATEOBSERVER_H
#define GAME_STATEOBSERVER_H

/// Watches the state manager from outside the game (a driver that steps it frame by frame); the game installs
/// none. Called on the main thread; it must not request switches or delete states.
class StateObserver
{
public:
    virtual ~StateObserver() = default;

    /// Last thing of StateManager::onInit, once the first state is built.
    virtual void initialised() {}
    /// After the switch with flag was carried out (the new state, if any, is current).
    virtual void switched(int /*flag*/) {}
    /// Around the current state's draw and around its update inside StateManager::onUpdate, in that order; not
    /// called without a current state.
    virtual void drawStarting() {}
    virtual void drawFinished() {}
    virtual void updateStarting() {}
    virtual void updateFinished() {}
    /// Last thing of every StateManager::onUpdate; running is what it returns.
    virtual void updated(bool /*running*/) {}
};

#endif
