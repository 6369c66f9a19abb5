#ifndef GAME_LEVEL1_MUSICAREAS_H
#define GAME_LEVEL1_MUSICAREAS_H

#include <cstdint>

/// The first level's music by place: five areas (1 the countryside, 2 the ice cave, 3 the dark lake, 4 the mine, 5
/// the mine's countdown), each with its track. The area follows the player every frame; a new one goes to the music
/// manager with a restart. Made at the end of the level's build, starting in the music manager's area. Main thread
/// only.
class MusicAreas
{
public:
    /// Starts in the music manager's current first-level area.
    MusicAreas();

    /// The area for the player at (x, y), the mine's state and its time left: the rules of the level's music,
    /// keeping current where no rule holds.
    static std::int8_t areaFor(float x, float y, int mineState, int mineTimeLeftMs, std::int8_t current);
    /// The player's area now; a new one goes to the music manager, which restarts. Nothing without a player.
    void update(int mineState, int mineTimeLeftMs);
    /// A music stopped by a reset request plays again while the player lives (the level's loading).
    static void resumeAfterReset();

    std::int8_t area = 1;
    /// The area last sent to the music manager.
    std::int8_t lastArea = 1;
};

#endif
