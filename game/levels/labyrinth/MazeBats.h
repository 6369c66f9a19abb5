#ifndef GAME_LABYRINTH_MAZEBATS_H
#define GAME_LABYRINTH_MAZEBATS_H

#include "Physics/Vector2.h"

#include <memory>
#include <vector>

class SoundPlayer;

namespace ombel
{
class Sprite;
}

/// The six bats crossing the maze, each from a start point to an end point drawn at random, one unit a frame, at
/// full or half size; a bat near the hero plays the bat sound. Pictures only, no bodies. Made early in the maze's
/// build, its sound last (its load has that place among the level's), updated by the maze once a frame while the
/// hero lives. Main thread only.
class MazeBats
{
public:
    /// One bat's flight.
    struct Flight
    {
        /// Owned; the image "Bat", centred.
        std::unique_ptr<ombel::Sprite> sprite;
        /// Unit length while flying.
        kinra::Vector2<float> direction;
        kinra::Vector2<float> start;
        kinra::Vector2<float> end;
        bool flying = false;
    };

    /// The start and end points of the flights, entries 0 to 5.
    static const kinra::Vector2<float> Starts[6];
    static const kinra::Vector2<float> Ends[6];

    /// The bats' pictures, none flying.
    MazeBats();
    ~MazeBats();
    MazeBats(const MazeBats&) = delete;
    MazeBats& operator=(const MazeBats&) = delete;

    /// Makes the sound player with the bat sound selected.
    void loadSound();
    /// Starts (three gameRand() draws: start, end, size), steers, moves, draws and ends the flights; plays the
    /// sound for each bat near the hero once the sound is loaded.
    void update();

    std::vector<Flight> flights;
    /// Owned; null until loadSound.
    std::unique_ptr<SoundPlayer> sound;
};

#endif
