#ifndef GAME_LEVEL2FOREST_H
#define GAME_LEVEL2FOREST_H

#include "game/entities/BodyPicturesSource.h"
#include "game/entities/TalkBox.h"
#include "game/states/ScrollView.h"

#include <memory>
#include <vector>

class Pnj;

namespace kinra
{
class ColliderObject;
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The forest path: a peasant's warning, animals and bandits, a barrier that closes behind the hero past x 5700
/// and an exit to the mirror room. The closed barrier is drawn as a stone wall over its collider's part above the
/// ground. Built by the state manager once the section "level2-1" is current. Main thread only.
class Level2Forest : public ScrollView, public BodyPicturesSource
{
public:
    /// The player's x beyond which the barrier closes for the rest of the level.
    static constexpr float BarrierLine = 5700.f;

    /// Loads the barrier's picture, equips and places the current player, then builds the exit, the traps, the
    /// barrier (open) and its picture, the enemies, the peasant and the bonuses.
    Level2Forest();
    /// Releases the barrier, its picture and the exit sensor, then unloads what loadResources loaded; the game
    /// manager's lists go with IngameState.
    ~Level2Forest() override;

    /// Loads the barrier's picture.
    void loadResources() override;
    /// Releases what loadResources loaded.
    void unloadResources() override;

    /// Closes the barrier while the current player is beyond BarrierLine, then GameManager::update.
    void update() override;
    /// The barrier ("ForestBarrier") shown by its picture; the death trap and the thorns (the section's marks show
    /// them).
    void declareBodyPictures(BodyPictures& pairs) const override;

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

protected:
    /// The barrier's picture while it stands.
    void drawLevelPictures() override;

private:
    /// Placed on the barrier's part above the ground.
    std::unique_ptr<ombel::Sprite> m_barrierPicture;
    /// The death trap and the thorns, in the game manager's triggers.
    std::vector<const kinra::Sensor*> m_hazards;
};

#endif
