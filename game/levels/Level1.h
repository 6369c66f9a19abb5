#ifndef GAME_LEVEL1_H
#define GAME_LEVEL1_H

#include "game/entities/LevelQuestHooks.h"
#include "game/entities/Pnj.h"
#include "game/entities/TalkBox.h"
#include "game/states/ScrollView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Character;
class Dialog;
class Entity;
class Mine;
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
class Level1 : public ScrollView, public LevelQuestHooks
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

    /// Drawbridge: the plank's foot, its half height, the fall's length (ms) and its turn per ms (degrees).
    static constexpr float BridgeFootX = 7740.f;
    static constexpr float BridgeFootY = 1980.f;
    static constexpr float BridgeHalfHeight = 240.f;
    static constexpr int BridgeFallMs = 1800;
    static constexpr float BridgeDegreesPerMs = -0.045f;

    /// Skull: strength at construction, sword contact per point (s), seconds between skeletons, timer at start.
    static constexpr int SkullStrength = 23;
    static constexpr float SkullHitTime = 0.5f;
    static constexpr float SkeletonInterval = 3.1f;
    static constexpr float SkeletonTimerStart = 6.f;

    /// Checkpoint lines (player's x).
    static constexpr float Checkpoint3Line = 15210.f;
    static constexpr float Checkpoint4Line = 16700.f;
    /// The camera zone columns with a rule of their own.
    static constexpr int CheckpointResetColumn = 0;
    static constexpr int CameraSnapColumn = 2560;

    /// Water drops: chance in 100 per frame, and the spawn points.
    static constexpr int DropChance = 15;
    static const float DropPoints[20][2];

    /// Loads the level's assets, places and equips the hero by checkpoint, then builds the characters, the
    /// monologues, the enemies, the triggers and bodies, the set pieces, the pick-ups and the music bookkeeping.
    Level1();
    /// Stops the music, releases the owned bodies and the mine, then the monologues; the lists go with
    /// IngameState. The level's assets stay loaded.
    ~Level1() override;

    /// The level's animations and images into group "General", then the music's resume after a reset.
    void loadResources() override;
    /// Releases what loadResources loaded. Nobody calls it: the assets stay loaded.
    void unloadResources() override;
    /// Camera snap, monologues, music area, checkpoints, drawbridge, water drops, skull and skeletons, the mine,
    /// then GameManager::update.
    void update() override;

    /// The music area (1 to 5) for the player entity at (x, y), the mine's state and time left: the rules of the
    /// level's music, keeping current where no rule holds.
    static std::int8_t musicAreaFor(float x, float y, int mineState, int mineTimeLeftMs, std::int8_t current);
    void updateMusicArea();
    /// Two draws of gameRand() every frame; a drop at one of DropPoints when the first is below DropChance.
    void spawnWaterDrops();
    void updateSkullAndSkeletons();

    // LevelQuestHooks.
    Pnj* blacksmith() override { return blacksmithNpc; }
    Objects_Inventory* flintObject() override { return flint; }
    Objects_Inventory* smallAnimalObject() override { return smallAnimal; }

    /// Contact callbacks; each reaches the level through the current state.
    /// The exit: asks for the maze.
    static int onLevel1ExitContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// A hazard band: 1 damage through the hero's invulnerability, and the music's reset request.
    static int onLevel1HazardContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The ice-block trigger (arrows and sword): starts the drawbridge once.
    static int onIceBlockHit(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The wall's body: a sword sensor breaks a standing wall.
    static int onWallHit(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The skull's sensor (sword): one point of strength per SkullHitTime of contact.
    static int onSkullHit(kinra::PhysicObject* self, kinra::PhysicObject* other);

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

    /// 0 waiting, 1 skeletons coming, 2 over (the skull broken).
    int skeletonWave = 0;
    /// Seconds since the last skeleton.
    float skeletonTimer = SkeletonTimerStart;
    /// Remaining strength of the skull.
    int skullHits = SkullStrength;
    /// Sword contact gathered since the last point lost (s).
    float skullContactTime = 0.f;

    /// Owned; in the level colliders' group.
    kinra::ColliderObject* bridgeCollider = nullptr;
    /// Owned; in the ice-block trigger group.
    kinra::Sensor* iceTrigger = nullptr;
    /// Milliseconds since the drawbridge started falling; -1 until then.
    int bridgeTime = -1;
    /// Listed; its graphic is bridgeSprite.
    Entity* bridge = nullptr;
    ombel::Sprite* bridgeSprite = nullptr;
    /// Listed; its graphic, paused until the trigger is hit, is iceBlockSprite.
    Entity* iceBlock = nullptr;
    ombel::Sprite* iceBlockSprite = nullptr;
    Entity* campFire = nullptr;
    ombel::Sprite* campFireSprite = nullptr;
    /// Owned; in the level colliders' group until the skull breaks.
    kinra::ColliderObject* skullCollider = nullptr;
    /// Owned; in the level colliders' group.
    kinra::ColliderObject* skullRamp = nullptr;
    kinra::ColliderObject* skullStep = nullptr;
    /// Listed in the triggers; user datum this level.
    kinra::Sensor* skullSensor = nullptr;
    /// The skull's current picture, owned by skull.
    ombel::Sprite* skullSprite = nullptr;
    Entity* skull = nullptr;

    std::int8_t lastMusicArea = 1;
    std::int8_t musicArea = 1;

    /// Owned; in no list.
    std::unique_ptr<Dialog> familyDialog;
    std::unique_ptr<Dialog> skullDialog;
    /// Owned; updated by the level.
    Mine* mine = nullptr;

private:
    void placeHero();
    void buildCharacters();
    void buildEnemies();
    void buildTriggers();
    void buildBridge();
    void buildSkull();
    void buildProps();
    void buildWall();
    void updateCheckpoints();
    void updateBridge();
    /// Shows image (or, with animated, the animation) as the skull's picture at the old picture's place.
    void replaceSkullPicture(const std::string& name, bool animated);
};

#endif
