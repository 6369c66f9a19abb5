#include "game/levels/Level2Cave.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/SpiderCave.h"
#include "game/entities/Arrow.h"
#include "game/entities/Bonus.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/Stalactite.h"
#include "game/entities/WaterDrop.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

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
    LevelKit::image("Levier_Ferme", "Asset/Item/Levier_ouvert.png"),
    LevelKit::image("Levier_Ouvert", "Asset/Item/Levier_ferme.png"),
    LevelKit::image("Gate", "Asset/Item/Grille.png"),
    LevelKit::image("Gate_tall", "Asset/Item/Grille_grande.png"),
    LevelKit::image("Rocher", "Asset/Item/Rocher.png"),
    LevelKit::image("Key", "Asset/Item/Key_mini_boss.png"),
    LevelKit::animation("Asset/Item/Fall_planche/Fall_planche.anm"),
    LevelKit::animation("Asset/Item/stalactite01/Stalactique1.anm"),
    LevelKit::animation("Asset/Item/stalactite02/Stalactique2.anm"),
    LevelKit::animation("Asset/Item/stalactite03/Stalactique3.anm"),
};
const char* const PlankAnimation = "Fall_planche";
const char* const WaterImage = "water_sewer_trap";
const char* const LeverPulledImage = "Levier_Ouvert";

// Start, exit and death traps.
const Vec PlayerStart(100.f, 100.f);
const Rect ExitSensor = {100.f, 50.f, 6300.f, 1380.f};
const Rect DeathTraps[] = {{500.f, 50.f, 1950.f, 2750.f}, {200.f, 25.f, 195.f, 2150.f}};

// Elevator.
const Rect Platform = {408.f, 40.f, 5943.f, 3535.f};
const Rect ElevatorWalls[] = {{20.f, 700.f, 5740.f, 3240.f}, {20.f, 700.f, 6148.f, 3240.f}};
const Rect PressurePlate = {340.f, 5.f, 5944.f, 3510.f};
const float ElevatorArrivalY = 1655.f;
const float ElevatorStep = 1.f;
const Vec PlatformSpriteOffset(648.f, 2105.f);

// Key, gates and lever.
const Rect KeySensor = {100.f, 100.f, 3000.f, 2600.f};
const Vec KeySpritePlace(2950.f, 2530.f);
const Rect KeyGate = {50.f, 200.f, 4330.f, 3500.f};
const Rect LeverGate = {50.f, 340.f, 5020.f, 1600.f};
const Vec LeverSpritePlace(4805.f, 1726.f);
const float KeyGateReach = 200.f;
const float KeyGateFloor = 3400.f;
const float KeyGateTop = 3210.f;
const float LeverLeft = 4760.f;
const float LeverRight = 4880.f;
const float LeverBelow = 1720.f;
const float LeverGateTop = 1350.f;
const float GateStep = 2.f;
const Vec GateSpriteOffset(29.f, 119.f);

// Rolling rock.
const Vec RockStart(143.f, 2450.f);
const float RockRadius = 90.f;
const float RockMaxSpeed = 4000.f;
const float RockDamping = 0.25f;
const float RockResistance = 0.1f;
const float RockKillRadius = 110.f;
const float RockTopRadius = 125.f;
const Rect RockTrigger = {400.f, 50.f, 270.f, 3350.f};
const int RockPush = 500;
/// Pushes by time: while from < t <= to, a force of sign x 2 x push x dt.
struct RockPhase
{
    float from;
    float to;
    float sign;
};
const RockPhase RockPhases[] = {{-1.f, 1.3f, 1.f}, {1.8f, 2.7f, -1.f}, {3.2f, 3.5f, 1.f}, {3.8f, 5.5f, -1.f}};
const float RockLifetime = 4.f;
const float RockTurnPerSpeed = 1.5f / 100.f;

// Planks.
struct PlankRow
{
    Rect rect;
    float angle;
    Vec spriteOffset;
};
const PlankRow Planks[] = {{{250.f, 20.f, 4150.f, 3220.f}, -44.f, {110.f, 110.f}},
                           {{250.f, 20.f, 4030.f, 2970.f}, 44.f, {110.f, 110.f}},
                           {{250.f, 20.f, 4150.f, 2620.f}, -44.f, {110.f, 130.f}}};
const float PlankFallDelay = 0.5f;

// Climbing zones: height, centre; the sensors around them.
struct ClimbZone
{
    int height;
    float x;
    float y;
};
const ClimbZone ClimbZones[] = {{350, 4461.f, 1930.f}, {1800, 5256.f, 2680.f}, {200, 6291.f, 1540.f}};
const float ClimbInnerWidth = 50.f;
const float ClimbSideWidth = 5.f;
const float ClimbSideExtra = 65.f;
const float ClimbSideOffset = 60.f;
const float ClimbEndWidth = 100.f;
const float ClimbEndHeight = 5.f;
const int ClimbTopOffset = 170;
const int ClimbBottomOffset = 30;

// Arena.
const Rect ArenaSensor = {10.f, 500.f, 3600.f, 2650.f};
const float ArenaSensorAngle = 50.f;
const Rect ArenaWall = {235.f, 45.f, 3695.f, 2857.f};

// Stalactites.
const int FieldFirstX = 2150;
const int FieldLastX = 3750;
const int FieldStep = 40;
const float FieldY = 1920.f;
const float StalactiteFall = 290.f;
const int SingleKind = 3;
const Vec SingleStalactites[] = {{800.f, 670.f}, {1100.f, 460.f}, {840.f, 1050.f}, {1100.f, 850.f}};
const std::size_t FirstSingle = 41;

// Enemies.
const Vec CaveSpiders[] = {{4055.f, 1670.f}, {1570.f, 2580.f}};
const Vec Soldiers[] = {{5450.f, 3260.f}, {6200.f, 3260.f}, {5450.f, 2600.f}, {6200.f, 2600.f},
                        {5450.f, 2000.f}, {6200.f, 2000.f}, {6200.f, 1500.f}};

// Bonuses: place and kind, depth 99.
struct BonusPlace
{
    float x;
    float y;
    int kind;
};
const BonusPlace Bonuses[] = {{2755.f, 1648.f, Bonus::HealthKind}, {4166.f, 3448.f, Bonus::HealthKind},
                              {3691.f, 3065.f, Bonus::HealthKind}, {2326.f, 2726.f, Bonus::HealthKind},
                              {5912.f, 3398.f, Bonus::HealthKind}, {338.f, 613.f, Bonus::ArrowKind},
                              {3691.f, 3065.f, Bonus::ArrowKind},  {4640.f, 1687.f, Bonus::ArrowKind}};
const float BonusDepth = 99.f;

// Wall arrow traps: period and start; shot left.
struct ArrowTrap
{
    float period;
    float x;
    float y;
};
const ArrowTrap ArrowTraps[] = {{2.f, 4220.f, 2494.f}, {1.f, 4220.f, 2849.f}, {2.f, 4220.f, 3134.f}};
const float ArrowDepth = 100.f;
const Vec ArrowDirection(-16.f, 0.f);
const float ArrowZoneLeft = 3000.f;
const float ArrowZoneRight = 5500.f;

// Sewer water traps.
struct WaterTrap
{
    float columns[3];
    /// Added to the column for the jet body's argument.
    float jetArgumentShift;
    float rowY;
    int floorY;
    float mistLeft;
    float dropLeft;
};
const WaterTrap WaterTraps[] = {{{4520.f, 4555.f, 4590.f}, 0.f, 2778.f, 3550, 4510.f, 4520.f},
                                {{4870.f, 4905.f, 4940.f}, 10.f, 2055.f, 2810, 4865.f, 4880.f}};
const float WaterStart = 5.f;
const float WaterEnd = 10.f;
const float JetPeriod = 0.5f;
const float JetLifetime = 4.f;
const float JetDepth = 100.f;
const float JetMaxSpeed = 500.f;
const Vec JetVelocity(0.f, 100.f);
const int MistPerFrame = 3 * 10;
const float MistLifetime = 5.f;
const float MistDepth = 99.f;
const float DropDepth = 100.f;
const float DropSpacing = 35.f;
const float DropScale = 0.5f;
const int DropChance = 10;
// Tints: green and blue in 105..254, alpha in 55..204 (jets) or 155..254 (mist).
const int TintBase = 105;
const int TintRange = 150;
const int JetAlphaBase = 55;
const int MistAlphaBase = 155;
const int MistAlphaRange = 100;
const int MistSpread = 100;
const int MistFallDivisor = 20;
const float MistDrift = 0.5f;

// Music.
const int AreaCave = 1;
const int AreaArena = 2;
const int AreaElevator = 3;
const char* const CaveTrack = "bgm_lvl2_cave";
const float CaveTrackVolumeDivisor = 1.6f;

// The debug key giving the cave key while held.
const sf::Keyboard::Key KeyCheat = sf::Keyboard::T;

/// A rectangle turned by angle degrees.
kinra::BoundingConvex* turnedRectangle(const Rect& rect, float angle)
{
    auto* shape = new kinra::BoundingConvex(rect.width, rect.height);
    shape->setAngle(angle);
    return shape;
}

/// A body on a turned rectangle, placed and filed like LevelKit's.
template <typename Body>
Body* makeTurned(const Rect& rect, float angle, const LevelKit::BodyPlace& place)
{
    auto* body = new Body(turnedRectangle(rect, angle));
    body->setPosition(place.centre, false);
    body->collisionCallback = place.callback;
    body->setUserData(place.userData);
    body->setPhysicGroupId(place.group);
    return body;
}

/// A wall in no group yet: it joins one through the deferred changes.
kinra::ColliderObject* makeLooseWall(const Rect& rect)
{
    auto* wall = new kinra::ColliderObject(EnemyKit::makeShape(shapeOf(rect)));
    wall->setPosition(centreOf(rect), false);
    return wall;
}

ombel::Sprite* imageSprite(const char* name)
{
    return new ombel::Sprite(ombel::DataManager::getInstance()->getImage(name));
}

ombel::Sprite* animationSprite(const char* name)
{
    ombel::Animation* animation = ombel::DataManager::getInstance()->getAnimation(name, "");
    return animation != nullptr ? new ombel::Sprite(animation) : new ombel::Sprite();
}

void placeSprite(ombel::Sprite* sprite, Vec position)
{
    if (sprite != nullptr)
        sprite->setPosition(position, 1);
}

void moveBody(kinra::PhysicObject* body, Vec delta)
{
    body->setPosition(body->getPosition() + delta, true);
}

bool keyHeld(sf::Keyboard::Key key)
{
    const ombel::InputManager* input = ombel::InputManager::getExistingInstance();
    const ombel::Keyboard* keyboard = input != nullptr ? input->getKeyboard(0) : nullptr;
    if (keyboard == nullptr)
        return false;
    const auto state = static_cast<ombel::KeyState::State>(keyboard->getKeyState(key));
    return state == ombel::KeyState::Pressed || state == ombel::KeyState::Held;
}

kinra::DynamicObject* playerMainBody()
{
    Player* player = currentPlayer();
    if (player == nullptr || player->bodies.empty())
        return nullptr;
    return dynamic_cast<kinra::DynamicObject*>(player->bodies.front());
}

void setPlayerGravity(bool on)
{
    if (kinra::DynamicObject* body = playerMainBody())
        body->gravityEnabled = on;
}

sf::Uint8 tint()
{
    return static_cast<sf::Uint8>(gameRand() % TintRange + TintBase);
}

void destroySprite(ombel::Sprite*& sprite)
{
    delete sprite;
    sprite = nullptr;
}

template <typename Body>
void destroyBody(Body*& body)
{
    releaseBody(body);
    body = nullptr;
}

} // namespace

Level2Cave::Level2Cave()
{
    loadResources();

    if (Player* player = currentPlayer())
        placeEntity(player, PlayerStart.x, PlayerStart.y, 0.f);

    // Sprites.
    for (std::size_t i = 0; i < plankSprites.size(); ++i)
    {
        plankSprites[i] = animationSprite(PlankAnimation);
        plankSprites[i]->pauseAnimation();
    }
    plankSprites[1]->setFlipX(true);
    platformSprite = imageSprite("Plateforme");
    chainSprite = imageSprite("PlateformeChaine");
    leverSprite = imageSprite("Levier_Ferme");
    placeSprite(leverSprite, LeverSpritePlace);
    keyGateSprite = imageSprite("Gate");
    leverGateSprite = imageSprite("Gate_tall");
    rockSprite = imageSprite("Rocher");
    // Turned about its centre.
    rockSprite->setOrigin(static_cast<float>(rockSprite->getWidth()) / 2.f,
                          static_cast<float>(rockSprite->getHeight()) / 2.f);
    keySprite = imageSprite("Key");

    // Exit and death traps.
    LevelKit::addTrigger(LevelKit::makeSensor(shapeOf(ExitSensor),
                                              {centreOf(ExitSensor), PhysicsGroup::LevelExits, &onCaveExitContact}));
    for (const Rect& trap : DeathTraps)
        LevelKit::addTrigger(LevelKit::makeSensor(
            shapeOf(trap), {centreOf(trap), PhysicsGroup::LevelHazards, &LevelKit::onDeathTrapContact}));

    // Elevator: the walls join their group when the ride starts.
    platform = LevelKit::makeCollider(shapeOf(Platform), {centreOf(Platform), PhysicsGroup::LevelColliders});
    for (std::size_t i = 0; i < elevatorWalls.size(); ++i)
        elevatorWalls[i] = makeLooseWall(ElevatorWalls[i]);
    pressurePlate = LevelKit::makeSensor(
        shapeOf(PressurePlate), {centreOf(PressurePlate), PhysicsGroup::CaveTriggers, &onElevatorPlateContact});

    // Key and gates.
    keySensor =
        LevelKit::makeSensor(shapeOf(KeySensor), {centreOf(KeySensor), PhysicsGroup::Bonuses, &onCaveKeyContact});
    placeSprite(keySprite, KeySpritePlace);
    keyGate = LevelKit::makeCollider(shapeOf(KeyGate), {centreOf(KeyGate), PhysicsGroup::CaveGates});
    leverGate = LevelKit::makeCollider(shapeOf(LeverGate), {centreOf(LeverGate), PhysicsGroup::CaveGates});

    // Climbing zones.
    progress.leverPulled = false;
    for (const ClimbZone& zone : ClimbZones)
        addClimbZone(zone.height, zone.x, zone.y);
    setPlayerGravity(true);

    // Rolling rock with its kill zone and top.
    rock = new kinra::DynamicObject(EnemyKit::makeShape(LevelKit::circle(RockRadius)));
    rock->setPosition(RockStart, false);
    rock->maxSpeed = RockMaxSpeed;
    rock->bouncingCoef = 0.f;
    rock->linearDamping = RockDamping;
    rock->setEnvironmentResistance(RockResistance);
    rock->setApplySupportReaction(true);
    rock->setLinearVelocity(Vec(0.f, 0.f));
    rock->gravityEnabled = false;
    rock->setPhysicGroupId(PhysicsGroup::CaveRock);
    rockTrigger = LevelKit::makeSensor(shapeOf(RockTrigger),
                                       {centreOf(RockTrigger), PhysicsGroup::Bonuses, &onRockTriggerContact});
    rockKill = LevelKit::makeSensor(LevelKit::circle(RockKillRadius),
                                    {RockStart, PhysicsGroup::LevelHazards, &LevelKit::onDeathTrapContact});
    rockKill->setActive(true);
    rockTop = LevelKit::makeSensor(LevelKit::circle(RockTopRadius),
                                   {RockStart, PhysicsGroup::CaveTriggers, &onRockTopContact});

    // Planks.
    const kinra::PhysicObject::CollisionCallback plankCallbacks[] = {&onPlank1Contact, &onPlank2Contact,
                                                                     &onPlank3Contact};
    for (std::size_t i = 0; i < planks.size(); ++i)
        planks[i] = makeTurned<kinra::ColliderObject>(
            Planks[i].rect, Planks[i].angle, {centreOf(Planks[i].rect), PhysicsGroup::CavePlanks, plankCallbacks[i]});

    // Stalactites.
    std::size_t index = 0;
    for (int x = FieldFirstX; x <= FieldLastX; x += FieldStep)
    {
        const int kind = gameRand() % 3 + 2;
        stalactites[index++] =
            addObject(std::make_unique<Stalactite>(kind, StalactiteFall, static_cast<float>(x), FieldY, 0.f));
    }
    for (std::size_t i = 0; i < std::size(SingleStalactites); ++i)
        addStalactite(FirstSingle + i, SingleStalactites[i].x, SingleStalactites[i].y);

    // Enemies.
    for (const Vec& place : CaveSpiders)
    {
        auto spider = std::make_unique<SpiderCave>();
        placeEntity(spider.get(), place.x, place.y, 0.f);
        addCharacter(std::move(spider));
    }
    for (const Vec& place : Soldiers)
    {
        auto soldier = std::make_unique<EndSoldier>();
        placeEntity(soldier.get(), place.x, place.y, 0.f);
        addCharacter(std::move(soldier));
    }
    addCharacter(std::make_unique<GiantSpider>());

    // The fight starts again with every build.
    spiderDefeated = false;
    spiderFightState = 0;
    buildArenaSensor();

    if (PlayerScroll* hero = currentScrollPlayer())
    {
        hero->hasDoubleJump = true;
        hero->hasSword = true;
        hero->hasBow = true;
    }

    for (const BonusPlace& bonus : Bonuses)
        addObject(std::make_unique<Bonus>(bonus.x, bonus.y, BonusDepth, bonus.kind));

    // Music: area 1 again, the track restarted.
    musicAreaSent = AreaCave;
    musicArea = AreaCave;
    progress.plateDone = false;
    BgmManager* music = BgmManager::getInstance();
    music->level2CaveArea = static_cast<std::int8_t>(AreaCave);
    music->restartRequest = true;
    if (const Player* player = currentPlayer(); player != nullptr && player->health <= 0)
    {
        music->trackName = CaveTrack;
        music->music.setVolume(musicVolume() / CaveTrackVolumeDivisor);
        music->trackWanted = true;
        music->music.stop();
        music->resetRequest = true;
    }
}

Level2Cave::~Level2Cave()
{
    bodyChanges.discard();
    destroyBody(keyGate);
    destroyBody(leverGate);
    destroyBody(platform);
    for (kinra::ColliderObject*& wall : elevatorWalls)
        destroyBody(wall);
    destroyBody(pressurePlate);
    destroyBody(keySensor);
    destroyBody(rockKill);
    destroyBody(rockTop);
    destroyBody(rockTrigger);
    destroyBody(rock);
    for (kinra::ColliderObject*& plank : planks)
        destroyBody(plank);
    for (kinra::Sensor*& sensor : climbSensors)
        destroyBody(sensor);
    climbSensors.clear();
    destroyBody(arenaSensor);
    destroyBody(arenaWall);
    destroyBody(retiredArenaWall);

    destroySprite(rockSprite);
    for (ombel::Sprite*& sprite : plankSprites)
        destroySprite(sprite);
    destroySprite(platformSprite);
    destroySprite(chainSprite);
    destroySprite(keyGateSprite);
    destroySprite(leverGateSprite);
    destroySprite(leverSprite);
    destroySprite(keySprite);

    // The entities showing the level's animations go before the animations do.
    stalactites.fill(nullptr);
    GameManager::getInstance()->clearLists();
    unloadResources();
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

const kinra::PhysicObject* Level2Cave::ledgeCollider() const
{
    return platform;
}

void Level2Cave::update()
{
    GameManager* game = GameManager::getInstance();

    bodyChanges.apply();
    destroyBody(retiredArenaWall);

    if (const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection())
        if (const CameraZone* zone = section->findPlayerZone(); zone != nullptr && zone->x == 0 && zone->y == 0)
            game->cameraReset = 1;

    updateMusicArea();

    const Vec platformCentre = platform->getPosition();
    placeSprite(platformSprite, platformCentre - PlatformSpriteOffset);
    placeSprite(chainSprite, platformCentre - PlatformSpriteOffset);
    for (std::size_t i = 0; i < planks.size(); ++i)
        placeSprite(plankSprites[i], planks[i]->getPosition() - Planks[i].spriteOffset);

    if (game->paused == 0)
    {
        updateElevator();
        updateGates();
        updatePlanks();
        updateRock();
        updateArrowTraps();
        updateWaterTraps();
    }

    placeSprite(rockSprite, rock->getPosition());

    if (keyHeld(KeyCheat))
        if (PlayerScroll* hero = currentScrollPlayer())
            hero->levelFlag = true;

    game->update();
}

void Level2Cave::draw()
{
    GameManager* game = GameManager::getInstance();
    LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    if (section != nullptr)
        section->drawFar();
    drawGraphic(platformSprite, "platform");
    if (keyGate != nullptr)
        drawGraphic(keyGateSprite, "keyGate");
    if (leverGate != nullptr)
        drawGraphic(leverGateSprite, "leverGate");
    for (const ombel::Sprite* sprite : plankSprites)
        drawGraphic(sprite, "plank");
    game->drawBehindEntities();
    if (Player* player = currentPlayer())
        player->draw();
    game->drawFrontEntities();
    if (rock->isActive())
        drawGraphic(rockSprite, "rock");
    if (section != nullptr)
        section->drawNear();
    drawGraphic(leverSprite, "lever");
    drawGraphic(chainSprite, "chain");
    const PlayerScroll* hero = currentScrollPlayer();
    if (spiderDefeated && (hero == nullptr || !hero->levelFlag))
        drawGraphic(keySprite, "key");
    if (ombel::SFMLManager::getInstance()->getRenderTexture() != nullptr)
        Hud::getInstance()->draw();
    drawCursor();
}

void Level2Cave::updateMusicArea()
{
    musicArea = progress.plateDone ? AreaElevator : spiderFightState == 1 ? AreaArena : AreaCave;
    if (musicArea == musicAreaSent)
        return;
    musicAreaSent = musicArea;
    BgmManager* music = BgmManager::getInstance();
    music->level2CaveArea = static_cast<std::int8_t>(musicArea);
    music->restartRequest = true;
}

void Level2Cave::updateElevator()
{
    if (!progress.elevatorRiding)
        return;
    if (timers.elevatorDelay > 0.f)
    {
        timers.elevatorDelay -= elapsed();
        if (timers.elevatorDelay < 0.f)
            timers.elevatorDelay = 0.f;
    }
    else
    {
        moveBody(platform, Vec(0.f, -ElevatorStep));
        for (kinra::ColliderObject* wall : elevatorWalls)
            moveBody(wall, Vec(0.f, -ElevatorStep));
    }
    if (platform->getPosition().y > ElevatorArrivalY)
        return;
    progress.elevatorRiding = false;
    progress.elevatorArrived = true;
    // The walls leave their group, which stays registered; the level deletes them.
    for (kinra::ColliderObject* wall : elevatorWalls)
    {
        kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(wall->getPhysicGroupId());
        if (group != nullptr && group->getObject(wall->getPhysicObjectId()) == wall)
            group->removeObject(wall, false);
    }
}

void Level2Cave::updateGates()
{
    const Vec player = playerPosition();
    const bool interact = playerActions().interact != 0;
    const PlayerScroll* hero = currentScrollPlayer();
    const bool hasKey = hero != nullptr && hero->levelFlag;

    if (keyGate != nullptr)
    {
        const Vec gate = keyGate->getPosition();
        if (gate.x - KeyGateReach < player.x && player.x < gate.x && player.y > KeyGateFloor && interact && hasKey &&
            !progress.keyGateOpening)
            progress.keyGateOpening = true;
        if (progress.keyGateOpening)
        {
            if (gate.y > KeyGateTop)
                moveBody(keyGate, Vec(0.f, -GateStep));
            else
            {
                destroyBody(keyGate);
                progress.keyGateRemoved = true;
            }
        }
        if (keyGate != nullptr)
            placeSprite(keyGateSprite, keyGate->getPosition() - GateSpriteOffset);
    }

    if (leverGate != nullptr)
    {
        if (LeverLeft < player.x && player.x < LeverRight && player.y < LeverBelow && interact && !progress.leverPulled)
        {
            progress.leverPulled = true;
            leverSprite->setImage(ombel::DataManager::getInstance()->getImage(LeverPulledImage), true);
        }
        if (progress.leverPulled)
        {
            if (leverGate->getPosition().y > LeverGateTop)
                moveBody(leverGate, Vec(0.f, -GateStep));
            else
            {
                destroyBody(leverGate);
                progress.leverGateRemoved = true;
            }
        }
        if (leverGate != nullptr)
            placeSprite(leverGateSprite, leverGate->getPosition() - GateSpriteOffset);
    }
}

void Level2Cave::updatePlanks()
{
    for (std::size_t i = 0; i < planks.size(); ++i)
    {
        if (!progress.plankTouched[i])
            continue;
        timers.planks[i] += elapsed();
        plankSprites[i]->resumeAnimation();
        if (timers.planks[i] > PlankFallDelay)
            planks[i]->setActive(false);
    }
}

void Level2Cave::updateRock()
{
    const Vec centre = rock->getPosition();
    rockKill->setPosition(centre, true);
    rockTop->setPosition(centre, true);

    if (progress.rockReleased)
    {
        const float t = timers.rock;
        const float dt = elapsed();
        for (const RockPhase& phase : RockPhases)
            if (phase.from < t && t <= phase.to)
                rock->addForce(Vec(phase.sign * 2.f * static_cast<float>(RockPush) * dt, 0.f));
        if (t > RockLifetime)
        {
            rock->setActive(false);
            rockKill->setActive(false);
            setCameraShaking(false);
        }
        else
        {
            setCameraShaking(true);
        }
        timers.rock += dt;
    }

    const float vx = rock->getLinearVelocity().x;
    if (vx != 0.f)
        rockSprite->rotate(vx * RockTurnPerSpeed);
}

void Level2Cave::updateArrowTraps()
{
    const Vec player = playerPosition();
    if (ArrowZoneLeft < player.x && player.x < ArrowZoneRight)
        for (float& timer : timers.arrows)
            timer += elapsed();
    for (std::size_t i = 0; i < std::size(ArrowTraps); ++i)
    {
        if (timers.arrows[i] <= ArrowTraps[i].period)
            continue;
        timers.arrows[i] = 0.f;
        addObject(std::make_unique<Arrow>(ArrowTraps[i].x, ArrowTraps[i].y, ArrowDepth, ArrowDirection,
                                          PhysicsGroup::TrapArrows));
    }
}

void Level2Cave::updateWaterTraps()
{
    const Vec player = playerPosition();
    const float dt = elapsed();
    if (3000.f < player.x && player.x < 6000.f && player.y > 2000.f)
        timers.water1 += dt;
    if (3500.f < player.x && player.x < 6500.f)
        timers.water2 += dt;

    const auto runTrap = [this, dt](const WaterTrap& trap)
    {
        timers.jet += dt;
        if (timers.jet > JetPeriod)
        {
            for (const float column : trap.columns)
            {
                auto jet = std::make_unique<Particule>(WaterImage, false, JetLifetime, PhysicsGroup::CaveObjects,
                                                       column + trap.jetArgumentShift, trap.rowY, JetDepth);
                jet->setPosition(column, trap.rowY, JetDepth);
                kinra::PhysicObject* body = jet->bodies.front();
                body->setPosition(Vec(column, trap.rowY), true);
                body->collisionCallback = &Particule::onContact;
                jet->floorY = static_cast<float>(trap.floorY);
                const sf::Uint8 green = tint();
                const sf::Uint8 blue = tint();
                const auto alpha = static_cast<sf::Uint8>(gameRand() % TintRange + JetAlphaBase);
                jet->colour = sf::Color(0, green, blue, alpha);
                if (auto* dynamic = dynamic_cast<kinra::DynamicObject*>(body))
                {
                    dynamic->gravityEnabled = true;
                    dynamic->maxSpeed = JetMaxSpeed;
                    dynamic->setLinearVelocity(JetVelocity);
                }
                addObject(std::move(jet));
            }
            timers.jet = 0.f;
        }
        for (int i = 0; i < MistPerFrame; ++i)
        {
            const int k = gameRand() % 3 - 1;
            const int s = gameRand() % MistAlphaRange + MistAlphaBase;
            const sf::Uint8 green = tint();
            const sf::Uint8 blue = tint();
            auto mist = std::make_unique<Particule>(WaterImage, false, MistLifetime, MistDrift * static_cast<float>(k),
                                                    static_cast<float>(s / MistFallDivisor), 0.f, true, 0);
            mist->colour = sf::Color(0, green, blue, static_cast<sf::Uint8>(s));
            const float mistX = static_cast<float>(k + gameRand() % MistSpread) + trap.mistLeft;
            mist->setPosition(mistX, trap.rowY, MistDepth);
            addObject(std::move(mist));
        }
        if (gameRand() % DropChance + 1 == DropChance)
        {
            const float dropX = trap.dropLeft + DropSpacing * static_cast<float>(gameRand() % 3);
            auto drop = std::make_unique<WaterDrop>(dropX, trap.rowY, DropDepth);
            const sf::Uint8 green = tint();
            const sf::Uint8 blue = tint();
            if (drop->graphic != nullptr)
            {
                drop->graphic->sf::Sprite::setColor(sf::Color(0, green, blue, 255));
                drop->graphic->setScale(DropScale, DropScale);
            }
            addObject(std::move(drop));
        }
    };

    if (timers.water1 >= WaterStart)
        runTrap(WaterTraps[0]);
    if (timers.water1 >= WaterEnd)
        timers.water1 = 0.f;
    if (timers.water2 >= WaterStart)
        runTrap(WaterTraps[1]);
    if (timers.water2 >= WaterEnd)
        timers.water2 = 0.f;
}

void Level2Cave::buildArenaSensor()
{
    arenaWall = nullptr;
    arenaSensor = makeTurned<kinra::Sensor>(
        {ArenaSensor.width, ArenaSensor.height, ArenaSensor.x, ArenaSensor.y}, ArenaSensorAngle,
        {centreOf(ArenaSensor), PhysicsGroup::Bonuses, &onArenaSensorContact, &arenaWall});
}

void Level2Cave::addClimbZone(int h, float x, float y)
{
    const float height = static_cast<float>(h);
    const float half = static_cast<float>(h / 2);
    const struct
    {
        Rect rect;
        kinra::PhysicObject::CollisionCallback callback;
    } sensors[] = {
        {{ClimbInnerWidth, height, x, y}, &onClimbZoneEnter},
        {{ClimbSideWidth, height + ClimbSideExtra, x - ClimbSideOffset, y}, &onClimbZoneEdge},
        {{ClimbSideWidth, height + ClimbSideExtra, x + ClimbSideOffset, y}, &onClimbZoneEdge},
        {{ClimbEndWidth, ClimbEndHeight, x, y - half - static_cast<float>(ClimbTopOffset)}, &onClimbZoneEdge},
        {{ClimbEndWidth, ClimbEndHeight, x, y + half + static_cast<float>(ClimbBottomOffset)}, &onClimbZoneEdge},
    };
    for (const auto& sensor : sensors)
        climbSensors.push_back(LevelKit::makeSensor(
            shapeOf(sensor.rect), {centreOf(sensor.rect), PhysicsGroup::ClimbZones, sensor.callback}));
}

void Level2Cave::addStalactite(std::size_t index, float x, float y)
{
    stalactites.at(index) = addObject(std::make_unique<Stalactite>(SingleKind, StalactiteFall, x, y, 0.f));
}

void Level2Cave::plankTouched(std::size_t index)
{
    progress.plankTouched[index] = true;
}

int Level2Cave::onCaveExitContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    goToLevel(STATE_LEVEL3);
    return 0;
}

int Level2Cave::onArenaSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    Level2Cave* cave = LevelKit::currentLevel<Level2Cave>();
    if (cave == nullptr || self == nullptr || self->getUserData() != &cave->arenaWall)
        return 0;
    if (spiderFightState == 0)
    {
        spiderFightState = 1;
        if (cave->arenaWall == nullptr)
        {
            cave->arenaWall = makeLooseWall(ArenaWall);
            cave->bodyChanges.add(cave->arenaWall, PhysicsGroup::LevelColliders);
        }
    }
    else if (spiderFightState == 2 && other != nullptr && other->getPhysicGroupId() == PhysicsGroup::PlayerBody &&
             cave->arenaWall != nullptr)
    {
        cave->bodyChanges.remove(cave->arenaWall);
        // Deleted once out of its group, in the next update.
        destroyBody(cave->retiredArenaWall);
        cave->retiredArenaWall = cave->arenaWall;
        cave->arenaWall = nullptr;
    }
    return 0;
}

int Level2Cave::onCaveKeyContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (!spiderDefeated)
        return 0;
    if (PlayerScroll* hero = currentScrollPlayer())
        hero->levelFlag = true;
    return 0;
}

int Level2Cave::onElevatorPlateContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    Level2Cave* cave = LevelKit::currentLevel<Level2Cave>();
    if (cave == nullptr || cave->progress.elevatorRiding || cave->progress.elevatorArrived ||
        !cave->progress.leverPulled)
        return 0;
    cave->progress.elevatorRiding = true;
    for (kinra::ColliderObject* wall : cave->elevatorWalls)
        cave->bodyChanges.add(wall, PhysicsGroup::CavePuzzle);
    cave->progress.plateDone = true;
    return 0;
}

int Level2Cave::onRockTriggerContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    Level2Cave* cave = LevelKit::currentLevel<Level2Cave>();
    if (cave == nullptr)
        return 0;
    cave->progress.rockReleased = true;
    cave->rock->gravityEnabled = true;
    return 0;
}

int Level2Cave::onRockTopContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (PlayerScroll* hero = currentScrollPlayer())
        hero->contactState = PlayerScroll::OnGround;
    return 0;
}

int Level2Cave::onPlank1Contact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (Level2Cave* cave = LevelKit::currentLevel<Level2Cave>())
        cave->plankTouched(0);
    return 0;
}

int Level2Cave::onPlank2Contact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (Level2Cave* cave = LevelKit::currentLevel<Level2Cave>())
        cave->plankTouched(1);
    return 0;
}

int Level2Cave::onPlank3Contact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (Level2Cave* cave = LevelKit::currentLevel<Level2Cave>())
        cave->plankTouched(2);
    return 0;
}

int Level2Cave::onClimbZoneEnter(kinra::PhysicObject*, kinra::PhysicObject*)
{
    setPlayerGravity(false);
    return 0;
}

int Level2Cave::onClimbZoneEdge(kinra::PhysicObject*, kinra::PhysicObject*)
{
    setPlayerGravity(true);
    return 0;
}
