#ifndef GAME_LEVEL2FOREST_H
#define GAME_LEVEL2FOREST_H

#include "game/entities/TalkBox.h"
#include "game/states/ScrollView.h"

#include <vector>

class Pnj;

namespace kinra
{
class ColliderObject;
class PhysicObject;
class Sensor;
} // namespace kinra

/// The forest path: a peasant's warning, animals and bandits, a barrier that closes behind the hero past x 5700
/// and an exit to the mirror room. Built by the state manager once the section "level2-1" is current. Main thread
/// only.
class Level2Forest : public ScrollView
{
public:
    /// The player's x beyond which the barrier closes for the rest of the level.
    static constexpr float BarrierLine = 5700.f;

    /// Equips and places the current player, then builds the exit, the traps, the barrier (open), the enemies, the
    /// peasant and the bonuses.
    Level2Forest();
    /// Releases the barrier and the exit sensor; the game manager's lists go with IngameState.
    ~Level2Forest() override;

    /// Closes the barrier while the current player is beyond BarrierLine, then GameManager::update.
    void update() override;

    /// Contact callback of the exit: asks for the mirror room.
    static int onForestExitContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// Its dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();

    /// Owned by the game manager's characters.
    Pnj* peasant = nullptr;
    /// Owned; inactive (passable) until the player passes BarrierLine.
    kinra::ColliderObject* barrier = nullptr;
    /// Owned.
    kinra::Sensor* exitSensor = nullptr;
};

#endif
