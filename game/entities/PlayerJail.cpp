#include "game/entities/PlayerJail.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

const char* const FirstAnimation = "walk_sword_down";
const char* const ResetAnimation = "walk_sword_up";
const char* const DeathAnimation = "player_death";
/// Shown for the whole rotating attack started with the sword sheathed.
const char* const DrawHitAnimation = "sword_out_hit";

constexpr float BodyWidth = 100.f;
constexpr float BodyHeight = 30.f;
constexpr float MaxSpeed = 500.f;

/// The floor: a left step needs x - HalfWidth > LeftLimit, a right step x + HalfWidth < RightLimit, an up step
/// y > TopLimit, a down step y < BottomLimit.
constexpr float HalfWidth = 15.f;
constexpr float LeftLimit = 100.f;
constexpr float RightLimit = 3800.f;
constexpr float TopLimit = 550.f;
constexpr float BottomLimit = 680.f;
/// Pixels per sideways step.
constexpr float SideStep = 10.f;
constexpr float Depth = 100.f;
/// The sprite's centre above the body's centre.
constexpr float SpriteLift = 50.f;

/// Seconds of each attack, of drawing a sheathed sword, and of standing with it drawn before it is put away.
constexpr float AttackTime = 1.f;
constexpr float DrawTime = 0.2f;
constexpr float PutAwayTime = 10.f;
/// idleSwordTime is reset once it reaches this while the hero walks or has no sword out.
constexpr float IdleWrap = 11.f;
/// A press hits the enemies within these distances (inclusive) of the body's x and of the last position's y.
constexpr float HitReachX = 120.f;
constexpr float HitReachY = 40.f;
constexpr float DeathTime = 1.f;
constexpr float FirstHitTimer = 2.f;

/// A row's condition on a flag.
enum class Flag
{
    No,
    Yes,
    Any
};

bool holds(Flag flag, bool value)
{
    return flag == Flag::Any || value == (flag == Flag::Yes);
}

/// What a row needs beyond the four flags.
enum class Extra
{
    None,
    /// drawDelay is 0 and "sword_out_hit" does not show.
    SwordReady,
    /// The body is still on x and the sword has been drawn idle more than PutAwayTime; the sword then goes away.
    PutAway
};

/// The first row whose conditions hold and whose animation does not show yet replaces the sprite.
struct AnimationRow
{
    Flag rotation;
    Flag horizontal;
    Flag walking;
    Flag sword;
    Extra extra;
    const char* animation;
};

const AnimationRow AnimationRows[] = {
    {Flag::No, Flag::No, Flag::Yes, Flag::No, Extra::None, "walk_sword_down"},
    {Flag::No, Flag::No, Flag::Yes, Flag::Yes, Extra::None, "walk_sword_up"},
    {Flag::Yes, Flag::No, Flag::Any, Flag::Yes, Extra::SwordReady, "sword_rotat_stand"},
    {Flag::Yes, Flag::No, Flag::Any, Flag::No, Extra::None, DrawHitAnimation},
    {Flag::No, Flag::Yes, Flag::No, Flag::Any, Extra::None, "sword_horiz_stand"},
    {Flag::Yes, Flag::Yes, Flag::Yes, Flag::Any, Extra::None, "sword_rotat_walk"},
    {Flag::No, Flag::Yes, Flag::Yes, Flag::Any, Extra::None, "sword_horiz_walk"},
    {Flag::No, Flag::No, Flag::No, Flag::Yes, Extra::None, "sword_release_stand"},
    {Flag::No, Flag::No, Flag::No, Flag::No, Extra::None, "sword_down_stand"},
    {Flag::No, Flag::No, Flag::No, Flag::Yes, Extra::PutAway, "sword_put_away_stand"},
};

bool shows(const ombel::Sprite* graphic, const char* name)
{
    return graphic != nullptr && graphic->getAnimationName() == name;
}

} // namespace

PlayerJail::PlayerJail()
{
    setup();
}

PlayerJail::~PlayerJail() = default;

std::vector<std::string> PlayerJail::pictureNames()
{
    std::vector<std::string> names = {FirstAnimation, ResetAnimation, DeathAnimation};
    for (const AnimationRow& row : AnimationRows)
        if (std::find(names.begin(), names.end(), row.animation) == names.end())
            names.emplace_back(row.animation);
    return names;
}

void PlayerJail::setup()
{
    facingLeft = false;
    walking = false;
    rotationAttack = false;
    horizontalAttack = false;
    rotationTime = 0.f;
    horizontalTime = 0.f;
    drawDelay = 0.f;
    idleSwordTime = 0.f;
    swordOut = false;
    hitTimer = FirstHitTimer;
    replaceAnimation(FirstAnimation);

    bodyShape = new kinra::BoundingConvex(BodyWidth, BodyHeight);
    body = new kinra::DynamicObject(bodyShape);
    body->setMaxSpeed(MaxSpeed);
    body->gravityEnabled = false;
    addBody(body, PhysicsGroup::PlayerBody);
}

void PlayerJail::update()
{
    if (!shows(graphic, DeathAnimation))
        updateControls();
    updateSword();
    if (health < 1)
        graphic->playAnimation(ombel::DataManager::getInstance()->getAnimation(DeathAnimation, ""));
    if (shows(graphic, DeathAnimation))
        die();
    lastPosition = kinra::Vector2<float>(x, y);
    hitTimer += elapsed();
}

void PlayerJail::reset()
{
    replaceAnimation(ResetAnimation);
}

void PlayerJail::updateControls()
{
    const PlayerActions& actions = playerActions();
    const float dt = elapsed();
    if (actions.moveLeft != 0 && x - HalfWidth > LeftLimit)
    {
        setPosition(x - SideStep, y, Depth);
        facingLeft = true;
    }
    if (actions.moveRight != 0 && x + HalfWidth < RightLimit)
    {
        setPosition(x + SideStep, y, Depth);
        facingLeft = false;
    }
    if (actions.moveUp != 0 && y > TopLimit)
        setPosition(x, y - verticalStep, Depth);
    if (actions.moveDown != 0 && y < BottomLimit)
        setPosition(x, y + verticalStep, Depth);

    if (swordOut && !walking)
        idleSwordTime += dt;
    else if (idleSwordTime >= IdleWrap)
        idleSwordTime = 0.f;
    else
        idleSwordTime += dt;

    walking = (actions.moveLeft != 0) != (actions.moveRight != 0);

    for (const AnimationRow& row : AnimationRows)
    {
        if (!holds(row.rotation, rotationAttack) || !holds(row.horizontal, horizontalAttack) ||
            !holds(row.walking, walking) || !holds(row.sword, swordOut) || shows(graphic, row.animation))
            continue;
        if (row.extra == Extra::SwordReady && (drawDelay != 0.f || shows(graphic, DrawHitAnimation)))
            continue;
        if (row.extra == Extra::PutAway && (body->getLinearVelocity().x != 0.f || !(idleSwordTime > PutAwayTime)))
            continue;
        replaceAnimation(row.animation);
        if (row.extra == Extra::PutAway)
            swordOut = false;
        break;
    }

    graphic->setAnimationSpeed(1.f);
    graphic->setFlipX(facingLeft);
    body->setPosition(kinra::Vector2<float>(x, y), true);
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    const kinra::Vector2<float> centre = body->getPosition();
    graphic->setPosition(kinra::Vector2<float>(centre.x, centre.y - SpriteLift), 1);
}

void PlayerJail::updateSword()
{
    const bool pressed = playerActions().attack != 0;
    const float dt = elapsed();
    if (pressed)
    {
        if (!swordOut)
            drawDelay = DrawTime;
        if ((rotationTime == 0.f && horizontalTime == 0.f) || horizontalTime > 0.f)
            rotationAttack = true;
        else if (rotationTime > 0.f)
            horizontalAttack = true;
    }

    if (rotationAttack && horizontalTime == 0.f)
    {
        if (drawDelay <= 0.f)
        {
            swordOut = true;
            rotationTime += dt;
        }
        else
        {
            drawDelay = std::max(0.f, drawDelay - dt);
        }
    }
    else if (horizontalAttack && rotationTime == 0.f)
    {
        horizontalTime += dt;
    }

    if (rotationTime > AttackTime)
    {
        rotationAttack = false;
        rotationTime = 0.f;
    }
    else if (horizontalTime > AttackTime)
    {
        horizontalAttack = false;
        horizontalTime = 0.f;
    }

    if (!pressed)
        return;
    // Every press hits, whatever the attack's state.
    const float bodyX = body->getPosition().x;
    const std::vector<Entity*>& characters = gameCharacters();
    for (auto entity = characters.rbegin(); entity != characters.rend(); ++entity)
    {
        if (std::fabs((*entity)->x - bodyX) > HitReachX || std::fabs((*entity)->y - lastPosition.y) > HitReachY)
            continue;
        auto* enemy = dynamic_cast<Character*>(*entity);
        if (enemy != nullptr && enemy->type == EntityType::Enemy)
            enemy->health -= 1;
    }
}

void PlayerJail::die()
{
    deathTime += elapsed();
    if (!(deathTime > DeathTime))
        return;
    items.clear();
    graphic->pauseAnimation();
    deathTime = 0.f;
    reset();
    requestLevel(currentStateFlag());
}
