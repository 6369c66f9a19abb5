#ifndef GAME_LEVEL2CAVE_H
#define GAME_LEVEL2CAVE_H

#include "game/enemies/CaveLedgeSource.h"
#include "game/entities/BodyPicturesSource.h"
#include "game/levels/LevelKit.h"
#include "game/states/ScrollView.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class ArrowTraps;
class CaveElevator;
class CavePlanks;
class ClimbZones;
class GatesAndKey;
class LeverAndPlate;
class RollingRock;
class SpiderArena;
class Stalactite;
class WaterTraps;

/// The cave between the mirror room and the village: a giant spider guarding a key in its arena, a key gate, a
/// lever gate, an elevator ride past the end soldiers, a rolling rock, three falling planks, three climbing zones,
/// two sewer water traps, three wall arrow traps and a stalactite field. Built by the state manager once the
/// section "level2-2" is current; a rebuild (after a death) starts every mechanism again. The ledge the end
/// soldiers read is the elevator platform. Main thread only.
///
/// Bodies changed by contact callbacks (the arena wall made or removed, the elevator walls joining their group) are
/// queued and carried out at the start of the next update, before the music area is chosen.
class Level2Cave : public ScrollView, public CaveLedgeSource, public BodyPicturesSource
{
public:
    /// Builds the level in this order: resources, the player at its start, exit and death traps, the elevator, the
    /// lever and plate, the gates and key, the climbing zones, the rock, the planks, the stalactites, the enemies,
    /// the spider fight reset with its arena, the player's equipment, the bonuses and the music.
    Level2Cave();
    /// Drops the queued body changes, then the mechanisms with their bodies (the platform and the arena wall leave
    /// the level colliders' group before the section replaces it) and pictures, empties the game manager's lists,
    /// then releases the resources.
    ~Level2Cave() override;

    /// Loads the level's pictures and animations into group "General" (the lever pictures crosswise).
    void loadResources() override;
    /// Releases what loadResources loaded.
    void unloadResources() override;
    /// The queued body changes, the camera snap in the first screen, the music area, pictures on their bodies, the
    /// mechanisms unless paused (elevator, gates with the lever, planks, rock, arrow traps, water traps), the rock's
    /// picture, the key cheat, then GameManager::update.
    void update() override;
    /// The backdrop, the elevator's walls and the gates, the ground, the platform, the arena wall and the planks,
    /// entities and player, the rock while active, near layers, lever and chain, the key while it is to be taken, the
    /// head-up display and the cursor.
    void draw() override;

    /// The elevator platform.
    const kinra::PhysicObject* ledgeCollider() const override;
    /// The mechanisms' pairs (elevator, gates, rock, planks, arena wall) and the death bands (the section's marks
    /// show them).
    void declareBodyPictures(BodyPictures& pairs) const override;

    // The mechanisms, owned; each lives as long as the level.
    CaveElevator& elevator() { return *m_elevator; }
    LeverAndPlate& leverAndPlate() { return *m_leverAndPlate; }
    GatesAndKey& gatesAndKey() { return *m_gatesAndKey; }
    ClimbZones& climbZones() { return *m_climbZones; }
    RollingRock& rock() { return *m_rock; }
    CavePlanks& planks() { return *m_planks; }
    SpiderArena& arena() { return *m_arena; }
    ArrowTraps& arrowTraps() { return *m_arrowTraps; }
    WaterTraps& waterTraps() { return *m_waterTraps; }
    const CaveElevator& elevator() const { return *m_elevator; }
    const GatesAndKey& gatesAndKey() const { return *m_gatesAndKey; }
    const RollingRock& rock() const { return *m_rock; }
    const CavePlanks& planks() const { return *m_planks; }
    const SpiderArena& arena() const { return *m_arena; }

    /// Changes asked by the callbacks, carried out at the start of the next update.
    const DeferredBodyChanges& bodyChanges() const { return m_bodyChanges; }
    /// Owned by the game manager's objects: 0 to 40 the field, 41 to 44 the single ones.
    const Stalactite* stalactite(std::size_t index) const { return m_stalactites.at(index); }
    /// The music area sent last: 1 the cave, 2 the walled arena, 3 the elevator.
    int musicAreaSent() const { return m_musicAreaSent; }

    /// The resource rows, in load order: images, then animations.
    static std::vector<LevelKit::Resource> resources();

private:
    void addTriggers();
    void addStalactites();
    void addEnemies();
    void equipHero();
    void addBonuses();
    /// Area 1 again and the track restarted; from its start when the player has no health left.
    void restartMusic();
    /// Chooses the music area (3 after the plate, 2 while the arena is walled, else 1) and sends it when it changed.
    void updateMusicArea();
    void updateMechanisms();
    /// The first screen's camera snap.
    static void snapCamera();

    DeferredBodyChanges m_bodyChanges;
    std::unique_ptr<CaveElevator> m_elevator;
    std::unique_ptr<LeverAndPlate> m_leverAndPlate;
    std::unique_ptr<GatesAndKey> m_gatesAndKey;
    std::unique_ptr<ClimbZones> m_climbZones;
    std::unique_ptr<RollingRock> m_rock;
    std::unique_ptr<CavePlanks> m_planks;
    std::unique_ptr<SpiderArena> m_arena;
    std::unique_ptr<ArrowTraps> m_arrowTraps;
    std::unique_ptr<WaterTraps> m_waterTraps;
    std::array<Stalactite*, 45> m_stalactites{};
    int m_musicAreaSent = 1;
    /// The death bands, in the game manager's triggers.
    std::vector<const kinra::Sensor*> m_hazards;
};

#endif
