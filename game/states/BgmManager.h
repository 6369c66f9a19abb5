#ifndef GAME_BGMMANAGER_H
#define GAME_BGMMANAGER_H

#include "game/common/MusicPlayer.h"
#include "game/common/SoundPlayer.h"
#include "utils/Singleton.h"

#include <cstdint>
#include <string>

/// The background music: once a frame, before the actions are read and the state is drawn and updated, it picks
/// the track of the current screen (and of the music area in the first and the cave level) with its volume,
/// starts it when nothing plays, stops it while the player is dead and restarts it on request. A change of screen
/// (not into the options menu) stops the track and drops it, even when it was stopped already: the loading screen,
/// a screen of its own with no track, is silent. A death moves the first level's area to its checkpoint's; a reset
/// request (a trap) stops the track for a frame and keeps the area, whose track then starts again from its beginning.
/// Made by the first frame, deleted by StateManager::onQuit. Main thread only.
class BgmManager : public tools::Singleton<BgmManager>
{
public:
    /// Steps 1-6 of a frame: volume, screen change, choice, start, death and reset, restart request.
    void update();

    /// Music area of the first level, 1 to 5 (set by that level).
    std::int8_t level1Area = 1;
    /// Music area of the cave level, 1 to 3 (set by that level).
    std::int8_t level2CaveArea = 1;
    /// The two menu sounds, registered and never selected here.
    SoundPlayer menuSounds;
    /// The state flag for which the current track was started.
    int lastStateFlag = 0;
    /// Set by levels to have the current track reopened and restarted.
    bool restartRequest = false;
    /// Set by levels after a trap hurt the player: stops the track once, as a death does, keeping the area.
    bool resetRequest = false;
    /// The current screen has a track and it should play.
    bool trackWanted = false;
    std::string trackName;
    /// The streamed track, looping.
    MusicPlayer music;

private:
    friend class tools::Singleton<BgmManager>;
    /// Registers the sixteen tracks and the two menu sounds; lastStateFlag = the current state flag.
    BgmManager();
    ~BgmManager() = default;

    /// Stops, opens trackName, then plays at the music volume.
    void startTrack();
};

#endif
