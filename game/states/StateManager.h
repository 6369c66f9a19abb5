#ifndef GAME_STATEMANAGER_H
#define GAME_STATEMANAGER_H

#include "Core/Game.h"
#include "game/common/PlayerActions.h"
#include "game/common/ProgramState.h"
#include "game/states/ScreenHost.h"
#include "game/ui/GuiHost.h"
#include "utils/Singleton.h"

class MotherState;
class StateObserver;

/// The game's application: owns the one current screen state (and the level put aside by the pause menu), fills
/// the frame's player actions, loads the images every level shares and carries out the screen switch requested
/// during a frame at the end of that frame. The boxes' and buttons' host and the screens' host from its making to
/// its deletion. Main thread only.
class StateManager : public ombel::Game, public tools::Singleton<StateManager>, public GuiHost, public ScreenHost
{
public:
    /// Deletes a state still current or put aside; stops being the GuiHost and the ScreenHost.
    ~StateManager() override;

    /// The game camera's view centre (the camera is made with the game's view when missing).
    kinra::Vector2<float> viewCentre() const override;
    /// The game manager's frame time (0 while paused).
    float gameFrameTime() const override;
    /// playerActions.interact is set.
    bool interactAction() const override;

    /// playerActions.
    const PlayerActions& frameActions() const override { return playerActions; }
    /// savedState is not null.
    bool levelPutAside() const override { return savedState != nullptr; }
    /// currentState.
    MotherState* screen() const override { return currentState; }
    /// STATE_LOADING while the loading screen is current (it keeps currentStateFlag of the screen before it), else
    /// currentStateFlag.
    int screenFlag() const override { return m_loadingShown ? STATE_LOADING : currentStateFlag; }

    /// Loads the shared resources, makes the physics groups and the game camera, reads the level list, sets the
    /// start-up gravity and builds the logo state.
    bool onInit() override;
    /// Frame time, background music, actions, draw then update of the current state, F12, numpad jumps, then the pending switch.
    /// False once no state is current.
    bool onUpdate() override;
    /// While the engine managers still live, stops and deletes, in this order: the background music and its
    /// menu sounds (BgmManager), the current state, the state put aside, what is left in the game manager's lists,
    /// the sound cache, the current player and the players' shared sounds, the head-up display, the game camera
    /// and the level registry; then releases the shared images.
    bool onQuit() override;

    void loadSharedResources();
    void releaseSharedResources();
    /// Makes the physics groups every level uses and registers which pairs of groups meet, and whether they
    /// collide; a pair is listed only on its first group, and only when that group exists.
    void setupCollisionGroups();

    /// Records flag as the frame's switch when it is one flag of the state table and no switch is pending yet;
    /// true when recorded. Other values, and a resume with no level put aside, are refused with a log line.
    bool changeState(int flag) override;
    /// The recorded switch, 0 when none.
    int getPendingSwitch() const { return m_pendingSwitch; }
    /// Drops the recorded switch.
    void clearPendingSwitch() { m_pendingSwitch = 0; }
    /// Carries out the recorded switch, if any; entering the opening video also starts a new game (startNewGame).
    /// Entering the ending or the opening video unloads the current level section: a game ends there.
    void applyPendingSwitch();

    /// Refills playerActions from keyboard 0, mouse 0 and joystick 0.
    void mapInput();

    /// Installs observer (not owned; null removes it). It must stay alive until removed or the manager goes.
    void setObserver(StateObserver* observer) { m_observer = observer; }

    /// Owned by this manager (deleted by the switch that replaces it, at quit or with the manager); the state drawn
    /// and updated each frame (null after a quit).
    MotherState* currentState = nullptr;
    int currentStateFlag = STATE_LOGO;
    int savedStateFlag = 0;
    /// Owned by this manager until the resume hands it back to currentState; the level put aside by the pause menu,
    /// or null.
    MotherState* savedState = nullptr;
    PlayerActions playerActions;
    /// Cinematic language: 0 none, 1 English, 2 French.
    int language = 0;

protected:
    /// Installs itself as the GuiHost and the ScreenHost.
    StateManager();

private:
    friend class tools::Singleton<StateManager>;

    void applySwitch(int flag);
    /// Gravity and player kind for entering flag from the current state.
    void applyGroupRules(int flag);
    /// Entering the opening video (the main menu's "new") starts a new game: checkpoint 0, a first player again,
    /// the start-up gravity, both music areas 1, the levels' program-wide flags as at start-up (the village
    /// unalerted, the cave's spider fight not begun, no prison guard destroyed, the camera following) and no boss.
    void startNewGame();
    /// Makes the state of flag as the new current state; the current state must be empty (deleted or put aside).
    void buildCurrentState(int flag);
    /// Deletes the current state and leaves none.
    void deleteCurrentState();

    int m_pendingSwitch = 0;
    /// The last switch carried out built the loading screen.
    bool m_loadingShown = false;
    StateObserver* m_observer = nullptr;
};

#endif
