#include "game/enemies/DemoniacGuard.h"

#include "Physics/DynamicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerJail.h"
#include "graphics/Sprite.h"

#include <cmath>

int demoniacGuardsDestroyed = 0;

namespace
{

const EnemyKit::Shape BodyShape = EnemyKit::box(100.f, 30.f);
constexpr float MaxSpeed = 500.f;

const char* const AnimationFiles[] = {
    "Asset/Entity/Character/Enemy/Demoniac_Guard/Walking/GuardWalking.anm",
    "Asset/Entity/Character/Enemy/Demoniac_Guard/Standing/GuardStanding.anm",
    "Asset/Entity/Character/Enemy/Demoniac_Guard/Jump/EndSoldierJump.anm",
};
const char* const WalkAnimation = "GuardWalking";
const char* const StandAnimation = "GuardStanding";
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;

constexpr int Health = 1;
/// The player within this distance on x (strictly) is chased.
constexpr float ChaseDistance = 300.f;
/// Pixels per step, walking to the post or chasing.
constexpr float Step = 7.f;
/// Chasing, the guard steps sideways only beyond this distance on x (strictly); it turns beyond it too.
constexpr float SideBand = 60.f;
/// The chase point lies this far below the player.
constexpr float ChaseDrop = 10.f;
/// The sprite's top-left corner from the body's centre.
const kinra::Vector2<float> SpriteOffset(230.f, 160.f);
/// The player is in reach within these distances (inclusive).
constexpr float ReachX = 90.f;
constexpr float ReachY = 20.f;
/// A hit comes once strikeTimer is above this.
constexpr float StrikeInterval = 0.6f;
/// strikeTimer when made: the first frame in reach hits.
constexpr float FirstStrikeTimer = 0.7f;
/// The prison hero is hurt only once his hitTimer reaches this.
constexpr float HurtInterval = 1.f;

/// Shows name on the sprite (continuing it) only while other shows.
void switchTo(ombel::Sprite* graphic, const char* name, const char* other)
{
    if (graphic != nullptr && graphic->getAnimationName() == other)
        graphic->playAnimation(std::string(name));
}

} // namespace

DemoniacGuard::DemoniacGuard()
    : Enemy(0.f, 0.f, 0.f), strikeTimer(FirstStrikeTimer), direction(0.f, 0.f), lastPosition(0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    body = new kinra::DynamicObject(EnemyKit::makeShape(BodyShape));
    body->setMaxSpeed(MaxSpeed);
    body->setApplySupportReaction(true);
    body->gravityEnabled = false;
    addBody(body, PhysicsGroup::DemoniacGuards, nullptr, true);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(WalkAnimation);
}

DemoniacGuard::~DemoniacGuard()
{
    ++demoniacGuardsDestroyed;
}

std::vector<std::string> DemoniacGuard::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void DemoniacGuard::update()
{
    think();
    attack();
}

void DemoniacGuard::think()
{
    const Player* player = currentPlayer();
    const float dx = x - player->x;
    if (-ChaseDistance < dx && dx < ChaseDistance)
    {
        switchTo(graphic, WalkAnimation, StandAnimation);
        const kinra::Vector2<float> toPoint(player->x - x, player->y + ChaseDrop - y);
        const float sum = std::fabs(toPoint.x) + std::fabs(toPoint.y);
        // On the chase point itself there is no way to go.
        direction =
            sum > 0.f ? kinra::Vector2<float>(toPoint.x / sum, toPoint.y / sum) : kinra::Vector2<float>(0.f, 0.f);
        if (dx > SideBand || dx < -SideBand)
            setPosition(x + Step * direction.x, y, 0.f);
        setPosition(x, y + Step * direction.y, 0.f);
    }
    else if (targetX <= x)
    {
        setPosition(x - Step, y, 0.f);
    }
    else
    {
        setPosition(x, y, 0.f);
        switchTo(graphic, StandAnimation, WalkAnimation);
    }

    body->setPosition(kinra::Vector2<float>(x, y), true);
    if (graphic != nullptr)
        graphic->setPosition(body->getPosition() - SpriteOffset, 1);
    if (dx > SideBand)
        EnemyKit::face(graphic, Art, true);
    else if (dx < -SideBand)
        EnemyKit::face(graphic, Art, false);
}

void DemoniacGuard::attack()
{
    lastPosition = kinra::Vector2<float>(x, y);
    // Only the prison hero can be in reach: another kind is not read.
    const EntityJail* hero = currentPlayerAs<EntityJail>();
    if (hero == nullptr || std::fabs(playerPosition().x - x) > ReachX ||
        std::fabs(lastPosition.y - hero->lastPosition.y) > ReachY)
        return;
    struck = true;
    if (strikeTimer <= StrikeInterval)
        struck = false;
    if (struck)
    {
        if (auto* jailed = currentPlayerAs<PlayerJail>(); jailed != nullptr && jailed->hitTimer >= HurtInterval)
        {
            jailed->health -= 1;
            if (jailed->health > 0)
                jailed->hitTimer = 0.f;
        }
        strikeTimer = 0.f;
    }
    strikeTimer += elapsed();
}
