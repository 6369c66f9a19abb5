/*
 * Drives a walking bomb along a one-way chain of states: egg, hatching, walking, exploding. The
 * contact callback takes the first step, when the egg meets the level; the update takes the others
 * by time or by distance to the player. An update measures position and distance at its start,
 * lets the present state change a copy of the velocity and writes that back, so a state entered in
 * one update begins to act in the next.
 */
#include "game/enemies/SpiderBomb.h"

#include "Physics/BoundingCircle.h"
#include "Physics/DynamicObject.h"
#include "game/common/GeometryHelpers.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

namespace
{

/// The body: falls, in the enemy bodies' group (met by the level colliders, the sword and the hero's arrows).
constexpr float Radius = 20.f;
constexpr float MaxSpeed = 10000.f;

/// Loaded in this order.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Animation_Bomb/explosion/SpiderBombExplo.anm",
    "Asset/Entity/Mob/Animation_Bomb/marche/SpiderBombMarche.anm",
    "Asset/Entity/Mob/Animation_Bomb/oeuf/SpiderEgg.anm",
};
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;

constexpr int Health = 100;
/// Milliseconds: hatching, and exploding before the blast.
constexpr int HatchTime = 560;
constexpr int FuseTime = 1680;
constexpr float WalkSpeed = 100.f;
/// It explodes within this of the player, and the blast reaches this far (both inclusive).
constexpr float ExplodeDistance = 50.f;
constexpr float BlastReach = 100.f;

} // namespace

// These match the file names above without their ending; the sprites are asked for by them.
const char* const SpiderBomb::ExplosionAnimation = "SpiderBombExplo";
const char* const SpiderBomb::WalkAnimation = "SpiderBombMarche";
const char* const SpiderBomb::EggAnimation = "SpiderEgg";

SpiderBomb::SpiderBomb(kinra::Vector2<float> position, kinra::Vector2<float> velocity) : Enemy(0.f, 0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    shape = new kinra::BoundingCircle(Radius);
    body = new kinra::DynamicObject(shape);
    body->gravityEnabled = true;
    body->setMaxSpeed(MaxSpeed);
    addBody(body, PhysicsGroup::EnemyBodies, &onSpiderBombContact, true);
    body->setPosition(position, true);
    body->setLinearVelocity(velocity);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(EggAnimation);
    // The egg's picture stands still until hatching resumes it.
    graphic->stopAnimation();
}

SpiderBomb::~SpiderBomb() = default;

std::vector<std::string> SpiderBomb::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void SpiderBomb::update()
{
    const kinra::Vector2<float> centre = body->getPosition();
    const kinra::Vector2<float> player = playerPosition();
    // Straight above or below the player it keeps its facing.
    if (centre.x != player.x)
        EnemyKit::face(graphic, Art, centre.x > player.x);
    // Handed to show at a change of state, so the new sprite faces the way the old one did.
    savedFlip = graphic != nullptr && graphic->isFlipX();

    const int dt = EnemyKit::elapsedMilliseconds();
    // The distance for exploding and for the blast counts both axes; walking is steered by dx
    // alone.
    const float d = distance2D(centre.x, centre.y, player.x, player.y);
    const float dx = player.x - centre.x;
    kinra::Vector2<float> v = body->getLinearVelocity();

    switch (bombState)
    {
        case Hatching:
            hatchTime += dt;
            // Sideways motion stops but y is kept, so gravity goes on acting.
            v.x = 0.f;
            if (graphic != nullptr)
                graphic->resumeAnimation();
            if (hatchTime > HatchTime)
            {
                bombState = Walking;
                EnemyKit::show(*this, WalkAnimation, savedFlip);
            }
            break;
        case Walking:
            v.x = dx > 0.f ? WalkSpeed : (dx < 0.f ? -WalkSpeed : 0.f);
            if (d <= ExplodeDistance)
            {
                bombState = Exploding;
                EnemyKit::show(*this, ExplosionAnimation, savedFlip);
            }
            break;
        case Exploding:
            explodeTime += dt;
            // Renewed at every update of the fuse, so gravity cannot build up a fall.
            v = kinra::Vector2<float>(0.f, 0.f);
            if (explodeTime > FuseTime)
            {
                // Measured when the fuse ends, not when it is lit: a player 50 away at the start
                // is spared if he is more than 100 away some 1.7 s later.
                if (d <= BlastReach)
                    currentPlayer()->health -= 1;
                health = 0;
            }
            break;
        // An egg comes here: it keeps the velocity it was thrown with and waits for its contact.
        default:
            break;
    }

    body->setLinearVelocity(v);
    const kinra::Vector2<float> here = body->getPosition();
    x = here.x;
    y = here.y;
    z = 0.f;
}

void SpiderBomb::draw()
{
    if (graphic == nullptr)
        return;
    // Set at every draw, so a sprite brought in by a change of state is centred on the body too.
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    graphic->setPosition(body->getPosition(), 1);
    drawGraphic(graphic);
}

int SpiderBomb::onSpiderBombContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr || other->getPhysicGroupId() != PhysicsGroup::LevelColliders)
        return 0;
    auto* bomb = dynamic_cast<SpiderBomb*>(Entity::fromUserData(self->getUserData()));
    // Later contacts with the level must not throw a walking or exploding bomb back to hatching,
    // hence the test for the egg.
    if (bomb != nullptr && bomb->bombState == Egg)
        bomb->bombState = Hatching;
    return 0;
}
