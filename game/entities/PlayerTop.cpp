/*
 * Moves, aims and draws the hero of the top-view levels by turning held direction keys into a body
 * velocity and the mouse position into a sprite rotation. The constructor builds the body and
 * loads the resources, and loadLevelSprite must follow before there is a graphic to show. In the
 * maze two calls share the work: update handles bow and death, updateMaze the walking, and they
 * meet in the aiming flag, which the first sets and the second clears when the hero walks. The
 * entity's position is copied from the body, so a new velocity shows there only after a physics
 * step.
 */
#include "game/entities/PlayerTop.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/common/PlayerActions.h"
#include "game/common/ProgramState.h"
#include "game/common/SoundPlayer.h"
#include "game/entities/Arrow.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "graphics/Sprite.h"

#include <string>

namespace
{

// Computed during static initialisation, so dataFile must not depend on objects of other source
// files that may be initialised later.
const std::string Folder = dataFile("Asset/Entity/Player/PlayerTop/");

struct ImageFile
{
    const char* name;
    const char* file;
};
/// The still image's file name holds the byte 0xEA (an e with a circumflex in the Windows-1252 code page), as
/// the data tree holds it.
const ImageFile Images[] = {
    {"Keoli", "TestHeros.png"},
    {"Player_Arret", "PlayerTopMaze/arr\xEA"
                     "t.png"},
    {"Arret_Top", "PlayerTopMaze/arret.png"},
};
const char* const AnimationFiles[] = {
    "PlayerTopMaze/PlayerTOP",
    "PlayerTopMaze/PlayerTOPARROW",
    "PlayerTopMaze/PlayerTOPF",
    "PlayerTOPMirr/PlayerTOPWalk.anm",
};

const char* const StillImage = "Player_Arret";
const char* const WalkAnimation = "PlayerTOP";
const char* const BowAnimation = "PlayerTOPARROW";
const char* const MirrorAnimation = "animation_PlayerTopMirr";

const char* const FootstepSound = "pas";
const std::string FootstepFile = dataFile("Audio/SE/labyrinth/pas.ogg");

constexpr float BodySize = 20.f;
const kinra::Vector2<float> Start(1250.f, 1200.f);
constexpr float MaxSpeed = 100000.f;
constexpr float Resistance = 0.5f;
constexpr float Bouncing = 0.1f;

constexpr int RestoredHealth = 3;
/// The maze's bow sprite is drawn turned this much less than the aim.
constexpr float MazeAimOffset = 30.f;
/// A shot starts this far up and left of the hero, toward the mouse moved this far down and right.
constexpr float ShotStart = 65.f;
constexpr float ShotAim = 75.f;
constexpr float ShotScale = 0.5f;

/// The first matching line wins: diagonals before single directions.
const PlayerTop::Direction Directions[] = {
    {true, false, true, false, {-200.f, 200.f}, 45.f, {-350.f, 350.f}},
    {true, false, false, true, {200.f, 200.f}, -45.f, {350.f, 350.f}},
    {false, true, true, false, {-200.f, -200.f}, 135.f, {-350.f, -350.f}},
    {false, true, false, true, {200.f, -200.f}, -135.f, {350.f, -350.f}},
    {true, false, false, false, {0.f, 300.f}, 0.f, {0.f, 500.f}},
    {false, true, false, false, {0.f, -300.f}, 180.f, {0.f, -500.f}},
    {false, false, true, false, {-300.f, 0.f}, 90.f, {-500.f, 0.f}},
    {false, false, false, true, {300.f, 0.f}, -90.f, {500.f, 0.f}},
};

/// A needed byte must be held; the others may be anything.
bool matches(const PlayerTop::Direction& line, const PlayerActions& keys)
{
    // Extra keys do not spoil a match, which is why the table's order decides. Down, up and left
    // held together match the down-left line first; left and right alone end on the left line.
    return (!line.down || keys.moveDown != 0) && (!line.up || keys.moveUp != 0) && (!line.left || keys.moveLeft != 0) &&
           (!line.right || keys.moveRight != 0);
}

/// The mouse in world coordinates; none without a mouse.
bool mouseInWorld(kinra::Vector2<float>& position)
{
    // Returns false with position untouched, so callers must test the result before using it.
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    if (mouse == nullptr)
        return false;
    position = mouse->getPosition(false);
    return true;
}

} // namespace

PlayerTop::PlayerTop(const Player& from) : Player(from), aimDirection(0.f, 0.f)
{
    makeBody(BodySize, BodySize, Start.x, Start.y);
    loadResources();
    footsteps = std::make_unique<SoundPlayer>();
    footsteps->addSound(FootstepSound, FootstepFile);
    footsteps->selectSound(FootstepSound);
    footsteps->sound.setLoop(true);
}

PlayerTop::~PlayerTop()
{
    // Runs before the members are destroyed, so the footsteps object still exists here.
    stopFootsteps();
}

void PlayerTop::makeBody(float width, float height, float x, float y)
{
    auto* made = new kinra::DynamicObject(new kinra::BoundingConvex(width, height));
    made->setPosition(kinra::Vector2<float>(x, y), true);
    made->setMaxSpeed(MaxSpeed);
    made->setEnvironmentResistance(Resistance);
    made->bouncingCoef = Bouncing;
    made->gravityEnabled = false;
    // Emptying the list before addBody keeps the rule that body is its sole entry.
    while (!bodies.empty())
    {
        releaseBody(bodies.back());
        bodies.pop_back();
    }
    body = made;
    addBody(made, PhysicsGroup::PlayerBody);
}

void PlayerTop::loadResources()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (const ImageFile& image : Images)
        data->loadImage(image.name, Folder + image.file, nullptr, false, "General");
    // The resource manager reports a file it cannot load; that animation's name then shows nothing.
    for (const char* file : AnimationFiles)
        static_cast<void>(data->loadAnimation(Folder + file, "General"));
}

std::vector<std::string> PlayerTop::assetFiles()
{
    // Built from the same tables as loadResources, so a new entry there is listed here as well:
    // three images, four animations and one sound make eight paths.
    std::vector<std::string> files;
    for (const ImageFile& image : Images)
        files.push_back(Folder + image.file);
    for (const char* file : AnimationFiles)
        files.push_back(Folder + file);
    files.push_back(FootstepFile);
    return files;
}

const PlayerTop::Direction* PlayerTop::findDirection(const PlayerActions& keys)
{
    // The pointer returned leads into the static table, so it stays valid and must not be freed.
    // Diagonal lines carry 200 on both axes, about 283 px/s in total, close to the 300 of a
    // straight walk.
    for (const Direction& line : Directions)
        if (matches(line, keys))
            return &line;
    return nullptr;
}

void PlayerTop::update()
{
    // Read once, so the tests below agree with one another even if requestLevel changes the state.
    const int flag = currentStateFlag();
    if (flag == STATE_LABYRINTH)
        shootInMaze();
    if (health <= 0 && (flag == STATE_LABYRINTH || flag == STATE_LEVEL_MIRROR))
    {
        // The same player lives on through the loading screen: its footsteps must not.
        stopFootsteps();
        // Without this the hit points would still be at zero or below on the next update and the
        // maze would be requested again.
        if (flag == STATE_LABYRINTH)
            health = RestoredHealth;
        // The mirror room's constructor restores the hit points.
        static_cast<void>(requestLevel(flag));
    }
    if (flag == STATE_LEVEL_MIRROR)
        updateMirror();
}

void PlayerTop::plainArrowStruck()
{
    plainArrowHitEnemy = 1;
}

void PlayerTop::draw()
{
    drawGraphic(graphic);
}

void PlayerTop::placeHero()
{
    // Integer halves: a graphic 75 wide adds 37. With the body at (1250, 1200) and a 130 x 100
    // graphic the entity stands at (1315, 1250).
    const int halfWidth = graphic != nullptr ? graphic->getWidth() / 2 : 0;
    const int halfHeight = graphic != nullptr ? graphic->getHeight() / 2 : 0;
    const kinra::Vector2<float> centre = body->getPosition();
    setPosition(centre.x + static_cast<float>(halfWidth), centre.y + static_cast<float>(halfHeight), 0.f);
}

void PlayerTop::updateMaze()
{
    if (graphic != nullptr)
        graphic->pauseAnimation();
    // Cleared at the start and set again if a direction is held, so updateAnimation sees this
    // frame's value.
    moving = false;
    placeHero();
    const Direction* direction = findDirection(playerActions());
    kinra::Vector2<float> velocity(0.f, 0.f);
    if (direction != nullptr)
    {
        velocity = direction->mazeVelocity;
        if (graphic != nullptr)
            graphic->setRotation(direction->mazeRotation);
        // Walking puts the bow away; a shoot key still held draws it again on the next update.
        aiming = false;
        moving = true;
        playFootsteps();
    }
    // A zero velocity is not written: the world's resistance slows the body.
    if (!velocity.isZero())
        body->setLinearVelocity(velocity);
    // Must come after moving and aiming are settled, because it picks the picture from both.
    updateAnimation();
    if (direction == nullptr)
        stopFootsteps();
    if (aiming)
    {
        if (graphic != nullptr)
            graphic->resumeAnimation();
        // Done last, so that the aim decides the final rotation.
        aimAtMouse(MazeAimOffset);
    }
}

void PlayerTop::updateMirror()
{
    placeHero();
    const Direction* direction = findDirection(playerActions());
    kinra::Vector2<float> velocity = direction != nullptr ? direction->mirrorVelocity : kinra::Vector2<float>(0.f, 0.f);
    if (direction == nullptr && graphic != nullptr)
        graphic->pauseAnimation();
    if (!velocity.isZero())
        body->setLinearVelocity(velocity);
    aimAtMouse(0.f);
}

void PlayerTop::aimAtMouse(float offset)
{
    kinra::Vector2<float> mouse;
    if (!mouseInWorld(mouse))
        return;
    aimDirection = mouse - body->getPosition();
    aimDirection.normalize();
    aimAngle = aimDirection.getAngle(kinra::Vector2<float>(0.f, 1.f));
    // The angle has no sign, so the side of the mouse supplies it, in line with the direction
    // table. With offset 0, a mouse straight to the right gives 90 and a rotation of -90, one to
    // the left gives 90. The maze's offset of 30 turns these into -120 and 60.
    if (graphic != nullptr)
        graphic->setRotation((aimDirection.x < 0.f ? aimAngle : -aimAngle) - offset);
}

void PlayerTop::playFootsteps()
{
    // Called on each frame of walking; the flag keeps the loop from being started anew every time.
    if (footstepPlaying)
        return;
    // Plays at the window manager's sound-effect volume.
    footsteps->play();
    footstepPlaying = true;
}

void PlayerTop::stopFootsteps()
{
    // The sound only plays while the flag is set.
    if (!footstepPlaying)
        return;
    footstepPlaying = false;
    footsteps->stop();
}

void PlayerTop::updateAnimation()
{
    if (currentStateFlag() != STATE_LABYRINTH || graphic == nullptr)
        return;
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // Standing with the bow drawn fits neither branch, which leaves the bow animation from
    // shootInMaze in place.
    if (!moving && !aiming)
    {
        graphic->setImage(data->getImage(StillImage, "General"), false);
    }
    else if (moving)
    {
        if (ombel::Animation* walk = data->getAnimation(WalkAnimation, ""))
            graphic->playAnimation(walk);
        graphic->resumeAnimation();
    }
}

void PlayerTop::shootInMaze()
{
    const PlayerActions& keys = playerActions();
    if (keys.shoot != 0)
    {
        aiming = true;
        replaceAnimation(BowAnimation);
        graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        // The bow picture may differ in size from the last one and the position includes half that
        // size, so it is recomputed before the shot below uses x and y.
        placeHero();
    }
    kinra::Vector2<float> mouse;
    // The arrows test comes before the choice of stock, so maze arrows cannot be shot with arrows
    // at 0. The mouse is asked last, when all else allows the shot.
    if (!aiming || keys.attack == 0 || arrows <= 0 || !mouseInWorld(mouse))
        return;
    auto arrow = std::make_unique<Arrow>(x - ShotStart, y - ShotStart, z,
                                         kinra::Vector2<float>(mouse.x - x + ShotAim, mouse.y - y + ShotAim),
                                         PhysicsGroup::PlayerArrows);
    // With mazeArrows 2 and arrows 5, two shots bring the first to 0 and the third leaves arrows
    // at 4. The stock must stay a whole number: 0.5 would skip past 0 to -0.5 and go on being
    // spent.
    if (mazeArrows != 0.f)
    {
        arrow->mazeArrow = true;
        mazeArrows -= 1.f;
    }
    else
    {
        arrows -= 1;
    }
    // Set before the move below, which leaves the local pointer empty.
    arrow->graphic->setScale(ShotScale, ShotScale);
    addObject(std::move(arrow));
}

void PlayerTop::loadLevelSprite()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    const int flag = currentStateFlag();
    ombel::Sprite* made = nullptr;
    if (flag == STATE_LEVEL_MIRROR)
        made = new ombel::Sprite(data->getAnimation(MirrorAnimation, ""));
    else if (flag == STATE_LABYRINTH)
        made = new ombel::Sprite(data->getImage(StillImage, "General"));
    // The old sprite is deleted once its replacement exists; in other states made is null and the
    // current graphic is kept.
    if (made != nullptr)
    {
        delete graphic;
        graphic = made;
    }
    if (graphic == nullptr)
        return;
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    // On the body's centre, where every update puts it (placeHero), before the level's first draw.
    if (body != nullptr)
        graphic->setPosition(body->getPosition(), 1);
}
