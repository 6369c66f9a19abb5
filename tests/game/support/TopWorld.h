#ifndef TESTS_GAME_TOPWORLD_H
#define TESTS_GAME_TOPWORLD_H

#include "Physics/PhysicObject.h"
#include "Physics/Vector2.h"
#include "game/common/PlayerActions.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "support/EntitySupport.h"

#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport
{

/// A level seen from above for the heroes without gravity: a world of gravity (0, 0), walls the test adds (group 3
/// unless told otherwise), a current screen state of the test's flag and the player kind of a level-group mask.
class TopWorld : public EntityFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes a recording state current with flag (makeCurrentState), then switches the current player to the kind
    /// of mask (switchPlayerKind, as the game does on entering the group). The current player as T; null, with a
    /// test failure, when the kind is another.
    template <typename T>
    T* enter(int flag, int mask)
    {
        makeCurrentState(flag);
        switchPlayerKind(mask);
        T* player = currentPlayerAs<T>();
        EXPECT_NE(player, nullptr) << "no player of the wanted kind for mask " << mask;
        return player;
    }

    /// A wall from its left, top, right and bottom edges, filed in group; owned by the world until the test ends.
    kinra::PhysicObject* addWall(float left, float top, float right, float bottom,
                                 int group = PhysicsGroup::LevelColliders);
    /// Moves the current player's main body to centre, at rest; nothing for a player without a body.
    void placePlayer(const kinra::Vector2<float>& centre);
    /// Runs frames frames of dt each with the same action bytes; events go to the first frame only.
    void run(int frames, const PlayerActions& actions = {}, const std::vector<sf::Event>& events = {},
             float dt = 0.025f);
    /// Where the mouse points now, in world coordinates (what the heroes aim at).
    kinra::Vector2<float> mouseWorld() const;

private:
    /// Holds the walls.
    std::unique_ptr<Entity> m_walls;
};

/// Action bytes from letters, as hold() reads them: L left, R right, U up, D down, J jump, A attack, S shoot.
PlayerActions keys(const std::string& letters);

} // namespace testsupport

#endif
