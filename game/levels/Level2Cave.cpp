/*
 * Builds, runs and draws a cave level made of separate mechanisms: elevator, lever and plate,
 * gates, rock, planks, traps and a spider arena. The constructor creates them in dependency order
 * and adds enemies, bonuses and triggers to the shared lists. The lever and the arena share a
 * queue of body changes with the level, which applies it at the start of each update. The spider
 * fight's state and the plate choose the music area. draw goes from back to front by hand, so that
 * the mechanisms sit between the section's layers.
 */
#include "game/levels/Level2Cave.h"

#include "Core/SFMLManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/SpiderCave.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/Bonus.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Stalactite.h"
#include "game/levels/cave/ArrowTraps.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/CavePlanks.h"
#include "game/levels/cave/ClimbZones.h"
#include "game/levels/cave/GatesAndKey.h"
#include "game/levels/cave/LeverAndPlate.h"
#include "game/levels/cave/RollingRock.h"
#include "game/levels/cave/SpiderArena.h"
#include "game/levels/cave/WaterTraps.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "levelnumbers/Level2Cave.h"

namespace
{

using Vec = kinra::Vector2<float>;

using LevelKit::centreOf;
using LevelKit::Rect;
using LevelKit::shapeOf;

// Resources; the two lever pictures are registered crosswise.
const LevelKit::Resource Resources[] = {
    LevelKit::image("water_sewer_trap", "Asset/Fx/water_sewer_trap.png"),
    LevelKit::image("Plateforme", "Asset/Item/plateforme_plan_2.png"),
    LevelKit::image("PlateformeChaine", "Asset/Item/plateforme_plan_99.png"),
    LevelKit::image("PlateformeParoi", "Asset/Item/plateforme_paroi.png"),
    LevelKit::image("Levier_Ferme", "Asset/Item/Levier_ouvert.png"),
    LevelKit::image("Levier_Ouvert", "Asset/Item/Levier_ferme.png"),
    LevelKit::image("Gate", "Asset/Item/Grille.png"),
    LevelKit::image("Gate_tall", "Asset/Item/Grille_grande.png"),
    LevelKit::image("Rocher", "Asset/Item/Rocher.png"),
    LevelKit::image("Key", "Asset/Item/Key_mini_boss.png"),
    LevelKit::StoneWall,
    LevelKit::animation("Asset/Item/Fall_planche/Fall_planche.anm"),
    LevelKit::animation("Asset/Item/stalactite01/Stalactique1.anm"),
    LevelKit::animation("Asset/Item/stalactite02/Stalactique2.anm"),
    LevelKit::animation("Asset/Item/stalactite03/Stalactique3.anm"),
};

// Start and exit; the death bands: levelnumbers::cave::DeathBands.
const Vec PlayerStart(100.f, 100.f);
// Size first, then place: 100 wide and 50 high, at x 6300 and y 1380.
const Rect ExitSensor = {100.f, 50.f, 6300.f, 1380.f};

// Stalactites: levelnumbers::cave::stalactites, a field of random kinds 2 to 4, then single ones of one kind.
namespace Stalactites = levelnumbers::cave::stalactites;
// Index of the first single stalactite. The random field fills the array from 0, so it may hold at
// most 41, indices 0 to 40. A wider field or a smaller step would let the singles overwrite the
// last of the field.
const std::size_t FirstSingle = 41;

// Enemies: the corners of their pictures (the cave spiders' 150 px tall, their bodies' centres at y 1715 and 2625).
const Vec CaveSpiders[] = {{4055.f, 1640.f}, {1570.f, 2550.f}};
// The end soldiers: levelnumbers::cave::soldiers.
const auto& Soldiers = levelnumbers::cave::soldiers::Places;

// Bonuses: place and kind, depth 99.
struct BonusPlace
{
    float x;
    float y;
    int kind;
};
// The place (3691, 3065) appears twice on purpose of kind: one health bonus and one arrow bonus
// lie on the same spot.
const BonusPlace Bonuses[] = {{2755.f, 1648.f, Bonus::HealthKind}, {4166.f, 3448.f, Bonus::HealthKind},
                              {3691.f, 3065.f, Bonus::HealthKind}, {2326.f, 2726.f, Bonus::HealthKind},
                              {5912.f, 3398.f, Bonus::HealthKind}, {338.f, 613.f, Bonus::ArrowKind},
                              {3691.f, 3065.f, Bonus::ArrowKind},  {4640.f, 1687.f, Bonus::ArrowKind}};
const float BonusDepth = 99.f;

// Music.
const int AreaCave = 1;
// Area numbers sent to the music manager. They are stored there as an 8-bit value, so a new one
// must fit in -128 to 127.
const int AreaArena = 2;
const int AreaElevator = 3;
const char* const CaveTrack = "bgm_lvl2_cave";
// Divides the player's chosen volume for this track: a setting of 80 plays at 50.
const float CaveTrackVolumeDivisor = 1.6f;

int onExitContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    goToLevelAfter(STATE_LEVEL2_CAVE);
    return 0;
}

} // namespace

// The resources come first because the parts built afterwards show them. The elevator must exist
// before LeverAndPlate, which receives a reference to it, and the fight's state is cleared before
// SpiderArena is made. Parts that receive this see a level that is only partly built.
Level2Cave::Level2Cave()
{
    loadResources();
    if (Player* player = currentPlayer())
        placePlayer(player, PlayerStart.x, PlayerStart.y, 0.f);

    addTriggers();
    m_elevator = std::make_unique<CaveElevator>();
    m_leverAndPlate = std::make_unique<LeverAndPlate>(this, *m_elevator, m_bodyChanges);
    m_gatesAndKey = std::make_unique<GatesAndKey>();
    m_climbZones = std::make_unique<ClimbZones>();
    m_rock = std::make_unique<RollingRock>(this);
    m_planks = std::make_unique<CavePlanks>(this);
    addStalactites();
    addEnemies();

    // The fight starts again with every build.
    spiderDefeated = false;
    // updateMusicArea reads this value: 1 selects the arena's music, any other the cave's or the
    // elevator's.
    spiderFightState = 0;
    m_arena = std::make_unique<SpiderArena>(this, m_bodyChanges);

    equipHero();
    addBonuses();
    m_arrowTraps = std::make_unique<ArrowTraps>();
    m_waterTraps = std::make_unique<WaterTraps>();
    restartMusic();
}

// Queued body changes are dropped first, so that none is applied to a body whose owner is about to
// go. The mechanisms follow, then the shared lists, then the resources.
Level2Cave::~Level2Cave()
{
    m_bodyChanges.discard();
    m_gatesAndKey.reset();
    m_elevator.reset();
    m_leverAndPlate.reset();
    m_rock.reset();
    m_planks.reset();
    m_climbZones.reset();
    m_arena.reset();

    // The entities showing the level's animations go before the animations do.
    m_stalactites.fill(nullptr);
    GameManager::getInstance()->clearLists();
    unloadResources();
}

// The trigger list takes the sensors; m_hazards keeps plain pointers to the death bands for
// declareBodyPictures.
void Level2Cave::addTriggers()
{
    LevelKit::addTrigger(
        LevelKit::makeSensor(shapeOf(ExitSensor), {centreOf(ExitSensor), PhysicsGroup::LevelExits, &onExitContact}));
    for (const Rect& trap : levelnumbers::cave::DeathBands)
        m_hazards.push_back(LevelKit::addTrigger(LevelKit::makeSensor(
            shapeOf(trap), {centreOf(trap), PhysicsGroup::LevelHazards, &LevelKit::onDeathTrapContact})));
}

// Reads the mechanisms without null tests, so it may be called only on a level whose constructor
// has finished.
void Level2Cave::declareBodyPictures(BodyPictures& pairs) const
{
    m_elevator->declareBodyPictures(pairs);
    m_gatesAndKey->declareBodyPictures(pairs);
    m_rock->declareBodyPictures(pairs);
    m_planks->declareBodyPictures(pairs);
    m_arena->declareBodyPictures(pairs);
    for (const kinra::Sensor* hazard : m_hazards)
        pairs.add(nullptr, hazard, nullptr);
}

// Fills the array in two parts: the field from index 0, the singles from FirstSingle.
void Level2Cave::addStalactites()
{
    std::size_t index = 0;
    // Both ends are included, which gives (last - first) / step + 1 stalactites. That count must
    // not exceed FirstSingle.
    for (int x = Stalactites::FieldFirstX; x <= Stalactites::FieldLastX; x += Stalactites::FieldStep)
    {
        // The remainder is 0, 1 or 2, so the kind is 2, 3 or 4: a random value of 7 leaves 1 and
        // gives kind 3.
        const int kind = gameRand() % 3 + 2;
        m_stalactites[index++] = addObject(
            std::make_unique<Stalactite>(kind, Stalactites::Fall, static_cast<float>(x), Stalactites::FieldY, 0.f));
    }
    // Each one's home is where it is placed.
    for (std::size_t i = 0; i < std::size(Stalactites::Singles); ++i)
        m_stalactites.at(FirstSingle + i) = addObject(std::make_unique<Stalactite>(
            Stalactites::SingleKind, Stalactites::Fall, Stalactites::Singles[i].x, Stalactites::Singles[i].y, 0.f));
}

// The cave spiders and soldiers are placed before they are listed. The giant spider is listed
// without a placement from here.
void Level2Cave::addEnemies()
{
    for (const Vec& place : CaveSpiders)
    {
        auto spider = std::make_unique<SpiderCave>();
        placeEntity(spider.get(), place.x, place.y, 0.f);
        addCharacter(std::move(spider));
    }
    for (const levelnumbers::Point& place : Soldiers)
    {
        auto soldier = std::make_unique<EndSoldier>();
        placeEntity(soldier.get(), place.x, place.y, 0.f);
        addCharacter(std::move(soldier));
    }
    addCharacter(std::make_unique<GiantSpider>());
}

// Gives the three abilities without looking at a checkpoint, so the hero has them however the
// level was entered.
void Level2Cave::equipHero()
{
    if (PlayerScroll* hero = currentScrollPlayer())
    {
        hero->hasDoubleJump = true;
        hero->hasSword = true;
        hero->hasBow = true;
    }
}

void Level2Cave::addBonuses()
{
    for (const BonusPlace& bonus : Bonuses)
        addObject(std::make_unique<Bonus>(bonus.x, bonus.y, BonusDepth, bonus.kind));
}

// Records the cave area as already sent, so the first updateMusicArea does not ask for the same
// restart again.
void Level2Cave::restartMusic()
{
    m_musicAreaSent = AreaCave;
    BgmManager* music = BgmManager::getInstance();
    music->level2CaveArea = static_cast<std::int8_t>(AreaCave);
    music->restartRequest = true;
    // A build that finds the hero without health follows a death. It then also names the track,
    // sets its volume, stops what is playing and asks for a reset, beyond the plain restart
    // request.
    if (const Player* player = currentPlayer(); player != nullptr && player->health <= 0)
    {
        music->trackName = CaveTrack;
        music->music.setVolume(musicVolume() / CaveTrackVolumeDivisor);
        music->trackWanted = true;
        music->music.stop();
        music->resetRequest = true;
    }
}

std::vector<LevelKit::Resource> Level2Cave::resources()
{
    return std::vector<LevelKit::Resource>(std::begin(Resources), std::end(Resources));
}

void Level2Cave::loadResources()
{
    LevelKit::load(Resources);
}

void Level2Cave::unloadResources()
{
    LevelKit::unload(Resources);
}

// Null while no elevator exists, so callers have to test the result.
const kinra::PhysicObject* Level2Cave::ledgeCollider() const
{
    return m_elevator != nullptr ? m_elevator->platform() : nullptr;
}

// Queued body changes are applied before anything else reads the bodies. Elevator and plank
// sprites are placed before the mechanisms move, the rock's sprite after.
void Level2Cave::update()
{
    GameManager* game = GameManager::getInstance();

    m_bodyChanges.apply();
    m_arena->dropRetiredWall();
    snapCamera();
    updateMusicArea();

    m_elevator->placeSprites();
    m_planks->placeSprites();
    // A pause stops the mechanisms alone: sprites, the music area and GameManager::update still
    // run.
    if (game->paused == 0)
        updateMechanisms();
    m_rock->placeSprite();
    m_gatesAndKey->giveKeyOnCheat();

    game->update();
}

// Asks for a camera reset on each frame the hero is in the zone at (0, 0). Both coordinates must
// match, so other zones in the first column do not trigger it.
void Level2Cave::snapCamera()
{
    if (const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection())
        if (const CameraZone* zone = section->findPlayerZone(); zone != nullptr && zone->x == 0 && zone->y == 0)
            GameManager::getInstance()->cameraReset = 1;
}

void Level2Cave::updateMechanisms()
{
    m_elevator->update();
    // The gates read the lever and plate, which are passed in rather than stored.
    m_gatesAndKey->update(*m_leverAndPlate);
    m_planks->update();
    m_rock->update();
    m_arrowTraps->update();
    m_waterTraps->update();
}

void Level2Cave::updateMusicArea()
{
    // A finished plate wins over a running fight: with the plate done and the fight state at 1,
    // the area is the elevator's. Once the state leaves 1 and the plate is not done, the area
    // falls back to the cave.
    const int area = m_leverAndPlate->plateDone() ? AreaElevator : spiderFightState == 1 ? AreaArena : AreaCave;
    // Without this return the restart would be requested on each frame and the track would keep
    // beginning again.
    if (area == m_musicAreaSent)
        return;
    m_musicAreaSent = area;
    BgmManager* music = BgmManager::getInstance();
    music->level2CaveArea = static_cast<std::int8_t>(area);
    music->restartRequest = true;
}

// Later calls paint over earlier ones, so the order is the depth order. The hero stands between
// the entities behind and those in front, and the rock, the near layer, the lever and the chain
// cover him. Without a section its layers are skipped and the mechanisms are still drawn.
void Level2Cave::draw()
{
    GameManager* game = GameManager::getInstance();
    LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    // The elevator's walls and the gates are drawn behind the ground: a gate rises into its slot in the rock.
    if (section != nullptr)
        section->drawBackdrop();
    m_elevator->drawWalls();
    m_gatesAndKey->drawGates();
    // Comes after the walls and gates so that the ground hides them, and before the platform,
    // which must stay visible in front.
    if (section != nullptr)
        section->drawLayer(LevelSection::SplitDepth);
    m_elevator->drawPlatform();
    m_arena->drawWall();
    m_planks->draw();
    game->drawBehindEntities();
    if (Player* player = currentPlayer())
        player->draw();
    game->drawFrontEntities();
    m_rock->draw();
    if (section != nullptr)
        section->drawNear();
    m_leverAndPlate->draw();
    m_elevator->drawChain();
    m_gatesAndKey->drawKey();
    // The HUD is drawn only when a render texture exists; the cursor is drawn either way, on top
    // of everything else here.
    if (ombel::SFMLManager::getInstance()->getRenderTexture() != nullptr)
        Hud::getInstance()->draw();
    drawCursor();
}
