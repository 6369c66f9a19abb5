/*
 * Builds the maze and runs its rules each frame. The constructor loads the images before any
 * picture is made, then creates the hero, werewolves, walls, clouds and pick-ups from the tables
 * below. update moves the clouds, then tests pick-ups and moonlight against the new positions,
 * draws, and lets the game manager run last. Contact callbacks only change flags: a cloud clears a
 * werewolf's hunting, which updateMoonlight may set again, and the exit sets exitReached, which
 * update reads at its end.
 */
#include "game/levels/Labyrinth.h"

#include "Core/DataManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/enemies/Werewolf.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/LevelKit.h"
#include "game/levels/labyrinth/MazeBats.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/ui/Dialog.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Color.hpp>

#include <cmath>

namespace
{

// The level's images.
const LevelKit::Resource Images[] = {
    LevelKit::image("background_silver", "Level/Labyrinth/Background/etoile.png"),
    LevelKit::image("background_silver_x3", "Level/Labyrinth/Background/etoile_x3.png"),
    LevelKit::image("arrow_silver", "Asset/Entity/Mob/Wolf/Women/w1.png"),
    LevelKit::image("Bat", "Asset/Entity/Mob/Bat_Maze/Bat_Maze.png"),
    LevelKit::image("nuage1", "Level/Labyrinth/Background/test_1.png"),
};
const char* const SilverImage = "background_silver";
const char* const SilverImageX3 = "background_silver_x3";
const char* const CloudImage = "nuage1";
const char* const ExitMarkerImage = "Next_Level";

// The text boxes.
const char* const DialogBox = "Asset/Interface/Dialbox/dial_pnj1.png";
struct HintBox
{
    const char* name;
    kinra::Vector2<float> position;
    kinra::Vector2<float> size;
    int linesPerPage;
    int characterSize;
    /// Negative: shown until paged.
    int displayTimeMs;
    const char* text;
};
const HintBox PlainArrowHint = {"dialog01",
                                {250.f, 600.f},
                                {800.f, 100.f},
                                2,
                                28,
                                4000,
                                "Ce n'est pas très efficace \n il me faudrait un autre type de flèche..."};
const HintBox SilverArrowHint = {"dialog02",
                                 {250.f, 600.f},
                                 {800.f, 100.f},
                                 2,
                                 28,
                                 4000,
                                 "Une flêche d'argent, intéressant.\n Voyons voir sur des loups.."};
const HintBox SlowHint = {
    "dialog03", {450.f, 640.f}, {500.f, 50.f}, 1, 35, -1, "Je dois continuer a avancer...lentement."};
const HintBox BowHelp = {"dialog04",
                         {250.f, 100.f},
                         {900.f, 325.f},
                         6,
                         35,
                         15000,
                         "Utilisez le clic droit pour sortir votre arc !\n \t\t\t\t\t\t Ajustez votre tir, \n puis "
                         "tirez avec le clic gauche ! \n \t\t\t\t\t\t Toutefois prudence !\n Pour une meilleur "
                         "stabilité, Keoli ne peut pas se \n\t\t\t\t\t déplacer pendant qu'il tire."};

std::unique_ptr<Dialog> makeDialog(const HintBox& hint)
{
    return std::make_unique<Dialog>(hint.name, hint.position, hint.size, hint.text, hint.linesPerPage,
                                    hint.characterSize, hint.displayTimeMs, dataFile(DialogBox), true);
}

// The hero.
const kinra::Vector2<float> HeroStart(100.f, 150.f);
constexpr float EntityDepth = 100.f;
constexpr int HeroHealth = 3;

// Werewolves, placed in this order.
const kinra::Vector2<float> Werewolves[] = {
    {450.f, 700.f},  {510.f, 120.f},   {835.f, 355.f},  {1120.f, 320.f}, {492.f, 781.f},   {640.f, 1240.f},
    {805.f, 800.f},  {1165.f, 1295.f}, {1370.f, 700.f}, {1740.f, 130.f}, {1580.f, 490.f},  {2160.f, 340.f},
    {1436.f, 925.f}, {2205.f, 1260.f}, {1929.f, 720.f}, {2240.f, 735.f}, {1830.f, 1250.f}, {1790.f, 965.f}};

// Boundary walls.
using LevelKit::Rect;
// Each row is width, height, then centre: the first wall is 1 wide and 1440 high around (0, 720),
// so it covers the left edge from y 0 to 1440.
const Rect Walls[] = {
    {1.f, 1440.f, 0.f, 720.f}, {1.f, 1440.f, 2560.f, 720.f}, {2560.f, 1.f, 1280.f, 0.f}, {2560.f, 1.f, 1280.f, 1440.f}};
constexpr float WallBouncing = 1.f;
constexpr float WallDamping = 0.f;

// Clouds, by index.
struct CloudRow
{
    float radius;
    kinra::Vector2<float> centre;
    kinra::Vector2<float> scale;
};
// The radius sizes the sensor, which decides who is sheltered; the scale sizes only the picture.
// Change them together, or the shade on screen no longer matches the shade that counts.
const CloudRow Clouds[] = {{200.f, {200.f, 200.f}, {2.1f, 2.6f}},   {200.f, {400.f, 400.f}, {2.1f, 2.6f}},
                           {250.f, {800.f, 800.f}, {2.3f, 3.2f}},   {300.f, {1542.f, 800.f}, {3.0f, 3.9f}},
                           {200.f, {1100.f, 1300.f}, {2.1f, 2.6f}}, {150.f, {100.f, 100.f}, {1.6f, 2.1f}}};
const sf::Color CloudTint(255, 255, 255, 100);
/// Units a frame, to the left.
constexpr float CloudStep = 1.f;
// Compared with the cloud's centre, not its rim: a cloud of radius 200 has its right rim at x 0
// when it reaches this line.
constexpr float CloudWrapLine = -200.f;
constexpr float CloudReturnX = 2700.f;
/// A returning cloud's height is a draw modulo this.
constexpr int MazeHeight = 1440;

// Silver-arrow pick-ups, by index.
struct SilverArrowPlace
{
    kinra::Vector2<float> position;
    int count;
};
const SilverArrowPlace SilverArrowPlaces[] = {{{300.f, 250.f}, 3},  {{655.f, 725.f}, 3},   {{1000.f, 1260.f}, 1},
                                              {{330.f, 1120.f}, 3}, {{2490.f, 1120.f}, 1}, {{1990.f, 200.f}, 3},
                                              {{1690.f, 1280.f}, 3}};
const kinra::Vector2<float> SilverOrigin(1.f, 0.8f);
/// The hero's entity takes a pick-up strictly inside this box, from the picture's position.
constexpr float PickUpLeft = 10.f;
constexpr float PickUpTop = 20.f;
constexpr float PickUpReach = 70.f;

// The exit and its marker.
const Rect ExitSensor = {200.f, 100.f, 2000.f, 0.f};
// With the exit centred on (2000, 0) the marker stands at (1850, -50).
const kinra::Vector2<float> ExitMarkerOffset(-150.f, -50.f);
constexpr float ExitMarkerRotation = 45.f;

// The slow walk box shows while the hero's entity lies strictly inside this strip.
constexpr float SlowStripRight = 100.f;
constexpr float SlowStripBottom = 500.f;

const kinra::Vector2<float> CameraCentre(1280.f, 360.f);

const kinra::Vector2<float> Centred(0.5f, 0.5f);

// The caller owns the result; the callers here put it in a unique_ptr at once. The image must have
// been loaded under this name before.
ombel::Sprite* newSprite(const char* image)
{
    return new ombel::Sprite(ombel::DataManager::getInstance()->getImage(image, "General"));
}

/// The top-view hero, or null when another kind is current.
PlayerTop* hero()
{
    return currentPlayerAs<PlayerTop>();
}

} // namespace

// Reads the same rows as makeDialog, so a changed text or size shows up in both. Being static, it
// needs no maze to be built.
std::vector<TalkBox> Labyrinth::talkBoxes()
{
    std::vector<TalkBox> boxes;
    for (const HintBox* hint : {&PlainArrowHint, &SilverArrowHint, &SlowHint, &BowHelp})
        boxes.push_back(TalkBox{hint->name, hint->text, hint->size, hint->characterSize, hint->linesPerPage});
    return boxes;
}

Labyrinth::Labyrinth()
{
    // Comes first because the pictures made below look their images up by name.
    loadResources();

    plainArrowDialog = makeDialog(PlainArrowHint);
    silverArrowDialog = makeDialog(SilverArrowHint);
    slowDialog = makeDialog(SlowHint);
    bowHelpDialog = makeDialog(BowHelp);

    bats = std::make_unique<MazeBats>();

    // The switch replaces the player: it is read again afterwards.
    switchPlayerKind(GROUP_TOP_VIEW);
    // With another kind of player the hero's setup is skipped and the rest of the maze is still
    // built.
    if (PlayerTop* player = hero())
    {
        player->loadLevelSprite();
        placePlayer(player, HeroStart.x, HeroStart.y, EntityDepth);
        player->health = HeroHealth;
        player->hasBow = true;
        // Silver arrows start from none each time the maze is built, so a restart after a death
        // keeps none from the last try.
        player->mazeArrows = 0.f;
    }

    // All made, then all placed, then all listed.
    std::vector<std::unique_ptr<Werewolf>> werewolves;
    for (std::size_t i = 0; i < std::size(Werewolves); ++i)
        werewolves.push_back(std::make_unique<Werewolf>());
    for (std::size_t i = 0; i < werewolves.size(); ++i)
        placeEntity(werewolves[i].get(), Werewolves[i].x, Werewolves[i].y, EntityDepth);
    // Moving empties each pointer in the vector, so the placing above has to be finished before
    // this loop.
    for (std::unique_ptr<Werewolf>& werewolf : werewolves)
        addCharacter(std::move(werewolf));

    for (const Rect& wall : Walls)
        addWall(wall.width, wall.height, wall.x, wall.y);
    for (std::size_t i = 0; i < std::size(Clouds); ++i)
        addCloud(Clouds[i].radius, Clouds[i].centre.x, Clouds[i].centre.y, i, Clouds[i].scale.x, Clouds[i].scale.y);
    for (std::size_t i = 0; i < std::size(SilverArrowPlaces); ++i)
        addSilverArrow(i, SilverArrowPlaces[i].position.x, SilverArrowPlaces[i].position.y, SilverArrowPlaces[i].count);

    // The level keeps no pointer to this sensor; findExit looks it up again by its group among the
    // game manager's triggers.
    LevelKit::addTrigger(
        LevelKit::makeSensor(LevelKit::shapeOf(ExitSensor),
                             {LevelKit::centreOf(ExitSensor), PhysicsGroup::LevelExits, &onLabyrinthExitContact}));

    bats->loadSound();

    exitMarker.reset(newSprite(ExitMarkerImage));
    exitMarker->setRelativeOrigin(Centred);
    exitMarker->setRotation(ExitMarkerRotation);

    silverHint = false;
    Camera::getInstance()->setCenter(CameraCentre);
}

Labyrinth::~Labyrinth()
{
    // Each pointer leaves the vector right after its release, so no released body stays listed.
    while (!walls.empty())
    {
        releaseBody(walls.back());
        walls.pop_back();
    }
    while (!clouds.empty())
    {
        releaseBody(clouds.back());
        clouds.pop_back();
    }
    if (PlayerTop* player = hero())
        player->stopFootsteps();
    unloadResources();
}

void Labyrinth::loadResources()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (const LevelKit::Resource& image : Images)
    {
        // A name known already belongs to another owner (the shared images among them): not ours to load again.
        if (data->containsImage(image.name))
            continue;
        // A file that cannot be loaded is reported by the resource manager; its pictures then show nothing.
        if (LevelKit::load(image))
            m_loadedImages.push_back(image.name);
    }
}

void Labyrinth::unloadResources()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (const std::string& name : m_loadedImages)
        data->unloadImage(name, nullptr, false);
    // Emptying the list makes a second call release nothing.
    m_loadedImages.clear();
}

void Labyrinth::addWall(float width, float height, float x, float y)
{
    kinra::ColliderObject* wall = LevelKit::makeCollider(LevelKit::rectangle(width, height),
                                                         {kinra::Vector2<float>(x, y), PhysicsGroup::MazeWalls});
    wall->bouncingCoef = WallBouncing;
    wall->linearDamping = WallDamping;
    walls.push_back(wall);
}

void Labyrinth::addCloud(float radius, float x, float y, std::size_t index, float scaleX, float scaleY)
{
    kinra::Sensor* cloud = LevelKit::makeSensor(
        LevelKit::circle(radius), {kinra::Vector2<float>(x, y), PhysicsGroup::MazeClouds, &onCloudContact, this});
    // moveClouds shifts this sensor every frame, so it is not left static.
    cloud->setStatic(false);
    // Sensors are appended while pictures are stored by index, so clouds must be added in index
    // order from 0; otherwise moveClouds would pair a sensor with another cloud's picture.
    clouds.push_back(cloud);
    if (cloudSprites.size() <= index)
        cloudSprites.resize(index + 1);
    auto sprite = std::unique_ptr<ombel::Sprite>(newSprite(CloudImage));
    sprite->setPosition(kinra::Vector2<float>(x, y), 1);
    sprite->sf::Sprite::setColor(CloudTint);
    sprite->setScale(scaleX, scaleY);
    // With its origin in the middle, the picture can take the sensor's centre as its position.
    sprite->setRelativeOrigin(Centred);
    cloudSprites[index] = std::move(sprite);
}

void Labyrinth::addSilverArrow(std::size_t index, float x, float y, int count)
{
    if (silverArrows.size() <= index)
        silverArrows.resize(index + 1);
    SilverArrow& pickUp = silverArrows[index];
    // Only a count of 1 gets the single arrow; any other count shows the picture of three.
    pickUp.sprite.reset(newSprite(count == 1 ? SilverImage : SilverImageX3));
    pickUp.sprite->setPosition(kinra::Vector2<float>(x, y), 1);
    pickUp.sprite->setRelativeOrigin(SilverOrigin);
    pickUp.count = count;
}

void Labyrinth::moveClouds()
{
    for (std::size_t i = 0; i < clouds.size(); ++i)
    {
        kinra::Sensor* cloud = clouds[i];
        kinra::Vector2<float> centre = cloud->getPosition();
        // Set before the step below, so the picture shows the centre the sensor had on entry, one
        // unit right of where it ends up. Entries skipped when the vector was resized are null.
        if (i < cloudSprites.size() && cloudSprites[i] != nullptr)
            cloudSprites[i]->setPosition(centre, 1);
        centre.x -= CloudStep;
        // Drawn whether the cloud wraps or not.
        const int height = gameRand() % MazeHeight;
        // A centre at -199 steps to -200 and wraps at once: with a draw of 3000 it comes back at
        // (2700, 120), as 3000 modulo 1440 is 120.
        if (centre.x <= CloudWrapLine)
            centre = kinra::Vector2<float>(CloudReturnX, static_cast<float>(height));
        cloud->setPosition(centre, true);
    }
}

void Labyrinth::pickUpSilverArrows()
{
    PlayerTop* player = hero();
    if (player == nullptr)
        return;
    for (SilverArrow& pickUp : silverArrows)
    {
        // A taken pick-up keeps its entry, and the disabled update flag marks it as taken; without
        // this test it would give its arrows again on each frame the hero stays there.
        if (pickUp.sprite == nullptr || !pickUp.sprite->isUpdateEnabled())
            continue;
        const kinra::Vector2<float> at = pickUp.sprite->getPosition(1);
        // Both limits count from the picture's position: for a pick-up at (300, 250) the hero's x
        // must lie between 310 and 370 and his y between 270 and 320. The bounds themselves do not
        // count.
        const bool inside = at.x + PickUpLeft < player->x && player->x < at.x + PickUpReach &&
                            at.y + PickUpTop < player->y && player->y < at.y + PickUpReach;
        if (!inside)
            continue;
        player->mazeArrows += static_cast<float>(pickUp.count);
        pickUp.sprite->setUpdateEnabled(false);
        pickUp.sprite->setVisible(false);
        // If the hint is already on screen, another pick-up leaves it running and does not start
        // it afresh.
        silverHint = true;
    }
}

void Labyrinth::updateMoonlight()
{
    for (Entity* entity : GameManager::getInstance()->characters)
    {
        auto* werewolf = dynamic_cast<Werewolf*>(entity);
        // Tests one bit of the type: types 2 and 3 pass, while 1 and 4 are skipped and never set
        // hunting here.
        if (werewolf == nullptr || (werewolf->type & 2) == 0)
            continue;
        bool outside = true;
        for (const kinra::Sensor* cloud : clouds)
        {
            const kinra::Vector2<float> centre = cloud->getPosition();
            const float distance = std::hypot(werewolf->x - centre.x, werewolf->y - centre.y);
            // One covering cloud is enough, and later clouds cannot undo it. A werewolf at (805,
            // 800) is 5 units from a cloud of radius 250 at (800, 800), so it counts as sheltered;
            // at exactly 250 it would be outside.
            outside = outside && distance >= cloud->getRadius();
        }
        // Nothing is cleared for a sheltered werewolf: it keeps its current state until
        // onCloudContact stops it.
        if (outside)
            werewolf->hunting = true;
    }
}

bool Labyrinth::findExit(kinra::Vector2<float>& centre) const
{
    bool found = false;
    for (const kinra::PhysicObject* body : GameManager::getInstance()->triggers)
    {
        if (body == nullptr || body->getPhysicGroupId() != PhysicsGroup::LevelExits)
            continue;
        // There is no early return, so a later match overwrites an earlier one. Without a match
        // centre is left as the caller passed it, so the result must be checked before centre is
        // used.
        centre = body->getPosition();
        found = true;
    }
    return found;
}

void Labyrinth::updateHints()
{
    // Runs on each call without a condition and, unlike the two arrow hints, is not made anew when
    // finished.
    bowHelpDialog->update();
    bowHelpDialog->draw();

    if (silverHint)
    {
        silverArrowDialog->update();
        silverArrowDialog->draw();
        // A finished box is replaced by a fresh one, so that the next pick-up shows the text from
        // its start; clearing the flag keeps the new box hidden until then.
        if (silverArrowDialog->isFinished())
        {
            silverHint = false;
            silverArrowDialog = makeDialog(SilverArrowHint);
        }
    }

    PlayerTop* player = hero();
    // The flag lives on the player and is put back to 0 only when the box has finished, so the
    // text stays up over many frames after a single hit.
    if (player != nullptr && player->plainArrowHitEnemy == 1)
    {
        plainArrowDialog->update();
        plainArrowDialog->draw();
        if (plainArrowDialog->isFinished())
        {
            player->plainArrowHitEnemy = 0;
            plainArrowDialog = makeDialog(PlainArrowHint);
        }
    }

    // The bounds are strict, so the hero's start at x 100 is just outside the strip and the box
    // does not open by itself. It advances only while he stands inside.
    if (player != nullptr && player->x > 0.f && player->x < SlowStripRight && player->y > 0.f &&
        player->y < SlowStripBottom)
    {
        slowDialog->update();
        slowDialog->draw();
    }
}

void Labyrinth::update()
{
    // Only the top-view hero plays the maze; a dead one starts it again.
    PlayerTop* player = hero();
    if (player != nullptr && player->health <= 0)
    {
        // On this path the maze's own steps and drawing are skipped for the frame, but the game
        // manager below still runs.
        goToLevel(STATE_LABYRINTH);
    }
    else if (player != nullptr)
    {
        // Clouds move first so that the moonlight test uses this frame's positions, and pick-ups
        // are counted before the hero's controls run, so that new arrows are already in his count.
        moveClouds();
        pickUpSilverArrows();
        updateMoonlight();
        player->updateMaze();
        for (const SilverArrow& pickUp : silverArrows)
            if (pickUp.sprite != nullptr && pickUp.sprite->isVisible())
                drawGraphic(pickUp.sprite.get(), "silver");
        kinra::Vector2<float> exit;
        const bool hasExit = findExit(exit);
        bats->update();
        for (const auto& sprite : cloudSprites)
            drawGraphic(sprite.get(), "cloud");
        updateHints();
        if (hasExit)
        {
            exitMarker->setPosition(exit + ExitMarkerOffset, 1);
            drawGraphic(exitMarker.get(), "exitMarker");
        }
    }
    // Runs whatever the hero's state or kind. The exit flag is read after it, so a contact
    // reported during this call changes level in the same frame.
    GameManager::getInstance()->update();
    // The argument is the level being left, not the one to go to.
    if (exitReached)
        goToLevelAfter(STATE_LABYRINTH);
}

int Labyrinth::onCloudContact(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    // Other bodies fail the cast and are ignored. This clears hunting for any type of werewolf,
    // while updateMoonlight sets it again only for those with the tested bit.
    if (auto* werewolf = dynamic_cast<Werewolf*>(Entity::fromUserData(other->getUserData())))
        werewolf->hunting = false;
    return 0;
}

int Labyrinth::onLabyrinthExitContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    // The sensor is made without a user datum, so the maze is found through the current level; if
    // that is not a Labyrinth the contact does nothing. Neither body is examined, so whatever
    // touches the sensor counts.
    if (Labyrinth* maze = LevelKit::currentLevel<Labyrinth>())
        maze->exitReached = true;
    return 0;
}
