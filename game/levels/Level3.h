#ifndef GAME_LEVEL3_H
#define GAME_LEVEL3_H

#include "game/entities/LevelQuestHooks.h"
#include "game/entities/TalkBox.h"
#include "game/levels/village/QuestObject.h"
#include "game/levels/village/Villagers.h"
#include "game/states/IngameState.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HouseDoors;
class Pnj;

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Sprite;
}

namespace sf
{
class Sound;
}

/// The isometric village: the isometric hero among eleven patrolling or standing guards and eleven villagers, seven
/// house doors that switch to a dark indoor view lit around the hero, three quest objects for the old archer, and
/// the exit at the top-right corner once the archer's bow is in hand. A caught hero freezes; 0.8 s of game time
/// later the level is built again. An apparition shows near (0, 2040). Built by the state manager once the section
/// "level3ISO" is current; guards and villagers belong to the game manager, the rest to the level. Main thread only.
class Level3 : public IngameState, public LevelQuestHooks
{
public:
    /// The exit: the player's x from ExitX on, y up to ExitY.
    static constexpr float ExitX = 4950.f;
    static constexpr float ExitY = 260.f;
    /// Game time from the arrest to the rebuild.
    static constexpr float ArrestDelay = 0.8f;
    /// The apparition shows on every frame within this distance of its point, then on a share of frames falling
    /// by one hundredth a unit (none from 100 units farther on).
    static constexpr float ApparitionNear = 500.f;
    static constexpr int VillagerCount = Villagers::Count;

    /// Loads the level's resources, starts the ambience, then builds the doors, the quest objects, the hero, the
    /// guards and the villagers. insideHouse starts false.
    Level3();
    /// Releases the pictures, the doors' and quest objects' sensors (the sensors own their shapes), the apparition,
    /// then the occluder picture and both sounds (the houses, quest objects and guard picture stay loaded); then
    /// IngameState empties the game manager's lists.
    ~Level3() override;

    /// The occluder picture, the six houses, the quest-object animations, the ambience (at music volume x
    /// 0.5), the pick-up sound, the guards' animations and the apparition. A resource that cannot be loaded is
    /// reported by the resource manager; a missing "slendy_anim" leaves no apparition (one log line).
    void loadResources() override;
    /// Ambience at music volume x 0.25, the level drawn again, GameManager::update, the exits and the arrest, then
    /// the apparition.
    void update() override;
    /// Indoors or outdoors as insideHouse says, then the cursor.
    void draw() override;

    /// The quest objects taken so far.
    std::optional<int> foundItemCount() const override;

    /// The exits: the prison from the top-right corner with the bow; the same level 0.8 s of game time after an
    /// arrest (health 1, frozen cleared).
    void checkExits();
    /// Every guard back at its home, facing its rest direction, no longer chasing.
    void resetGuards();
    /// Draws the apparition at the view's centre when the hero is near its point (a gameRand() draw between
    /// ApparitionNear and the far edge).
    void drawApparition();
    void drawOutdoors();
    void drawIndoors();

    /// Contact callbacks: act only on the player's body while a village is the current state.
    static int onHouseDoorEnter(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onHouseDoorLeave(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onQuestObject1Contact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onQuestObject2Contact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onQuestObject3Contact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// The data files the level loads, as it opens them (the guards' own aside).
    static std::vector<std::string> assetFiles();
    /// Its dialogue boxes, as they are drawn.
    static std::vector<TalkBox> talkBoxes();

    /// Owned: the seven doors' sensors.
    std::unique_ptr<HouseDoors> houseDoors;
    /// Owned: the six house pictures in indoor draw order.
    std::vector<std::unique_ptr<ombel::Sprite>> houses;
    std::unique_ptr<ombel::Sprite> occluder;
    std::unique_ptr<sf::Sound> ambience;
    /// The villagers in the order made, the old archer first; owned by the game manager's characters.
    std::array<Pnj*, VillagerCount> npcs{};
    /// Game time since the hero was caught.
    float caughtTimer = 0.f;
    /// Owned; null when "slendy_anim" is not registered.
    std::unique_ptr<ombel::Sprite> apparition;

private:
    void buildDoorSensors();
    void buildQuestObjects();
    void setupPlayer();
    void buildGuards();
    void buildNpcs();
    void buildApparition();
    /// Marks quest object index taken and plays the pick-up sound, once.
    static void takeQuestObject(std::size_t index, const kinra::PhysicObject* other);
};

/// The hero stands inside a house: the village draws its indoor view. Kept between builds; the village sets it
/// false when built.
extern bool insideHouse;
/// The village's three quest objects (leg, bottle, roast) while a village lives; empty otherwise.
extern std::vector<std::unique_ptr<QuestObject>> questObjects;
/// The pick-up sound on "Object" while a village lives; null otherwise.
extern std::unique_ptr<sf::Sound> questObjectSound;

#endif
