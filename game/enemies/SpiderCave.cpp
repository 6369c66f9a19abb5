#include "game/enemies/SpiderCave.h"

#include "Physics/DynamicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/Arrow.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "graphics/Sprite.h"

#include <memory>

namespace
{

/// The body: no gravity, left where it is made and moved to StartPosition.
const EnemyKit::MainBody Body = {EnemyKit::box(30.f, 70.f), false, false};
const kinra::Vector2<float> StartPosition(4745.f, 426.f);

const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Animation_araignee/Araignee_attaque.anm",
};
const char* const AttackAnimation = "Araignee_attaque";
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Right;

constexpr int Health = 1;
/// The player is in range up to this far to the left (strictly), and anywhere to the right.
constexpr float RangeLeft = 2000.f;
/// ... and strictly within this above or below.
constexpr float RangeHeight = 200.f;
/// shotTimer when made, and while the player is out of range.
constexpr float FirstTimer = 0.92f;
constexpr float WaitingTimer = 1.92f;
/// The attack animation plays from this on the timer.
constexpr float AttackStart = 1.0f;
/// A shot once the timer is above this.
constexpr float ShotInterval = 3.36f;
/// The shot starts this far left of the body's centre, at this depth, toward this direction, in this group.
constexpr float ShotLead = 50.f;
constexpr float ShotDepth = 100.f;
const kinra::Vector2<float> ShotDirection(-16.f, 0.f);
constexpr int ShotGroup = PhysicsGroup::TrapArrows;

/// A new shot at (x, y); owned by the caller.
std::unique_ptr<Entity> makeShot(float x, float y)
{
    return Arrow::spiderShot(x, y, ShotDepth, ShotDirection, ShotGroup);
}

/// The waiting pose: a new sprite of the attack, stopped on its first frame, facing left.
void showWaiting(Entity& spider)
{
    spider.replaceAnimation(AttackAnimation);
    if (spider.graphic == nullptr)
        return;
    spider.graphic->stopAnimation();
    EnemyKit::face(spider.graphic, Art, true);
}

} // namespace

SpiderCave::SpiderCave() : Enemy(0.f, 0.f, 0.f), shotTimer(FirstTimer)
{
    EnemyKit::setUp(*this, Health);
    kinra::DynamicObject* body = EnemyKit::addMainBody(*this, Body);
    body->setPosition(StartPosition, true);
    body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    EnemyKit::loadAnimations(AnimationFiles);
    showWaiting(*this);
}

SpiderCave::~SpiderCave() = default;

std::vector<std::string> SpiderCave::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void SpiderCave::update()
{
    const kinra::Vector2<float> d = bodies.front()->getPosition();
    const kinra::Vector2<float> p = playerPosition();
    const float dy = d.y - p.y;
    if (d.x - p.x < RangeLeft && -RangeHeight < dy && dy < RangeHeight)
    {
        shootStep();
        return;
    }
    showWaiting(*this);
    shotTimer = WaitingTimer;
}

void SpiderCave::shootStep()
{
    shotTimer += elapsed();
    if (graphic != nullptr)
    {
        if (shotTimer < AttackStart)
            graphic->stopAnimation();
        else
            graphic->resumeAnimation();
    }
    if (shotTimer > ShotInterval)
    {
        shotTimer = 0.f;
        const kinra::Vector2<float> d = bodies.front()->getPosition();
        addObject(makeShot(d.x - ShotLead, d.y));
    }
}

void SpiderCave::draw()
{
    if (graphic == nullptr)
        return;
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    graphic->setPosition(bodies.front()->getPosition(), 1);
    drawGraphic(graphic);
}
