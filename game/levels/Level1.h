#ifndef GAME_LEVEL1_H
#define GAME_LEVEL1_H

#include "game/entities/BodyPicturesSource.h"
#include "game/entities/LevelQuestHooks.h"
#include "game/entities/Pnj.h"
#include "game/entities/TalkBox.h"
#include "game/states/ScrollView.h"

#include <memory>
#include <vector>

class Character;
class Entity;
class DragonSkull;
class Drawbridge;
class MineHandOff;
class Monologues;
class MusicAreas;
class Objects_Inventory;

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

/// The first level: from the burnt village through the ice cave, past the drawbridge and the dragon skull, over the
/// river on the trunks and through the collapsing mine to the bat cave and the exit to the maze. Built by the state
/// manager once the section "level1" is current. The constructor's order is the update and draw order of the game
/// manager's lists. Fields marked "listed" point into the game manager's lists, which own them; "owned" ones the
/// level releases. Main thread only.
class Level1 : public ScrollView, public LevelQuestHooks, public BodyPicturesSource
{
public:
    /// Start place (the player's position, depth 100) and abilities by checkpoint; another checkpoint value starts
    /// at Fallback and resets the checkpoint to 0.
    struct Start
    {
        float x;
        float y;
        bool abilities;
    };
    static const Start Starts[5];
    static const Start Fallback;

    /// Checkpoint lines (player's x).
    static constexpr float Checkpoint3Line = 15210.f;
    static constexpr float Checkpoint4Line = 16700.f;
    /// The camera zone columns with a rule of their own.
    static constexpr int CheckpointResetColumn = 0;
    static constexpr int CameraSnapColumn = 2560;

    /// Loads the level's assets, places and equips the hero by checkpoint, then builds the characters, the
    /// monologues, the enemies, the triggers and bodies, the set pieces, the pick-ups and the music bookkeeping.
    Level1();
    /// Stops the music, then the drawbridge, the skull and the mine release their bodies; the lists go with
    /// IngameState. The level's assets stay loaded.
    ~Level1() override;

    /// The level's animations and images into group "General", then the music's resume after a reset.
    void loadResources() override;
    /// Releases what loadResources loaded. Nobody calls it: the assets stay loaded.
    void unloadResources() override;
    /// Camera snap, monologues, music areas, checkpoints, drawbridge, water drops, skull and skeletons, the mine,
    /// then GameManager::update.
    void update() override;

    // LevelQuestHooks.
    Pnj* blacksmith() override { return blacksmithNpc; }
    Objects_Inventory* flintObject() override { return flint; }
    Objects_Inventory* smallAnimalObject() override { return smallAnimal; }

    /// The skull's, the drawbridge's and the mine's pairs, and the hazard bands (the section's marks show them).
    void declareBodyPictures(BodyPictures& pairs) const override;

    /// Contact callbacks; the wall's reaches the level through the current state.
    /// The exit: asks for the maze.
    static int onLevel1ExitContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// A hazard band: 1 damage through the hero's invulnerability, and the music's reset request.
    static int onLevel1HazardContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The wall's body: a sword sensor breaks a standing wall.
    static int onWallHit(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Its dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();

    // Listed.
    Objects_Inventory* flint = nullptr;
    Objects_Inventory* smallAnimal = nullptr;
    Objects_Inventory* agilityRune = nullptr;
    Pnj* blacksmithNpc = nullptr;
    Pnj* oldLady = nullptr;
    Pnj* veterans = nullptr;
    Character* wall = nullptr;
    /// Listed; its graphic is campFireSprite.
    Entity* campFire = nullptr;
    ombel::Sprite* campFireSprite = nullptr;

    /// Owned; made at their places in the build, gone in the destructor.
    std::unique_ptr<Monologues> monologues;
    std::unique_ptr<Drawbridge> bridge;
    std::unique_ptr<DragonSkull> skull;
    std::unique_ptr<MineHandOff> mine;
    std::unique_ptr<MusicAreas> music;

private:
    /// The hazard bands, in the game manager's triggers.
    std::vector<const kinra::Sensor*> m_hazards;

    void placeHero();
    void buildCharacters();
    void buildEnemies();
    void buildTriggers();
    void buildProps();
    void buildWall();
    void updateCheckpoints();
};

#endif
