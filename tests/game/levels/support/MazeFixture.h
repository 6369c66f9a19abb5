#ifndef TESTS_GAME_LEVELS_MAZEFIXTURE_H
#define TESTS_GAME_LEVELS_MAZEFIXTURE_H

#include "support/LevelFixture.h"

#include <string>
#include <vector>

class Labyrinth;
class PlayerTop;

namespace testsupport
{

/// The maze on its 2 x 2 screens without ground and without gravity, with the pictures it and its cast show faked by
/// size.
class MazeFixture : public LevelFixture
{
protected:
    void SetUp() override;

    /// Lives until the next build or the end of the test.
    Labyrinth* buildMaze();

    /// The top-view hero, null before the maze is built.
    PlayerTop* hero() const;

    /// Puts the hero's body at rest at centre.
    void holdHeroAt(float x, float y);

    /// Draws recorded under kind since the last call.
    std::vector<DrawRecord> takeDraws(const std::string& kind);

    /// The plays source reported since the last call.
    int plays(const void* source);
};

} // namespace testsupport

#endif
