/*
 * Runs a village level seen from above, where the hero looks for quest objects in houses while
 * guards patrol outside. Door and quest sensors report through static callbacks that receive only
 * the two bodies, so the indoor flag and the quest objects are globals shared with them. The
 * indoor flag chooses between two separate drawing paths, and the indoor one also sends the guards
 * home. Each update sets the ambience volume, draws, advances the game manager, checks for the
 * exit or an arrest, and may finally draw an apparition. The globals outlive a level object, so
 * the constructor resets the flag and the destructor empties the list.
 */
#include "game/levels/Level3.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/AudioTrace.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/Pnj.h"
#include "game/levels/LevelKit.h"
#include "game/levels/village/HouseDoors.h"
#include "game/levels/village/Villagers.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "graphics/Sprite.h"
#include "utils/Logger.h"

#include <SFML/Audio/Sound.hpp>

#include <cmath>

// Written by the door callbacks and read by draw. It must be reset for each new level, as a
// restart can happen while it is still true.
bool insideHouse = false;
// Filled in the order of QuestPlaces; the callbacks find their object by its index here. Each
// sensor has to be released before its entry is destroyed.
std::vector<std::unique_ptr<QuestObject>> questObjects;
std::unique_ptr<sf::Sound> questObjectSound;

namespace
{

using Vec = kinra::Vector2<float>;

// Resources in load order; the houses, the quest objects and the guard picture stay loaded after the level.
const char* const OccluderImage = "Occulteur";
const char* const AmbienceSound = "Ambiance_Song";
const char* const PickUpSound = "Object";
const LevelKit::Resource Resources[] = {
    LevelKit::image(OccluderImage, "Level/Level3ISO/Map/Occulteur.png"),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Background/Taverne/AnimTaverne")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Background/maison_01_solo/AnimMaisonSolo")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Background/maison_02_solo/AnimMaisonSolo2")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Background/maison_03_solo/AnimMaison_03_solo")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Background/maison_04_solo_grande/AnimMaison_04_solo")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Background/maison_05_solo/AnimMaison_05_solo")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Asset/QuestObject/jambe/AnimJambe")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Asset/QuestObject/bouteille/AnimBouteille")),
    LevelKit::kept(LevelKit::animation("Level/Level3ISO/Asset/QuestObject/rosbif/AnimObjet3")),
    LevelKit::sound(AmbienceSound, "Audio/BGM/AmbianceSong_Iso.ogg"),
    LevelKit::sound(PickUpSound, "Audio/SE/iso/Object.wav"),
};
/// Loaded when the guards are made.
const LevelKit::Resource GuardImage = LevelKit::kept(LevelKit::image(
    "guard_iso", "Asset/Entity/Character/Enemy/Guard_iso/garde_marche_frontale/garde_marche_frontale0001.png"));
/// Looked up only: the game's shared resources hold it.
const char* const ApparitionAnimation = "slendy_anim";
// Only the distance to this point matters: the apparition is drawn in the middle of the view, not
// here.
const Vec ApparitionPoint(0.f, 2040.f);
/// Within this distance a random draw decides whether the apparition shows.
constexpr float ApparitionReach = 660.f;

/// The ambience's volume as a share of the music volume: when started, then every frame.
constexpr float AmbienceStartShare = 0.5f;
// With a music volume of 80 the ambience starts at 40 and drops to 20 at the first update, then
// follows any change of the music volume.
constexpr float AmbienceShare = 0.25f;

/// The house pictures in indoor draw order, by top-left corner.
struct Picture
{
    const char* animation;
    float x;
    float y;
};
// Each name is the last part of an animation path in Resources, so the two tables must change
// together. A house further down the table is drawn over the ones before it.
const Picture Houses[] = {
    {"AnimMaisonSolo", 2330.f, 1200.f},     {"AnimMaisonSolo2", 700.f, 2900.f},
    {"AnimMaison_03_solo", 4385.f, 2600.f}, {"AnimMaison_04_solo", 2110.f, 1795.f},
    {"AnimMaison_05_solo", 3190.f, 2420.f}, {"AnimTaverne", 2690.f, 1790.f},
};

/// The quest objects: animation, picture top-left, and the x their sensor is measured from.
struct QuestPlace
{
    const char* animation;
    float x;
    float y;
    // Separate from the picture's x so that the sensor can be shifted alone: the last object's is
    // measured from 4745, 5 units left of its picture.
    float sensorX;
};
const QuestPlace QuestPlaces[] = {
    {"AnimJambe", 980.f, 3025.f, 980.f},
    {"AnimBouteille", 2880.f, 2024.f, 2880.f},
    {"AnimObjet3", 4750.f, 2780.f, 4745.f},
};
constexpr float QuestRadius = 15.f;
/// The sensor lies this share of the picture's height below its top.
constexpr float QuestSensorDivisor = 1.25f;

// The hero.
const Vec HeroStart(800.f, 780.f);
constexpr int HeroArrows = 10;
/// One catch is enough.
constexpr int HeroHealth = 1;

// Guards: route, spawn, home, direction (also the rest direction).
struct GuardPlace
{
    int route;
    Vec spawn;
    // Where resetGuards puts the guard back, which may differ from the spawn: guard 1 appears at
    // (1330, 1160) but returns to (1500, 1250).
    Vec home;
    Vec direction;
};
const GuardPlace Guards[] = {
    {1, {1330.f, 1160.f}, {1500.f, 1250.f}, {0.85f, 0.511f}},
    {2, {2400.f, 2950.f}, {2400.f, 2950.f}, {0.919f, -0.393f}},
    {3, {1750.f, 2272.f}, {1750.f, 2272.f}, {-0.674f, 0.737f}},
    // Its corners set its way from the first frame.
    {4, {3235.f, 2107.f}, {3235.f, 2107.f}, {0.f, 0.f}},
    {5, {3900.f, 3100.f}, {3900.f, 3100.f}, {1.f, 0.f}},
    {6, {3700.f, 1250.f}, {3700.f, 1250.f}, {0.f, 1.f}},
    {7, {3880.f, 1250.f}, {3880.f, 1250.f}, {0.f, 1.f}},
    {8, {4600.f, 700.f}, {4600.f, 700.f}, {0.f, 1.f}},
    {9, {4500.f, 600.f}, {4500.f, 600.f}, {0.f, 1.f}},
    {10, {4650.f, 580.f}, {4650.f, 580.f}, {0.f, 1.f}},
    {11, {4565.f, 513.f}, {4565.f, 513.f}, {0.f, 1.f}},
};

ombel::DataManager* data()
{
    return ombel::DataManager::getInstance();
}

/// A sprite of the animation name (looked up without a group); an empty sprite when it is missing.
std::unique_ptr<ombel::Sprite> spriteOf(const char* name)
{
    return std::make_unique<ombel::Sprite>(data()->getAnimation(name, ""));
}

/// A sound on the buffer name (none when it is not loaded).
std::unique_ptr<sf::Sound> soundOn(const char* name)
{
    // A sound object is returned even without a buffer, so callers may use it without a null
    // check; it then plays nothing.
    auto sound = std::make_unique<sf::Sound>();
    if (const sf::SoundBuffer* buffer = data()->getSound(name))
        sound->setBuffer(*buffer);
    return sound;
}

void setVolume(sf::Sound& sound, float volume)
{
    // Called every frame for the ambience, so the trace gets an event only when the volume read
    // back differs from the one asked for.
    if (sound.getVolume() != volume)
        AudioTrace::report(AudioEvent(AudioEvent::Kind::Volume, &sound, std::string(), true, volume));
    sound.setVolume(volume);
}

void play(sf::Sound& sound)
{
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Play, &sound, std::string(), true, sound.getVolume()));
    sound.play();
}

bool isPlayerBody(const kinra::PhysicObject* body)
{
    // Accepts null, and goes by the body's group rather than by comparing it with the current
    // player's body.
    return body != nullptr && body->getPhysicGroupId() == PhysicsGroup::PlayerBody;
}

} // namespace

Level3::Level3()
{
    // Comes first because it makes the ambience played just below and loads the animations that
    // the quest objects need.
    loadResources();
    ambience->setLoop(true);
    play(*ambience);
    // Cleared before the door sensors exist, so a level restarted after an arrest indoors begins
    // with the outdoor view.
    insideHouse = false;
    buildDoorSensors();
    buildQuestObjects();
    setupPlayer();
    buildGuards();
    buildNpcs();
}

Level3::~Level3()
{
    // Sprites and sounds go before the final unload, because they refer to images and buffers held
    // by the resources. An sf::Sound in particular keeps only a pointer to its buffer.
    occluder.reset();
    while (!houses.empty())
        houses.pop_back();
    // The sensors own their shapes.
    for (std::unique_ptr<QuestObject>& object : questObjects)
        releaseBody(object->sensor);
    // The list is global and buildQuestObjects only appends, so entries left here would shift the
    // indexes used by the next level's callbacks.
    questObjects.clear();
    houseDoors.reset();
    apparition.reset();
    if (ambience != nullptr)
    {
        ambience->stop();
        AudioTrace::report(AudioEvent(AudioEvent::Kind::Stop, ambience.get()));
    }
    ambience.reset();
    questObjectSound.reset();
    LevelKit::unload(Resources);
}

std::vector<TalkBox> Level3::talkBoxes()
{
    return Villagers::talkBoxes();
}

std::vector<std::string> Level3::assetFiles()
{
    std::vector<std::string> files = LevelKit::files(Resources);
    // The guard picture is loaded by buildGuards and is not in Resources, so it has to be added by
    // hand. The apparition's animation is not listed, being only looked up.
    files.push_back(dataFile(GuardImage.file));
    return files;
}

void Level3::loadResources()
{
    LevelKit::load(Resources);
    for (const Picture& house : Houses)
    {
        // The order of this vector is the drawing order indoors.
        houses.push_back(spriteOf(house.animation));
        houses.back()->setPosition(Vec(house.x, house.y), 1);
    }
    occluder = std::make_unique<ombel::Sprite>(data()->getImage(OccluderImage));
    ambience = soundOn(AmbienceSound);
    setVolume(*ambience, musicVolume() * AmbienceStartShare);
    questObjectSound = soundOn(PickUpSound);
    Guard_ISO::loadAnimations();
    buildApparition();
}

void Level3::buildApparition()
{
    ombel::Animation* animation = data()->getAnimation(ApparitionAnimation, "");
    // A missing animation is not fatal: the pointer stays null and drawApparition then draws
    // nothing.
    if (animation == nullptr)
    {
        tools::Logger::print(stdout, "Level3: animation %s missing, no apparition\n", ApparitionAnimation);
        return;
    }
    apparition = std::make_unique<ombel::Sprite>(animation);
    apparition->setRelativeOrigin(Vec(0.5f, 0.5f));
}

void Level3::buildDoorSensors()
{
    houseDoors = std::make_unique<HouseDoors>(&onHouseDoorEnter, &onHouseDoorLeave);
}

void Level3::buildQuestObjects()
{
    // A callback is not told which object it belongs to, so there is one function per object,
    // paired by position with the rows of QuestPlaces. A new row needs its own callback with the
    // matching index, or this array is read past its end.
    kinra::PhysicObject::CollisionCallback callbacks[] = {&onQuestObject1Contact, &onQuestObject2Contact,
                                                          &onQuestObject3Contact};
    std::size_t index = 0;
    for (const QuestPlace& place : QuestPlaces)
    {
        auto object = std::make_unique<QuestObject>();
        object->picture = spriteOf(place.animation);
        object->picture->setPosition(Vec(place.x, place.y), 1);
        // Centres the sensor across the picture, starting from sensorX rather than from the
        // picture's own x.
        const float width = static_cast<float>(object->picture->getWidth() / 2);
        // Puts the sensor in the lower part of the picture: one 100 units high gives 100 / 1.25 =
        // 80 below the top.
        const float height = static_cast<float>(object->picture->getHeight()) / QuestSensorDivisor;
        object->sensor =
            LevelKit::makeSensor(LevelKit::circle(QuestRadius), {Vec(place.sensorX + width, place.y + height),
                                                                 PhysicsGroup::QuestObjects, callbacks[index++]});
        object->sensor->getBoundingShapeTo(object->shape);
        questObjects.push_back(std::move(object));
    }
}

void Level3::setupPlayer()
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // The ground is seen from above, so nothing may fall towards larger y.
    world->setGravity(Vec(0.f, 0.f));
    switchPlayerKind(GROUP_ISOMETRIC);
    caughtTimer = 0.f;
    // Fetched after the switch, so that the arrows, health and place go to the isometric player
    // and not to the one used before.
    Player* player = currentPlayer();
    placePlayer(player, HeroStart.x, HeroStart.y, 0.f);
    player->arrows = HeroArrows;
    player->health = HeroHealth;
    kinra::PhysicGroup* group = world->getGroup(PhysicsGroup::PlayerBody);
    // The group may not exist yet, so it is created on demand; buildGuards does the same and does
    // not rely on this call having run.
    if (group == nullptr)
        group = world->createGroup(PhysicsGroup::PlayerBody);
    // Pairs the player's group with the door and quest sensors, whose callbacks react to the
    // player's body alone. The guards' detection group is added in buildGuards.
    for (int other : {PhysicsGroup::HouseDoorEnter, PhysicsGroup::HouseDoorLeave, PhysicsGroup::QuestObjects})
        group->addInteractingGroup(other, false);
}

void Level3::buildGuards()
{
    // A missing file is reported by the resource manager; the guards then show nothing.
    static_cast<void>(LevelKit::load(GuardImage));
    for (const GuardPlace& place : Guards)
    {
        auto guard = std::make_unique<Guard_ISO>();
        placeEntity(guard.get(), place.spawn.x, place.spawn.y, 0.f);
        guard->route = place.route;
        guard->homePosition = kinra::Vector3<float>(place.home.x, place.home.y, 0.f);
        guard->direction = place.direction;
        // Kept apart from direction, which changes as the guard moves, so that resetGuards can
        // restore the first heading.
        guard->restDirection = place.direction;
        addCharacter(std::move(guard));
    }
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    kinra::PhysicGroup* group = world->getGroup(PhysicsGroup::PlayerBody);
    if (group == nullptr)
        group = world->createGroup(PhysicsGroup::PlayerBody);
    group->addInteractingGroup(PhysicsGroup::GuardDetection, false);
}

void Level3::buildNpcs()
{
    npcs = Villagers::make();
}

// Recounts the taken flags at each call, so no separate counter can drift from them. The result
// always holds a value here, 0 before the first find.
std::optional<int> Level3::foundItemCount() const
{
    int found = 0;
    for (const std::unique_ptr<QuestObject>& object : questObjects)
        found += object->taken ? 1 : 0;
    return found;
}

void Level3::update()
{
    if (ambience != nullptr)
        setVolume(*ambience, musicVolume() * AmbienceShare);
    // Drawing comes before the game manager's update, so the picture shows the state left by the
    // previous frame. The apparition is drawn last, after everything draw has put down.
    draw();
    GameManager::getInstance()->update();
    checkExits();
    drawApparition();
}

void Level3::checkExits()
{
    // Null when the current player is not the isometric kind; neither the exit nor the arrest
    // applies then.
    auto* hero = currentPlayerAs<PlayerISO>();
    if (hero == nullptr)
        return;
    // All three conditions must hold: far enough right, high enough up (y grows downwards) and
    // armed. Reaching the corner unarmed does nothing.
    if (hero->x >= ExitX && hero->y <= ExitY && hero->armed != 0)
        goToLevelAfter(STATE_LEVEL3);
    // Time is counted only while the hero is frozen. Once the timer has passed the delay the
    // restart has been asked for, and this test keeps it from being asked again before the level
    // is rebuilt, which sets the timer back to 0.
    if (!hero->frozen || caughtTimer > ArrestDelay)
        return;
    caughtTimer += elapsed();
    // The frame that reaches the delay goes on to the restart in the same call: with 0.01 left, a
    // frame of 0.016 is enough.
    if (caughtTimer < ArrestDelay)
        return;
    // Health and movement are given back before the restart, so the hero does not enter the new
    // level still caught.
    hero->health = HeroHealth;
    hero->frozen = false;
    goToLevel(STATE_LEVEL3);
}

void Level3::drawApparition()
{
    // Exact, unlike distance2D's quick root: the bounds at ApparitionNear and 100 units farther hold as stated.
    const Player* player = currentPlayer();
    const float distance = std::hypot(player->x - ApparitionPoint.x, player->y - ApparitionPoint.y);
    // Beyond this reach no random number is drawn at all.
    if (distance >= ApparitionReach)
        return;
    const int threshold = static_cast<int>(distance - ApparitionNear);
    // The threshold is the chance in percent of staying hidden. At ApparitionNear or closer it is
    // 0 or less, so the picture shows every frame; 30 units farther, draws 0 to 29 hide it and it
    // shows about 70 times in 100; from 100 units on it never shows. The draw comes first in the
    // test, so a number is used up even when the picture is missing.
    if (gameRand() % 100 < threshold || apparition == nullptr)
        return;
    const sf::FloatRect view = cameraView();
    apparition->setPosition(Vec(view.left + view.width / 2.f, view.top + view.height / 2.f), 1);
    drawGraphic(apparition.get(), "apparition");
}

void Level3::draw()
{
    if (insideHouse)
        drawIndoors();
    else
        drawOutdoors();
    drawCursor();
}

void Level3::drawOutdoors()
{
    GameManager* game = GameManager::getInstance();
    LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    // Without a current section the backdrop and near layers are skipped, but entities and player
    // are still drawn.
    if (section != nullptr)
        section->drawFar();
    game->drawBehindEntities();
    currentPlayer()->draw();
    game->drawFrontEntities();
    if (section != nullptr)
        section->drawNear();
    // The display is made by the first draw into a window: it loads pictures.
    if (ombel::SFMLManager::getInstance()->getRenderTexture() != nullptr)
        Hud::getInstance()->draw();
}

void Level3::drawIndoors()
{
    // Repeated for every frame drawn indoors, so the guards are held at home and forget any chase
    // until the hero steps outside.
    resetGuards();
    const Player* player = currentPlayer();
    const int halfWidth = occluder->getWidth() / 2;
    const int halfHeight = occluder->getHeight() / 2;
    // Centres the occluder on the hero each frame, so it follows every step. It is drawn last,
    // over the houses, the objects and the hero.
    occluder->setPosition(Vec(player->x - static_cast<float>(halfWidth), player->y - static_cast<float>(halfHeight)),
                          1);
    for (const std::unique_ptr<ombel::Sprite>& house : houses)
        drawGraphic(house.get(), "house");
    for (const std::unique_ptr<QuestObject>& object : questObjects)
        if (!object->taken)
            drawGraphic(object->picture.get(), "questObject");
    currentPlayer()->draw();
    drawGraphic(occluder.get(), "occluder");
}

void Level3::resetGuards()
{
    for (Entity* entity : GameManager::getInstance()->characters)
    {
        // The list also holds other characters, and the cast below is valid only for this type.
        if (entity->type != EntityType::IsometricGuard)
            continue;
        auto* guard = static_cast<Guard_ISO*>(entity);
        placeEntity(guard, guard->homePosition.x, guard->homePosition.y, guard->homePosition.z);
        guard->direction = guard->restDirection;
        guard->chasing = false;
    }
}

int Level3::onHouseDoorEnter(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    // Only ever sets the flag, as the leave callback only clears it, so repeated contacts with the
    // same door change nothing. Contacts that arrive while this level is not the current one are
    // ignored.
    if (isPlayerBody(other) && LevelKit::currentLevel<Level3>() != nullptr)
        insideHouse = true;
    return 0;
}

int Level3::onHouseDoorLeave(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    if (isPlayerBody(other) && LevelKit::currentLevel<Level3>() != nullptr)
        insideHouse = false;
    return 0;
}

// Shared by the quest callbacks. Ignores bodies other than the player's, contacts outside this
// level and an index with no object, as when the list has been emptied.
void Level3::takeQuestObject(std::size_t index, const kinra::PhysicObject* other)
{
    if (!isPlayerBody(other) || LevelKit::currentLevel<Level3>() == nullptr || index >= questObjects.size())
        return;
    QuestObject& object = *questObjects[index];
    // The sensor stays in place after the pick-up, so later contacts end here and the sound plays
    // once per object.
    if (object.taken)
        return;
    if (questObjectSound != nullptr)
        play(*questObjectSound);
    // From now on drawIndoors leaves the picture out and foundItemCount includes the object.
    object.taken = true;
}

int Level3::onQuestObject1Contact(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    takeQuestObject(0, other);
    return 0;
}

int Level3::onQuestObject2Contact(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    takeQuestObject(1, other);
    return 0;
}

int Level3::onQuestObject3Contact(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    takeQuestObject(2, other);
    return 0;
}
