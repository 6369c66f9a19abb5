#ifndef GAME_SCREENHOST_H
#define GAME_SCREENHOST_H

class MotherState;
struct PlayerActions;

/// What the game manager, the screens' cursor, the background music and the level requests read of the screen
/// switching: the frame's actions, the current screen and its flag, whether a level is put aside, and the switch
/// request. The state manager is the host (it installs itself for its whole life); callers treat a missing host as
/// no actions, no screen, the logo flag, no level aside and a refused switch. Main thread only.
class ScreenHost
{
public:
    virtual ~ScreenHost() = default;

    /// The frame's player actions; owned by the host, good while it lives.
    virtual const PlayerActions& frameActions() const = 0;
    /// Whether the pause menu has put a level aside.
    virtual bool levelPutAside() const = 0;
    /// The current screen (owned by the host, good until the next switch), or null.
    virtual MotherState* screen() const = 0;
    /// The current screen's flag (STATE_LOADING on the loading screen).
    virtual int screenFlag() const = 0;
    /// Asks for the switch to flag at the end of the frame; true when it became the frame's switch.
    virtual bool changeState(int flag) = 0;

    /// The installed host, or null.
    static ScreenHost* current();
    /// Installs host (not owned; null removes it). The host must stay alive until it is removed or replaced.
    static void install(ScreenHost* host);

protected:
    ScreenHost() = default;
    ScreenHost(const ScreenHost&) = default;
    ScreenHost& operator=(const ScreenHost&) = default;
};

#endif
