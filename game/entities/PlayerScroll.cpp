/*
 * Drives the side-view hero: each update turns the player's actions into forces and velocities on
 * one main body, then lays the contact and sword sensors around it. The sensors' static callbacks
 * find the hero through currentScrollPlayer and write contactState, contactTimer and the corner
 * flags, which control reads to decide what jump, cling and push may do. control settles movement
 * first and picks the animation afterwards, because the choice depends on the new state and its
 * effects write timers back. The shown animation's name is state too: while it is "player_death",
 * control rests and updateDeath counts towards the restart.
 */
#include "game/entities/PlayerScroll.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/common/SoundPlayer.h"
#include "game/entities/Arrow.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScrollAnimationTable.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Built during static initialisation, so dataFile must not rely on globals of another source file
// being ready.
const std::string PlayerFolder = dataFile("Asset/Entity/Player/Player_2D/");

// Both init and assetFiles walk this list, so an entry added here is loaded and reported alike.
const char* const AnimationFiles[] = {
    "Walk/Walk_sword_down/walk_sword_down.anm",
    "Walk/Walk_without_sword/walk_without_sword.anm",
    "Walk/Walk_sword_up/walk_sword_up.anm",
    "Slide/without_sword/slide_without_sword.anm",
    "Slide/sword_down/slide_sword_down.anm",
    "Slide/sword_up/slide_sword_up.anm",
    "Roll/sword_down/roll_sword_down.anm",
    "Roll/sword_up/Sliding_sword_up.anm",
    "Roll/without_sword/roll_without_sword.anm",
    "Jump_Double/Without_sword/doubleJump_without_sword.anm",
    "Jump_Double/Sword_down/doubleJump_sword_down.anm",
    "Jump_Double/Sword_up/doubleJump_sword_up.anm",
    "Jump_Impact/sword_down/impact_sword_down.anm",
    "Jump_Impact/without_sword/impact_without_sword.anm",
    "Fall/Fall_without_sword/fall_without_sword.anm",
    "Fall/Fall_sword_down/fall_sword_down.anm",
    "Fall/Fall_sword_up/fall_sword_up.anm",
    "Death/player_death.anm",
    "Jump/Without_sword/jump_without_sword.anm",
    "Jump/Sword_down/jump_sword_down.anm",
    "Jump/Sword_up/jump_sword_up.anm",
    "ClimbLadder/Player_climbingUp.anm",
    "ClimbLadder/Player_climbingDown.anm",
    "Attaque_epee/coup_1_standing/sword_rotat_stand.anm",
    "Attaque_epee/Coup_1_Walk/sword_rotat_walk.anm",
    "Attaque_epee/enchainement_standing/sword_horiz_stand.anm",
    "Attaque_epee/enchainement_walk/sword_horiz_walk.anm",
    "Attaque_epee/sortie_coup/sword_out_hit.anm",
    "Attaque_epee/sortie_coup_walk/sword_out_hit_walk.anm",
    "Standing/standing_sword_out/sword_release_stand.anm",
    "Standing/standing_sword_down/sword_down_stand.anm",
    "Standing/standing_without_sword/without_sword_stand.anm",
    "Attaque_epee/rangement_epee_standing/sword_put_away_stand.anm",
    "Attaque_Bow/Bow_stand_prepare/Bow_stand_prepare.anm",
    "Attaque_Bow/arc_tir/Bow_stand_fire.anm",
    "Walk/bow_walk_ready/Bow_walk_ready.anm",
    "Walk/bow_walk_fire/Bow_walk_fire.anm",
    "Walk/bow_walk_prepare/Bow_walk_prepare.anm",
};

const char* const StillImageFile = "SAUT_00194.png";
const char* const HurtSoundFile = "Audio/SE/keoli/se_hit.ogg";
const char* const DyingSoundFile = "Audio/SE/keoli/se_keoli_die.ogg";
const char* const IdleAnimation = "walk_sword_down";
const char* const DeathAnimation = "player_death";
/// Seconds out of every camera zone that kill the hero.
constexpr float OutOfZoneLimit = 2.f;
/// Seconds of the veil before the restart.
constexpr float DeathDuration = 1.6f;
const char* const HurtSoundName = "keoli_hit_se";
const char* const DyingSoundName = "keoli_die_se";

/// The body: 45 wide, 135 high, pointed at top and bottom.
const kinra::Vector2<float> Hexagon[] = {{-22.5f, -64.5f}, {0.f, -67.5f}, {22.5f, -64.5f},
                                         {22.5f, 55.5f},   {0.f, 67.5f},  {-22.5f, 55.5f}};

// One contact sensor. update hands the offsets to placeBodiesFromMain in table order, so a row's
// position decides which body it places.
struct SensorLayout
{
    float width;
    float height;
    kinra::PhysicObject::CollisionCallback callback;
    // From the body's centre, y downwards. The wall sensors' centres at x = 23 and -23 lie half a
    // pixel outside the hexagon's sides at 22.5, and the ground sensor's centre is on the bottom
    // point at y = 67.5.
    kinra::Vector2<float> offset;
};

/// Bodies 1 to 7: ground, corners and walls, with their places relative to the body's centre.
const SensorLayout ContactSensors[] = {
    {2.f, 1.f, &PlayerScroll::onPlayerGroundSensorContact, {0.f, 67.5f}},
    {2.f, 1.f, &PlayerScroll::onPlayerLeftCornerContact, {-21.2f, 55.5f}},
    {2.f, 1.f, &PlayerScroll::onPlayerRightCornerContact, {21.2f, 55.5f}},
    {1.f, 10.f, &PlayerScroll::onPlayerLeftUpperSensorContact, {-23.f, -30.f}},
    {1.f, 10.f, &PlayerScroll::onPlayerRightUpperSensorContact, {23.f, -30.f}},
    {1.f, 10.f, &PlayerScroll::onPlayerLeftLowerSensorContact, {-23.f, 30.f}},
    {1.f, 10.f, &PlayerScroll::onPlayerRightLowerSensorContact, {23.f, 30.f}},
};
/// Contact time gathered by the ground and wall sensors past which their state is taken (s).
constexpr float ContactTime = 0.2f;

/// The body's two lower edges, from its bottom point to each lower corner: a support meeting one of them (a ledge's
/// corner under the hero's slanted underside, where no sensor lies) holds him up as the ground does while he rests.
struct LowerEdge
{
    // The order of the two ends matters: swapped, inwardNormal would point out of the body and no
    // support would match the edge.
    kinra::Vector2<float> from;
    kinra::Vector2<float> to;
};
// Both run clockwise: bottom point to left corner, then right corner to bottom point.
const LowerEdge LowerEdges[] = {{Hexagon[4], Hexagon[5]}, {Hexagon[3], Hexagon[4]}};
/// A contact's normal this near (cosine) to an edge's inward normal presses on that edge.
constexpr float OnEdge = 0.999f;

/// The unit normal pointing into the body of its edge from a to b (the hexagon runs clockwise on screen).
kinra::Vector2<float> inwardNormal(const kinra::Vector2<float>& a, const kinra::Vector2<float>& b)
{
    // For the left lower edge, from (0, 67.5) to (-22.5, 55.5), dx is -22.5, dy is -12 and the
    // length 25.5, which gives about (0.47, -0.88): right and up, into the body. The two points
    // must differ, or the length divides by zero.
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    return kinra::Vector2<float>(-dy / length, dx / length);
}

/// The sword sensors' place on the side the sprite faces unflipped.
const kinra::Vector2<float> SwordOffset(32.5f, -20.f);

/// Groups the sword never hurts.
bool swordSpares(int group)
{
    // A group missing from this list can be hurt, so a new kind of object the sword should leave
    // alone needs a case here.
    switch (group)
    {
        case PhysicsGroup::SpiderWebs:
        case PhysicsGroup::SpiderLegs:
        case PhysicsGroup::Mine:
        case PhysicsGroup::LevelObjects:
        case PhysicsGroup::BossBody:
        case PhysicsGroup::BossMinion:
            return true;
        default:
            return false;
    }
}

/// The death sequence runs while the graphic shows "player_death".
bool showsDeath(const ombel::Sprite* graphic)
{
    return graphic != nullptr && graphic->getAnimationName() == DeathAnimation;
}

/// Whether graphic shows image as a still picture, not an animation.
bool showsImage(const ombel::Sprite* graphic, const tools::SharedCounted<ombel::Resource>& image)
{
    // Compares the resource pointers, not names or file paths. The empty animation name comes
    // first because an animated sprite must not count as the still picture.
    return graphic != nullptr && graphic->getAnimationName().empty() && graphic->getImage().get() == image.get();
}

/// The players' shared sounds (PlayerScroll::hurtSound, dyingSound).
std::unique_ptr<SoundPlayer> sharedHurtSound;
std::unique_ptr<SoundPlayer> sharedDyingSound;

} // namespace

PlayerScroll::PlayerScroll()
{
    init();
}

// Only the Player part is taken from other; the picture, body and sensors are built anew by init.
PlayerScroll::PlayerScroll(const Player& other) : Player(other)
{
    init();
}

PlayerScroll::~PlayerScroll() = default;

// Null while another kind of player is current, which is why the sensor callbacks test the result
// before they write to it.
PlayerScroll* currentScrollPlayer()
{
    return dynamic_cast<PlayerScroll*>(currentPlayer());
}

std::vector<std::string> PlayerScroll::assetFiles()
{
    std::vector<std::string> files;
    for (const char* file : AnimationFiles)
        files.push_back(PlayerFolder + file);
    files.push_back(PlayerFolder + StillImageFile);
    files.push_back(dataFile(HurtSoundFile));
    files.push_back(dataFile(DyingSoundFile));
    return files;
}

// Made on first use and shared by successive players, so a change of kind does not take the sound
// away. After releaseSounds the next call makes a new SoundPlayer, which lacks the sound until an
// init adds it again.
SoundPlayer& PlayerScroll::hurtSound()
{
    if (sharedHurtSound == nullptr)
        sharedHurtSound = std::make_unique<SoundPlayer>();
    return *sharedHurtSound;
}

SoundPlayer& PlayerScroll::dyingSound()
{
    if (sharedDyingSound == nullptr)
        sharedDyingSound = std::make_unique<SoundPlayer>();
    return *sharedDyingSound;
}

// References got earlier from hurtSound or dyingSound dangle after this call.
void PlayerScroll::releaseSounds()
{
    sharedHurtSound.reset();
    sharedDyingSound.reset();
}

// The order of the addBody calls is part of the contract: main body, contact sensors in table
// order, then the two sword sensors. update lists its offsets in that order, and SweepSensor and
// ThrustSensor are indices into bodies.
void PlayerScroll::init()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // The resource manager reports a file it cannot load; that animation's name then shows nothing.
    for (const char* file : AnimationFiles)
        static_cast<void>(data->loadAnimation(PlayerFolder + file, "General"));
    // Registered under the name control asks for when the hero clings to a wall.
    data->loadImage("PlayerStick", PlayerFolder + StillImageFile, nullptr, false, "General");
    replaceAnimation(IdleAnimation);

    bodyShape = new kinra::BoundingConvex(Hexagon, 6);
    body = new kinra::DynamicObject(bodyShape);
    body->setPosition(kinra::Vector2<float>(400.f, 180.f), true);
    body->setMaxSpeed(5000.f);
    body->linearDamping = 0.25f;
    body->gravityEnabled = true;
    body->setApplySupportReaction(true);
    // Must stay equal to AirResistance, which push compares with the body's value.
    body->setEnvironmentResistance(0.1f);
    addBody(body, PhysicsGroup::PlayerBody);

    for (const SensorLayout& sensor : ContactSensors)
        addBody(new kinra::Sensor(new kinra::BoundingConvex(sensor.width, sensor.height)), PhysicsGroup::PlayerSensors,
                sensor.callback);
    addBody(new kinra::Sensor(new kinra::BoundingCircle(45.f)), PhysicsGroup::PlayerSword, &onSwordContact);
    addBody(new kinra::Sensor(new kinra::BoundingConvex(105.f, 15.f)), PhysicsGroup::PlayerSword, &onSwordContact);
    // Off until updateSword starts a strike; while on, a Character that touches them loses health
    // through onSwordContact.
    bodies[SweepSensor]->setActive(false);
    bodies[ThrustSensor]->setActive(false);

    hurtSound().addSound(HurtSoundName, dataFile(HurtSoundFile));
    hurtSound().selectSound(HurtSoundName);
    dyingSound().addSound(DyingSoundName, dataFile(DyingSoundFile));
    dyingSound().selectSound(DyingSoundName);
}

// The order counts: control may move or resize the body, so the entity is placed on the body's
// centre afterwards, and the sensors follow once the sprite's flip is settled. The death check
// comes last and so sees health lost in control during the same frame.
void PlayerScroll::update()
{
    if (!showsDeath(graphic))
        control();
    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    if (keyboard != nullptr && keyboard->getKeyState(sf::Keyboard::A) == ombel::KeyState::Pressed)
    {
        // The key sets the count to ten rather than adding ten, so a fuller quiver shrinks to ten.
        hasBow = true;
        arrows = 10;
    }

    updateSword();
    // updateBow is skipped altogether during the cooldown, so the draw time and the facing towards
    // the mouse stand still too. At 60 frames a second the 0.14 s after a shot take nine frames.
    if (shootCooldown > 0.f)
        shootCooldown -= elapsed();
    else
        updateBow();
    const kinra::Vector2<float> centre = body->getPosition();
    setPosition(centre.x, centre.y, 0.f);

    std::vector<kinra::Vector2<float>> offsets;
    for (const SensorLayout& sensor : ContactSensors)
        offsets.push_back(sensor.offset);
    const bool flipped = graphic != nullptr && graphic->isFlipX();
    // Mirrors the sword with the sprite: flipped, the x offset of 32.5 becomes -32.5 while y stays
    // -20.
    const kinra::Vector2<float> sword(flipped ? -SwordOffset.x : SwordOffset.x, SwordOffset.y);
    // Pushed twice, once for each sword sensor; both share one place.
    offsets.push_back(sword);
    offsets.push_back(sword);
    placeBodiesFromMain(offsets);

    // Counts up from the last hit he survived; takeDamage lets a new one through from 1 s on.
    invulnerabilityTimer += elapsed();

    // Without a level section (one that failed to load) there is no zone to leave.
    if (playerOutsideCameraZones())
        outOfZoneTime += elapsed();
    else
        outOfZoneTime = 0.f;

    // Too long outside the zones kills without touching health, so the dying state is read from
    // the animation shown and not from health. A paused game starts no death.
    if ((health <= 0 || outOfZoneTime > OutOfZoneLimit) && !gamePaused() && graphic != nullptr)
        graphic->playAnimation(ombel::DataManager::getInstance()->getAnimation(DeathAnimation, ""));
    if (showsDeath(graphic))
        updateDeath();
}

// Runs once a frame while the death animation shows, darkening the view until the level is asked
// for again.
void PlayerScroll::updateDeath()
{
    deathTime += elapsed();
    ombel::Sprite veil(ombel::DataManager::getInstance()->getImage("pixel"));
    // Grows linearly: 0.8 s of the 1.6 s give 127. The last frame can pass the duration, so the
    // value is capped at 255 before it is narrowed to a byte.
    const int alpha = std::min(255, static_cast<int>(deathTime / DeathDuration * 255.f));
    // The qualified call picks SFML's own setColor, whatever ombel::Sprite declares under that
    // name.
    veil.sf::Sprite::setColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(alpha)));
    // Over the whole 1280 x 720 view.
    const sf::FloatRect view = cameraView();
    veil.setScale(view.width, view.height);
    veil.setPosition(kinra::Vector2<float>(view.left, view.top), 1);
    drawGraphic(&veil, "veil");

    if (deathTime <= DeathDuration)
        return;
    items.clear();
    // Both signs of dying end together, the time here and the animation in reset, so isDying turns
    // false and the sequence does not run on into the next attempt.
    deathTime = 0.f;
    reset();
    requestLevel(currentStateFlag());
}

// Gives back full health and arrows for a new attempt, whatever he had before.
void PlayerScroll::reset()
{
    actionState = Idle;
    replaceAnimation(IdleAnimation);
    arrows = 10;
    health = 3;
    recentVerticalSpeeds.clear();
    // playDeathAnimation sets the world's gravity to zero; without this line nothing here would
    // make him fall again. Positive y is downwards.
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 5300.f));
}

// Forgets contacts gathered at the former place. He counts as in the air until the sensors have
// reported for more than ContactTime again, and a spent cling is available once more.
void PlayerScroll::settle()
{
    Player::settle();
    contactState = InAir;
    contactTimer = 0.f;
    clingTimer = 0.f;
    leftCornerContact = false;
    rightCornerContact = false;
    recentVerticalSpeeds.clear();
}

// A hit he survives restarts the timer, so further hits within the next second are ignored. For
// example, 3 health and a hit of 1 leave 2, and the next hit counts once the timer has reached 1
// again.
void PlayerScroll::takeDamage(int amount)
{
    if (invulnerabilityTimer < 1.f)
        return;
    health -= amount;
    if (health > 0)
    {
        invulnerabilityTimer = 0.f;
        hurtSound().play();
    }
    else if (health == 0)
    {
        dyingSound().play();
    }
}

// Two strikes alternate. Each runs only while the other's time is exactly 0, so a press during one
// strike queues the other, which starts after the first has ended and its time is back at 0.
void PlayerScroll::updateSword()
{
    const float dt = elapsed();
    if (playerActions().attack != 0 && hasSword)
    {
        // With the sword sheathed the strike waits for the draw; a further press before the sword
        // is out sets the wait back to 0.2 s.
        if (!swordDrawn)
            strikeWindUp = 0.2f;
        if (firstStrikeTime == 0.f && secondStrikeTime == 0.f)
            firstStrike = true;
        else if (secondStrikeTime > 0.f)
            firstStrike = true;
        else if (firstStrikeTime > 0.f)
            secondStrike = true;
    }

    if (firstStrike && secondStrikeTime == 0.f && hasSword)
    {
        // The sword counts as drawn only once the wind-up has run out, and the sweep sensor stays
        // off until then.
        if (strikeWindUp <= 0.f)
        {
            swordDrawn = true;
            firstStrikeTime += dt;
            if (firstStrikeTime > 0.f)
                bodies[SweepSensor]->setActive(true);
        }
        else
        {
            strikeWindUp -= dt;
            if (strikeWindUp <= 0.f)
                strikeWindUp = 0.f;
        }
    }
    else if (secondStrike && firstStrikeTime == 0.f)
    {
        // Reached when the first strike is over or was never asked for; if both are waiting, the
        // first goes ahead.
        secondStrikeTime += dt;
        bodies[ThrustSensor]->setActive(true);
    }

    // At most one of the two times is above 0, so one branch is enough. Setting the time to 0 is
    // also what lets a queued strike of the other kind begin on the next frame.
    if (firstStrikeTime > 1.f)
    {
        firstStrikeTime = 0.f;
        firstStrike = false;
        bodies[SweepSensor]->setActive(false);
    }
    else if (secondStrikeTime > 1.f)
    {
        secondStrikeTime = 0.f;
        secondStrike = false;
        bodies[ThrustSensor]->setActive(false);
    }
}

// bowDrawTime has three meanings: above 0 the bow is being drawn, exactly 0 it is ready, and -1 no
// draw is under way. chooseAnimation starts a draw, and this method counts it down and fires.
void PlayerScroll::updateBow()
{
    if (bowDrawTime > 0.f)
    {
        bowDrawTime -= elapsed();
        // Clamped to exactly 0, because the shot below tests for equality; a small negative rest
        // would look like no draw at all.
        if (bowDrawTime < 0.f)
            bowDrawTime = 0.f;
    }
    ombel::InputManager* input = ombel::InputManager::getInstance();
    const ombel::Mouse* mouse = input->getMouse(0);
    if (mouse != nullptr)
        facingLeft = mouse->getPosition(false).x < x;

    const ombel::Joystick* joystick = input->getJoystick(0);
    // None means the button is up, not that it was let go this frame. Letting go early does not
    // stop the draw: the arrow leaves on the first frame the bow is ready with the button up on
    // either device.
    const bool released = (mouse != nullptr && mouse->getRightButtonState() == ombel::KeyState::None) ||
                          (joystick != nullptr && joystick->getButtonState(1) == ombel::KeyState::None);
    if (arrows <= 0 || shootCooldown > 0.f || !hasBow || bowDrawTime != 0.f || !released)
        return;
    // Without a cursor position nothing is spent: the arrow and the finished draw remain for the
    // next frame.
    const std::optional<kinra::Vector2<float>> cursor = cursorWorldPosition();
    if (!cursor)
        return;
    // The direction is cursor minus hero: from (400, 180) to a cursor at (700, 180) it is (300,
    // 0).
    addObject(std::make_unique<Arrow>(x, y, z, kinra::Vector2<float>(cursor->x - x, cursor->y - y),
                                      PhysicsGroup::PlayerArrows));
    arrows -= 1;
    shootCooldown = 0.14f;
    // The next shot needs a new draw, which only an effect in chooseAnimation starts.
    bowDrawTime = -1.f;
}

// Either sign is enough: on the first frame the animation already shows while deathTime is still
// 0.
bool PlayerScroll::isDying() const
{
    return deathTime != 0.f || showsDeath(graphic);
}

// Showing the animation is what starts the sequence, as update tests its name. Gravity goes to
// zero for the whole physics world, not just for him, until reset.
void PlayerScroll::playDeathAnimation()
{
    replaceAnimation(DeathAnimation);
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
}

float PlayerScroll::averageVerticalSpeed() const
{
    // With no samples the result is NaN, and comparisons such as control's "> 100" are then false,
    // so no fall is counted.
    if (recentVerticalSpeeds.empty())
        return std::numeric_limits<float>::quiet_NaN();
    return std::accumulate(recentVerticalSpeeds.begin(), recentVerticalSpeeds.end(), 0.f) /
           static_cast<float>(recentVerticalSpeeds.size());
}

// contactTimer is shared with the wall sensors and restOnLowerEdges and is not cleared when a
// contact breaks. It sums the frame times of the reports, so several sensors touching at once
// reach ContactTime sooner.
int PlayerScroll::onPlayerGroundSensorContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    PlayerScroll* hero = currentScrollPlayer();
    if (hero == nullptr)
        return 0;
    hero->contactTimer += elapsed();
    if (hero->contactTimer > ContactTime)
    {
        hero->contactState = OnGround;
        hero->contactTimer = 0.f;
    }
    // Ground under the bottom point outranks a corner touch: without this the edge slide would
    // push him off the floor he stands on.
    hero->leftCornerContact = false;
    hero->rightCornerContact = false;
    return 0;
}

// Takes effect at once, without waiting for ContactTime. Leaving OnGround means control treats him
// as slipping off the ledge instead of standing on it.
int PlayerScroll::onPlayerLeftCornerContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (PlayerScroll* hero = currentScrollPlayer())
    {
        hero->leftCornerContact = true;
        hero->contactState = InAir;
    }
    return 0;
}

int PlayerScroll::onPlayerRightCornerContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (PlayerScroll* hero = currentScrollPlayer())
    {
        hero->rightCornerContact = true;
        hero->contactState = InAir;
    }
    return 0;
}

// Tells a full wall from a single touch by needing both sensors of a side. On the left, the upper
// sensor's report with the left key held gives LeftUpperWall; the lower sensor then finds its
// partner's state and sets WallLeft. Ground contact is never overwritten here.
void PlayerScroll::wallContact(int partner, int wall, int own, bool direction)
{
    PlayerScroll* hero = currentScrollPlayer();
    if (hero == nullptr)
        return;
    hero->contactTimer += elapsed();
    if (hero->contactTimer <= ContactTime || hero->contactState == OnGround)
        return;
    if (hero->contactState == partner)
    {
        hero->contactState = wall;
        hero->contactTimer = 0.f;
    }
    else if (direction)
    {
        // The timer is left running, so the partner sensor can complete the wall on its very next
        // report.
        hero->contactState = own;
    }
}

// Upper and lower sensor name each other as partner, so it does not matter which of them touches
// first.
int PlayerScroll::onPlayerLeftUpperSensorContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    wallContact(LeftLowerWall, WallLeft, LeftUpperWall, playerActions().moveLeft != 0);
    return 0;
}

int PlayerScroll::onPlayerRightUpperSensorContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    wallContact(RightLowerWall, WallRight, RightUpperWall, playerActions().moveRight != 0);
    return 0;
}

int PlayerScroll::onPlayerLeftLowerSensorContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    wallContact(LeftUpperWall, WallLeft, LeftLowerWall, playerActions().moveLeft != 0);
    return 0;
}

int PlayerScroll::onPlayerRightLowerSensorContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    wallContact(RightUpperWall, WallRight, RightLowerWall, playerActions().moveRight != 0);
    return 0;
}

int PlayerScroll::onSwordContact(kinra::PhysicObject*, kinra::PhysicObject* other)
{
    if (other == nullptr || swordSpares(other->getPhysicGroupId()))
        return 0;
    // Things that are not a Character, and bodies without an entity, end as null in the cast and
    // lose nothing.
    if (auto* target = dynamic_cast<Character*>(Entity::fromUserData(other->getUserData())))
        target->health -= 1;
    return 0;
}

namespace
{

const char* const StillImage = "PlayerStick";
const char* const BowWalkFire = "Bow_walk_fire";
const char* const WalkingAnimations[] = {"walk_sword_down", "walk_without_sword", "walk_sword_up",
                                         "Bow_walk_ready",  "Bow_walk_fire",      "Bow_walk_prepare"};
/// A walking animation plays at this horizontal speed in px/s at speed 1.
const float WalkPace = 250.f;
// push takes a body resistance other than exactly this value as a sign that he is held at a wall.
const float AirResistance = 0.1f;
const float ClingResistance = 1.f;

// Gathers what chooseHeroAnimation may look at, so the choice works on a copy and reports its
// changes as effects. State the choice newly depends on has to be filled in here too.
HeroSnapshot snapshotOf(const PlayerScroll& hero, const PlayerActions& keys)
{
    HeroSnapshot s;
    s.current = hero.graphic != nullptr ? hero.graphic->getAnimationName() : std::string();
    const kinra::Vector2<float> velocity = hero.body->getLinearVelocity();
    s.vx = velocity.x;
    s.vy = velocity.y;
    // control stores this frame's vertical speed before it asks for an animation, so the mean is a
    // number by then.
    s.meanVerticalSpeed = hero.averageVerticalSpeed();
    s.moveLeft = keys.moveLeft != 0;
    s.moveRight = keys.moveRight != 0;
    s.moveUp = keys.moveUp != 0;
    s.moveDown = keys.moveDown != 0;
    s.shoot = keys.shoot != 0;
    s.actionState = hero.actionState;
    s.contactState = hero.contactState;
    s.moving = hero.moving;
    s.hasSword = hero.hasSword;
    s.swordDrawn = hero.swordDrawn;
    s.hasBow = hero.hasBow;
    s.arrows = hero.arrows;
    s.firstStrike = hero.firstStrike;
    s.secondStrike = hero.secondStrike;
    s.strikeWindUp = hero.strikeWindUp;
    s.bowDrawTime = hero.bowDrawTime;
    s.shootCooldown = hero.shootCooldown;
    s.bowWalkFireTime = hero.bowWalkFireTime;
    s.swordIdleTime = hero.swordIdleTime;
    s.clingTimer = hero.clingTimer;
    s.fallTime = hero.fallTime;
    s.timeSinceJump = hero.timeSinceJump;
    s.timeSinceDoubleJump = hero.timeSinceDoubleJump;
    s.timeSinceSlide = hero.timeSinceSlide;
    s.timeSinceRoll = hero.timeSinceRoll;
    s.timeSinceImpact = hero.timeSinceImpact;
    return s;
}

bool isWalking(const std::string& animation)
{
    for (const char* name : WalkingAnimations)
        if (animation == name)
            return true;
    return false;
}

} // namespace

// A ledge's corner under his slanted underside touches none of the sensors, so without this he
// would rest there as if in the air and have no ground jump. Any support that is not on a lower
// edge ends the check and leaves the matter to the sensors.
void PlayerScroll::restOnLowerEdges()
{
    bool onEdge = false;
    for (const kinra::Contact& contact : body->getContacts())
    {
        // Only what holds him up: a wall beside him or a ceiling above does not.
        if (!(contact.normal.y < 0.f))
            continue;
        // The normal must match the edge to within about 2.6 degrees. Flat ground, (0, -1), scores
        // only 0.88 against either edge and so does not count.
        const bool edge = std::any_of(std::begin(LowerEdges), std::end(LowerEdges),
                                      [&contact](const LowerEdge& lower)
                                      {
                                          const kinra::Vector2<float> inward = inwardNormal(lower.from, lower.to);
                                          return contact.normal.x * inward.x + contact.normal.y * inward.y >= OnEdge;
                                      });
        // Ground under his bottom point, or a slope under a corner, which his sensors meet.
        if (!edge)
            return;
        onEdge = true;
    }
    if (!onEdge)
        return;
    // As the ground sensor's touch.
    contactTimer += elapsed();
    if (contactTimer > ContactTime)
    {
        contactState = OnGround;
        contactTimer = 0.f;
    }
}

// actionState starts as Idle each frame and later steps overwrite it, so the last one that acts
// decides what the animation choice sees.
void PlayerScroll::control()
{
    const PlayerActions& keys = playerActions();
    const float dt = elapsed();

    if (swordDrawn && !moving)
        swordIdleTime += dt;
    else
        swordIdleTime = 0.f;

    const kinra::Vector2<float> velocity = body->getLinearVelocity();
    // The sum of both axes, not the length: 30 sideways and 25 down make 55 and count as moving.
    moving = std::fabs(velocity.x) + std::fabs(velocity.y) > 50.f;
    actionState = Idle;

    timeSinceJump += dt;
    timeSinceDoubleJump += dt;
    timeSinceSlide += dt;
    timeSinceRoll += dt;
    if (stuckTimer > 0.f)
        stuckTimer -= dt;

    if (averageVerticalSpeed() > 100.f)
        fallTime += dt;
    else
        fallTime = 0.f;

    // At rest held up by nothing but a lower edge, he stands there.
    if (!moving && standing)
        restOnLowerEdges();

    // Edge slide: both corners may push in the same frame.
    const bool touching = body->getContactCount() >= 1;
    // The corner flag stays set until a ground contact, a jump or settle clears it, so the body
    // must also be touching something now. The force points down and away from the ledge; with
    // both corners the sideways parts cancel and 18000 downwards remain.
    if (rightCornerContact && touching)
    {
        body->addForce(kinra::Vector2<float>(-200.f, 9000.f));
        actionState = EdgeSlide;
    }
    if (leftCornerContact && touching)
    {
        body->addForce(kinra::Vector2<float>(200.f, 9000.f));
        actionState = EdgeSlide;
    }

    timeSinceImpact += dt;
    // Keeps the speeds of at most five frames: a sixth pushes out the oldest.
    if (recentVerticalSpeeds.size() > 4)
        recentVerticalSpeeds.pop_front();
    recentVerticalSpeeds.push_back(velocity.y);

    // A hard landing holds him for a second: climbing, rolling, jumping and pushing are refused,
    // while the cling and the animation go on.
    const bool stuck = stuckTimer > 0.f;
    climbOrRoll(keys, stuck);
    if (keys.jump != 0 && !stuck)
        jump();
    // After the jump on purpose: a wall jump has already changed contactState, so the same frame
    // cannot start a new cling.
    cling();
    if (!stuck && clingTimer <= 0.f)
        push(keys);
    // climbOrRoll has read the gravity flag by now, so a ladder zone has to switch it off again
    // for each further frame of climbing.
    if (clingTimer == 0.f)
        body->gravityEnabled = true;

    if (clingTimer > 0.f)
    {
        // The still image's sprite is made on the cling's first frame and kept while it lasts.
        const tools::SharedCounted<ombel::Resource> still = ombel::DataManager::getInstance()->getImage(StillImage);
        if (!showsImage(graphic, still))
        {
            // The new sprite is made before the old one is deleted, so graphic still points to a
            // living sprite if making it throws.
            auto made = std::make_unique<ombel::Sprite>(still);
            delete graphic;
            graphic = made.release();
        }
    }
    else
    {
        chooseAnimation(keys);
    }
    finishControl();
}

void PlayerScroll::climbOrRoll(const PlayerActions& keys, bool stuck)
{
    // A level's ladder zone switches the body's gravity off.
    if (!body->isGravityApplied() && clingTimer == 0.f)
        actionState = Climbing;
    if (actionState == Climbing)
    {
        // No roll while climbing: one begun as the hero came into the climbing zone ends at once.
        if (!standing)
            endRoll();
        // Time on a ladder is not a fall, however fast he climbs down.
        fallTime = 0.f;
        float climb = 0.f;
        // With both keys held, up wins. With neither, the body's velocity is left as it is and
        // only the animation pauses.
        if (keys.moveUp != 0 && !stuck)
            climb = -500.f;
        else if (keys.moveDown != 0 && !stuck)
            climb = 500.f;
        if (climb != 0.f)
            body->setLinearVelocity(kinra::Vector2<float>(0.f, climb));
        if (graphic == nullptr)
            return;
        if (climb != 0.f)
            graphic->resumeAnimation();
        else
            graphic->pauseAnimation();
        return;
    }

    // Exactly one contact: he needs something under him, but touching a second body, such as a
    // wall beside him, refuses the roll.
    if (keys.moveDown != 0 && body->getContactCount() == 1 && standing && timeSinceRoll > RollInterval && !stuck)
    {
        body->scale(1.f, 0.5f);
        const bool flipped = graphic != nullptr && graphic->isFlipX();
        body->addForce(kinra::Vector2<float>(flipped ? -3500.f : 3500.f, 0.f));
        // At half height his bottom point lies 33.75 below the centre instead of 67.5, so he is
        // moved down 35 to stay at the floor.
        shiftBody(35.f);
        timeSinceRoll = 0.f;
        standing = false;
    }
    if (!standing)
        rollTime += elapsed();
    if (rollTime > RollDuration)
        endRoll();
}

// Undoes the start of a roll exactly, factor 2 against 0.5 and -35 against 35. It must run only
// while standing is false, or it would make an upright hero twice as tall.
void PlayerScroll::endRoll()
{
    body->scale(1.f, 2.f);
    shiftBody(-35.f);
    rollTime = 0.f;
    standing = true;
}

// From the ground the first jump leaves InAir, a second one with hasDoubleJump leaves NoJumpLeft,
// and a third does nothing until a contact changes the state. The vertical speed is replaced, not
// added to, so a jump is as strong in mid-fall as at rest.
void PlayerScroll::jump()
{
    const float vx = body->getLinearVelocity().x;
    if (contactState == InAir && hasDoubleJump)
    {
        body->setLinearVelocity(kinra::Vector2<float>(vx, DoubleJumpSpeed));
        contactState = NoJumpLeft;
        actionState = Jumping;
    }
    else if (contactState == OnGround)
    {
        body->setLinearVelocity(kinra::Vector2<float>(vx, GroundJumpSpeed));
        contactState = InAir;
        actionState = Jumping;
    }
    else if (contactState == WallLeft || contactState == WallRight)
    {
        // Away from the wall: a positive push to the right from the left wall, a negative one from
        // the right wall.
        body->setLinearVelocity(
            kinra::Vector2<float>(contactState == WallLeft ? WallJumpPush : -WallJumpPush, WallJumpSpeed));
        contactState = NoJumpLeft;
        actionState = WallJump;
    }
    else
    {
        return;
    }
    // Left set, the corner flags would let the edge slide pull him down right after take-off.
    leftCornerContact = false;
    rightCornerContact = false;
    clingTimer = 0.f;
}

// clingTimer above 0 means he hangs on the wall, 0 that a cling may start, and -1 that it is used
// up.
void PlayerScroll::cling()
{
    if ((contactState == WallRight || contactState == WallLeft) && clingTimer == 0.f)
    {
        clingTimer = ClingTime;
        body->gravityEnabled = false;
        body->setEnvironmentResistance(ClingResistance);
    }
    if (clingTimer > 0.f)
    {
        clingTimer -= elapsed();
        if (clingTimer <= 0.f)
        {
            // Spent: no new cling before a jump or a push away from the wall.
            clingTimer = -1.f;
            body->gravityEnabled = true;
        }
    }
    if (clingTimer < 0.f)
        body->setEnvironmentResistance(AirResistance);
}

// Called only when he is not clinging, so during a cling only a jump gets him off the wall.
void PlayerScroll::push(const PlayerActions& keys)
{
    const bool leavesWall = body->getEnvironmentResistance() != AirResistance || !body->isGravityApplied();
    // A push away from a wall (or along the ground) renews the cling, and leaves the wall unless in plain air.
    const auto pushToward = [this, leavesWall](bool left, int wall, int upperWall, int lowerWall)
    {
        body->addForce(kinra::Vector2<float>(left ? -3000.f : 3000.f, 0.f));
        actionState = left ? PushLeft : PushRight;
        facingLeft = left;
        // The wall states passed in belong to the side he leaves: a left push names the right
        // wall. Pushing against the wall therefore does not renew a spent cling, while on the
        // ground either direction does.
        if (contactState == wall || contactState == upperWall || contactState == lowerWall || contactState == OnGround)
        {
            clingTimer = 0.f;
            if (leavesWall)
                contactState = InAir;
        }
    };
    // The right push comes last, so with both keys it wins the action state and the facing.
    if (keys.moveLeft != 0)
        pushToward(true, WallRight, RightUpperWall, RightLowerWall);
    if (keys.moveRight != 0)
        pushToward(false, WallLeft, LeftUpperWall, LeftLowerWall);
}

void PlayerScroll::chooseAnimation(const PlayerActions& keys)
{
    const AnimationChoice choice = chooseHeroAnimation(snapshotOf(*this, keys));
    // No choice means the current animation runs on and no effect applies.
    if (choice.animation == nullptr)
        return;
    replaceAnimation(choice.animation);
    // The effects are bits and several can be set at once, so each is tested on its own.
    const unsigned effects = choice.effects;
    if ((effects & HeroEffect::StartSlide) != 0)
    {
        timeSinceSlide = 0.f;
        // A slide breaks off a bow draw, so no arrow leaves until a new draw has run.
        bowDrawTime = -1.f;
    }
    if ((effects & HeroEffect::StartDoubleJump) != 0)
        timeSinceDoubleJump = 0.f;
    if ((effects & HeroEffect::StartJump) != 0)
        timeSinceJump = 0.f;
    if ((effects & HeroEffect::EndFall) != 0)
        fallTime = 0.f;
    if ((effects & HeroEffect::HardLanding) != 0)
    {
        // Bypasses takeDamage: the invulnerable second neither prevents this loss nor starts from
        // it, and the hurt sound stays silent.
        health -= 1;
        stuckTimer = 1.f;
        timeSinceImpact = 0.f;
    }
    if ((effects & HeroEffect::PutSwordAway) != 0)
        swordDrawn = false;
    // Starts the countdown updateBow runs; the walking draw below takes 1.08 s against 0.28 s
    // standing.
    if ((effects & HeroEffect::DrawBowStanding) != 0)
        bowDrawTime = 0.28f;
    if ((effects & HeroEffect::DrawBowWalking) != 0)
        bowDrawTime = 1.08f;
}

void PlayerScroll::finishControl()
{
    const std::string current = graphic != nullptr ? graphic->getAnimationName() : std::string();
    if (current == BowWalkFire)
        bowWalkFireTime += elapsed();
    else
        bowWalkFireTime = 0.f;

    const kinra::Vector2<float> velocity = body->getLinearVelocity();
    // Between -5 and 5 px/s, with no wall, he keeps the way he faced, so tiny drifts do not flip
    // him. Speed to the left is tested first and beats contact with the right wall.
    if (velocity.x <= -5.f || contactState == WallLeft)
        facingLeft = true;
    else if (velocity.x >= 5.f || contactState == WallRight)
        facingLeft = false;
    if (graphic != nullptr)
    {
        float speed = 1.f;
        // Steps keep pace with the ground: 500 px/s plays at speed 2, 125 at 0.5, and standing
        // still freezes the picture. Other animations run at speed 1.
        if (isWalking(current))
            speed = moving ? std::fabs(velocity.x) / WalkPace : 0.f;
        graphic->setAnimationSpeed(speed);
        graphic->setFlipX(facingLeft);
    }

    // A wall jump sets clingTimer to 0 with the cling's resistance still on the body; cling
    // restores it only for a spent timer, so it is done here.
    if (clingTimer == 0.f && actionState != Climbing)
    {
        body->gravityEnabled = true;
        body->setEnvironmentResistance(AirResistance);
    }
}

// Positive dy is downwards. The body is placed directly, without a force, so the change of height
// and the shift take effect together.
void PlayerScroll::shiftBody(float dy)
{
    const kinra::Vector2<float> centre = body->getPosition();
    body->setPosition(kinra::Vector2<float>(centre.x, centre.y + dy), true);
}
