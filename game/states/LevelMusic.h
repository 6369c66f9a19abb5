#ifndef GAME_LEVELMUSIC_H
#define GAME_LEVELMUSIC_H

#include <array>
#include <cstddef>

/// Which music area chooses a level's track: BgmManager's level1Area or level2CaveArea; none for one track.
enum class MusicAreaKind
{
    None,
    FirstLevel,
    Cave,
};

/// The most music areas a level has.
inline constexpr int MaxMusicAreas = 5;

/// A level's background music, as BgmManager plays it: the track of the current music area, at the music volume
/// divided by volumeDivisor. A music area out of the tracks' range plays none.
struct LevelMusic
{
    /// The tracks by music area from area 1 (BgmManager's track names), null after the last; one without areas.
    std::array<const char*, MaxMusicAreas> tracks;
    float volumeDivisor;
    MusicAreaKind areas;

    /// The tracks before the first empty place.
    constexpr int trackCount() const
    {
        int count = 0;
        while (count < MaxMusicAreas && tracks[static_cast<std::size_t>(count)] != nullptr)
            ++count;
        return count;
    }
};

/// A level's music: its tracks by area from area 1 (one track when areas is None) and its volume divisor.
template <typename... Tracks>
constexpr LevelMusic levelMusic(MusicAreaKind areas, float volumeDivisor, Tracks... byArea)
{
    static_assert(sizeof...(Tracks) >= 1 && sizeof...(Tracks) <= MaxMusicAreas, "one track per music area");
    return LevelMusic{{byArea...}, volumeDivisor, areas};
}

#endif
