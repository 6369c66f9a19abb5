#ifndef GAME_LEVEL2CAVE_H
#define GAME_LEVEL2CAVE_H

#include "game/enemies/CaveLedgeSource.h"
#include "game/levels/LevelKit.h"
#include "game/states/ScrollView.h"

#include <array>
#include <string>
#include <vector>

class Stalactite;

namespace kinra
{
class ColliderObject;
class DynamicObject;
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

/// The cave between the mirror room and the village: a giant spider guarding a key, a key gate, a lever gate, an
/// elevator ride past the end soldiers, a rolling rock, three falling planks, three climbing zones, two sewer water
/// traps, three wall arrow traps and a stalactite field. Built by the state manager once the section "level2-2" is
/// current; a rebuild (after a death) starts every mechanism again. The ledge the end soldiers read is the elevator
/// platform. Main thread only.
///
/// Bodies changed by contact callbacks (the arena wall made or removed, the elevator walls joining their group) are
/// queued in bodyChanges and carried out at the start of the next update, before the music area is chosen.
class Level2Cave : public ScrollView, public CaveLedgeSource
{
public:
    /// Mechanism progress and the timers, all false or 0 at construction.
    struct Progress
    {
        bool elevatorRiding = false;
        bool elevatorArrived = false;
        bool keyGateOpening = false;
        bool leverPulled = false;
        bool rockReleased = false;
        std::array<bool, 3> plankTouched{};
        /// Music area 3 once set.
        bool plateDone = false;
        bool keyGateRemoved = false;
        bool leverGateRemoved = false;
    };
    struct Timers
    {
        float rock = 0.f;
        std::array<float, 3> planks{};
        /// Still time left before the elevator rises.
        float elevatorDelay = 2.f;
        float water1 = 0.f;
        float water2 = 0.f;
        float jet = 0.f;
        std::array<float, 3> arrows{};
    };

    /// Builds the level in the order the class describes: resources, the player at its start, sprites, exit, death
    /// traps, mechanisms, stalactites, enemies, the spider fight reset with the arena sensor, the player's equipment,
    /// the bonuses and the music areas.
    Level2Cave();
    /// Takes every body of the level out of its group and deletes it (the platform and the arena wall leave the
    /// level colliders' group before the section replaces it), deletes the sprites, empties the game manager's
    /// lists, then releases the resources.
    ~Level2Cave() override;

    /// Loads the level's pictures and animations into group "General" (the lever pictures crosswise).
    void loadResources() override;
    /// Releases what loadResources loaded.
    void unloadResources() override;
    /// The queued body changes, the camera snap in the first screen, the music area, sprites on their bodies, the
    /// six mechanisms unless paused, the rock sprite, the T key (the cave key), then GameManager::update.
    void update() override;
    /// Far layers, mechanism sprites, entities and player, the rock while active, near layers, lever and chain,
    /// the key while it is to be taken, the head-up display and the cursor.
    void draw() override;

    /// The elevator platform.
    const kinra::PhysicObject* ledgeCollider() const override;

    /// Chooses the music area (3 after the plate, 2 while the arena is walled, else 1) and sends it when it changed.
    void updateMusicArea();
    void updateElevator();
    void updateGates();
    void updatePlanks();
    void updateRock();
    void updateArrowTraps();
    void updateWaterTraps();

    /// Builds the arena sensor (turned 50 degrees), whose user data is the arena wall slot.
    void buildArenaSensor();
    /// Adds a climbing zone of height h centred on (x, y): the inner sensor and four edges.
    void addClimbZone(int h, float x, float y);
    /// A kind-3 stalactite whose home is where it is placed, stored at index.
    void addStalactite(std::size_t index, float x, float y);

    // Contact callbacks (own body, other body). They reach the level through currentLevel<Level2Cave>().
    static int onCaveExitContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onArenaSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onCaveKeyContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onElevatorPlateContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onRockTriggerContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onRockTopContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlank1Contact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlank2Contact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlank3Contact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onClimbZoneEnter(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onClimbZoneEdge(kinra::PhysicObject* self, kinra::PhysicObject* other);

    Progress progress;
    Timers timers;

    // Bodies, owned by the level (the trigger list owns the exit and the death traps).
    kinra::DynamicObject* rock = nullptr;
    kinra::Sensor* rockTrigger = nullptr;
    kinra::Sensor* rockKill = nullptr;
    kinra::Sensor* rockTop = nullptr;
    std::array<kinra::ColliderObject*, 3> planks{};
    kinra::ColliderObject* platform = nullptr;
    std::array<kinra::ColliderObject*, 2> elevatorWalls{};
    kinra::Sensor* pressurePlate = nullptr;
    /// Null once removed.
    kinra::ColliderObject* keyGate = nullptr;
    kinra::ColliderObject* leverGate = nullptr;
    kinra::Sensor* keySensor = nullptr;
    std::vector<kinra::Sensor*> climbSensors;
    kinra::Sensor* arenaSensor = nullptr;
    /// The arena wall slot, the arena sensor's user data; null while the arena is open.
    kinra::ColliderObject* arenaWall = nullptr;
    /// A wall taken out of the slot by a contact, deleted once its removal is carried out.
    kinra::ColliderObject* retiredArenaWall = nullptr;
    /// Changes asked by the callbacks, carried out at the start of the next update.
    DeferredBodyChanges bodyChanges;

    // Sprites, owned.
    ombel::Sprite* rockSprite = nullptr;
    std::array<ombel::Sprite*, 3> plankSprites{};
    ombel::Sprite* platformSprite = nullptr;
    ombel::Sprite* chainSprite = nullptr;
    ombel::Sprite* keyGateSprite = nullptr;
    ombel::Sprite* leverGateSprite = nullptr;
    ombel::Sprite* leverSprite = nullptr;
    ombel::Sprite* keySprite = nullptr;

    /// Owned by the game manager's objects: 0 to 40 the field, 41 to 44 the single ones.
    std::array<Stalactite*, 45> stalactites{};

    /// The music area sent last and the one of this frame.
    int musicAreaSent = 1;
    int musicArea = 1;

    /// The resource rows, in load order: images, then animations.
    static std::vector<LevelKit::Resource> resources();

private:
    void plankTouched(std::size_t index);
};

#endif
