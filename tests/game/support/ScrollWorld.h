#ifndef TESTS_GAME_SCROLLWORLD_H
#define TESTS_GAME_SCROLLWORLD_H

#include "Physics/Vector2.h"
#include "game/common/PlayerActions.h"
#include "game/entities/Entity.h"
#include "support/EntitySupport.h"

#include <memory>
#include <string>
#include <vector>

class PlayerScroll;

namespace testsupport
{

/// Action bytes held from frame first to frame last (both included).
struct InputRow
{
    int first;
    int last;
    PlayerActions actions;
};
using InputScript = std::vector<InputRow>;

/// A row of held keys as letters: L left, R right, U up, D down, J jump, A attack, S shoot, I interact.
InputRow hold(int first, int last, const std::string& keys);
/// The bytes of every row holding frame, merged.
PlayerActions actionsAt(const InputScript& script, int frame);

/// The hero after one frame.
struct TraceRow
{
    int contactState;
    int actionState;
    /// The current animation, or "PlayerStick" while the still image shows.
    std::string animation;
    kinra::Vector2<float> velocity;
    float bodyHeight;
    kinra::Vector2<float> centre;
    int health;
    float stuckTimer;
    float clingTimer;
    bool gravity;
    float resistance;
};

/// A side view level for the hero under gravity (0, 5300), all colliders in group 3:
/// - a floor (top y 1000, x 0 to 2000) with a wall on its left (x 0 to 100, up to y -2000);
/// - a ledge (top y 600, x 1200 to 1500) over that floor: a drop of 400 px;
/// - a shaft: a floor far below (top y 4000, x 2500 to 3000), reached after a fall of about 3,000 px;
/// - a climbing zone: a group-14 sensor (x 3500 to 3700, y 0 to 1000) that switches the hero's gravity off while
///   it touches it, over a floor (top y 1000, x 3300 to 4000).
/// withZone makes a current level section of one camera zone, x 0 to 1280 and y 360 to 1080: the floor spot is in
/// it, the spots in the air beside the wall and over the shaft are not.
class ScrollWorld : public EntityFixture
{
protected:
    enum class Spot
    {
        /// Standing on the floor at x 1000.
        Floor,
        /// In the air at (200, 300), 77.5 px right of the wall.
        BesideWall,
        /// Just past the ledge's right edge (centre x 1515, the feet level with its top): the body tips over its
        /// corner.
        LedgeEdge,
        /// Resting in the air over the shaft at (2750, 700).
        OverShaft,
        /// In the air over the ledge's lower floor at (1700, 500): a drop of about 370 px.
        OverShortDrop,
        /// Standing on the climbing zone's floor at x 3600.
        ClimbingZone
    };

    void SetUp() override;
    void TearDown() override;

    /// Puts the hero at spot at rest; on the ground spots it is landed (contact state 1) by a few frames.
    void place(Spot spot);
    /// Makes a current level section with one camera zone.
    void withZone();
    /// Runs frames frames of dt each, with the script's bytes; frame numbers count from 0 for this call.
    std::vector<TraceRow> run(const InputScript& script, int frames, float dt = 0.025f);
    /// The hero as it is now.
    TraceRow trace() const;

    PlayerScroll* hero = nullptr;

private:
    /// Holds the colliders and the climbing sensor.
    std::unique_ptr<Entity> level;
};

} // namespace testsupport

#endif
