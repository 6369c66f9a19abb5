#include "game/states/BgmManager.h"

#include "Core/SFMLManager.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/ScreenHost.h"
#include "game/states/StateRegistry.h"

#include <cstddef>
#include <string>

namespace
{

struct Track
{
    const char* name;
    const char* file;
};

constexpr Track Tracks[] = {
    {"bgm_menu", "00 - menu.ogg"},
    {"bgm_lvl1_campagne", "01 - lvl1 campagne.ogg"},
    {"bgm_lvl1_ice_cave", "02 - lvl1 ice cave.ogg"},
    {"bgm_lvl1_darklake", "03 - lvl1 darklake.ogg"},
    {"bgm_lvl1_mine", "04 - lvl1 mine.ogg"},
    {"bgm_lvl1_mine_timer", "05 - lvl1 mine timer stress.ogg"},
    {"bgm_lvl1_labyrinth", "06 - lvl1 labyrinth.ogg"},
    {"bgm_lvl2_campagne", "07 - lvl2 campagne.ogg"},
    {"bgm_lvl2_cave", "08 - lvl2 cave.ogg"},
    {"bgm_lvl2_miniboss", "09 - lvl2 miniboss.ogg"},
    {"bgm_lvl2_ascensor", "10 - lvl2 ascensor.ogg"},
    {"bgm_lvl2_minijeu", "11 - lvl2 minijeu.ogg"},
    {"bgm_lvl3_campagne", "12 - lvl3 campagne.ogg"},
    {"bgm_lvl3_jail", "13 - lvl3 jail.ogg"},
    {"bgm_lvl3_stairway", "14 - lvl3 stairway to boss.ogg"},
    {"bgm_lvl3_boss", "15 - boss fin.ogg"},
};

/// The track of a screen, with its volume as a function of the music volume.
struct Choice
{
    enum class Kind
    {
        NoRow,   ///< the screen has no music here: nothing changes
        NoTrack, ///< a music area out of range: no track wanted
        Track,
    };
    Kind kind = Kind::NoRow;
    const char* track = nullptr;
    /// The volume is the music volume divided by this.
    float divisor = 1.f;
};

Choice track(const char* name, float divisor)
{
    return Choice{Choice::Kind::Track, name, divisor};
}

Choice chooseTrack(int flag, int level1Area, int caveArea)
{
    if (flag == STATE_MENU_CHOICE)
        return track("bgm_menu", 1.f);
    const LevelRow* level = StateRegistry::getInstance()->levelOf(flag);
    if (level == nullptr)
        return Choice{};
    const LevelMusic& music = level->music;
    int area = 1;
    if (music.areas == MusicAreaField::FirstLevel)
        area = level1Area;
    else if (music.areas == MusicAreaField::Cave)
        area = caveArea;
    if (area < 1 || area > music.trackCount())
        return Choice{Choice::Kind::NoTrack};
    return track(music.tracks[static_cast<std::size_t>(area - 1)], music.volumeDivisor);
}

/// The current screen's flag; the logo's while no screen host is installed.
int currentFlag()
{
    const ScreenHost* host = ScreenHost::current();
    return host != nullptr ? host->screenFlag() : STATE_LOGO;
}

} // namespace

BgmManager::BgmManager()
{
    const std::string folder = dataFile("Audio/BGM/");
    for (const Track& entry : Tracks)
        music.addMusic(entry.name, folder + entry.file);
    music.music.setLoop(true);
    const std::string sounds = dataFile("Audio/SE/menu/");
    menuSounds.addSound("se_menu_mouse_on_button", sounds + "se_menu_mouse_on_button.ogg");
    menuSounds.addSound("se_menu_mouse_click", sounds + "se_menu_mouse_click.ogg");
    lastStateFlag = currentFlag();
}

void BgmManager::update()
{
    const float musicVolume = ombel::SFMLManager::getInstance()->getMusicVolume();
    const int flag = currentFlag();

    music.setVolume(musicVolume);

    // A new screen drops the track of the one before, even when a level already stopped it on its way out.
    if (flag != lastStateFlag && flag != STATE_MENU_OPTION)
    {
        if (music.playing)
            music.stop();
        trackWanted = false;
    }

    if (!resetRequest)
    {
        const Choice choice = chooseTrack(flag, level1Area, level2CaveArea);
        if (choice.kind == Choice::Kind::Track)
        {
            trackName = choice.track;
            music.setVolume(musicVolume / choice.divisor);
            trackWanted = true;
        }
        else if (choice.kind == Choice::Kind::NoTrack)
        {
            trackWanted = false;
        }
    }

    // While the player is dead the track would be started here and stopped below in the same frame: it is
    // not started at all.
    const bool dead = currentPlayer()->health <= 0;
    const bool dying = dead || resetRequest;
    if (!music.playing && trackWanted && !dying)
    {
        startTrack();
        lastStateFlag = flag;
    }

    if (dying)
    {
        music.stop();
        // The level is rebuilt at its checkpoint only after a death; a hero still alive stays in his area.
        const int checkpoint = GameManager::getInstance()->checkpoint;
        if (dead && checkpoint == 0)
            level1Area = 1;
        else if (dead && checkpoint >= 2 && checkpoint <= 4)
            level1Area = static_cast<std::int8_t>(checkpoint);
        resetRequest = false;
    }

    if (restartRequest)
    {
        startTrack();
        restartRequest = false;
    }
}

void BgmManager::startTrack()
{
    music.stop();
    // A track that cannot be opened (SFML says why on its error stream) still counts as playing: it is not tried
    // again every frame.
    static_cast<void>(music.open(trackName));
    music.play();
}
