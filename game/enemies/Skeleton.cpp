/*
 * Runs a foot soldier in two halves that share flags: drawing decides whether the player is
 * noticed and which way the sprite faces, and the update acts on that with pushes, jumps and
 * strikes. The contact callbacks record what was touched, the weapon's also lowering the player's
 * health, and a later think or attack step reads and clears the record. One countdown,
 * attackTimer, orders the strike: it holds back walking, bounds the time in which the weapon hurts
 * and delays the next strike. Once dying has begun, the update just places the entity and runs
 * that sequence.
 */
#include "game/enemies/Skeleton.h"

#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

namespace
{

/// The body: a box 54 wide and 165 high whose lower edge is a blunt point.
const kinra::Vector2<float> Pentagon[] = {{-27.f, -82.5f}, {27.f, -82.5f}, {27.f, 70.f}, {0.f, 82.5f}, {-27.f, 70.f}};
const EnemyKit::MainBody Body = {EnemyKit::polygon(Pentagon), true};

/// Body 1, the weapon's reach, placed by draw in front of the sprite; its own callback lowers the player's health.
const EnemyKit::SensorRow WeaponReach[] = {
    {EnemyKit::circle(52.f),
     PhysicsGroup::EnemyHurtSensors,
     &Skeleton::onSkeletonAttackContact,
     {-32.f, -45.f},
     EnemyKit::CarriesEnemy | EnemyKit::Mirrored | EnemyKit::StartsOff},
};
/// Bodies 2 to 4, placed by update: the ground sensor 2.5 below the lowest point, the wall sensors.
const EnemyKit::SensorRow Terrain[] = {
    EnemyKit::terrainSensor(EnemyKit::box(20.f, 5.f), &Skeleton::onSkeletonGroundSensorContact, {0.f, 85.f}),
    EnemyKit::terrainSensor(EnemyKit::box(20.f, 10.f), &Skeleton::onSkeletonWallSensorContact, {-35.2f, 50.f}),
    EnemyKit::terrainSensor(EnemyKit::box(20.f, 10.f), &Skeleton::onSkeletonWallSensorContact, {35.2f, 50.f}),
};

/// Loaded by the level; by weapon (sword, spear).
const char* const WalkAnimations[] = {"Skeleton_Marche_Sword", "Skeleton_Marche_Spear"};
const char* const StrikeAnimations[] = {"Skeleton_Attaque_Sword", "Skeleton_Attaque_Spear"};
/// The weapon's reach goes off; the body still collides and falls.
const EnemyDeath::Row Deaths[] = {{"Skeleton_Mort_Sword", false, 2.2f}, {"Skeleton_Mort_Spear", false, 2.2f}};
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;

constexpr int Health = EnemyDeath::FullHealth;
/// The player is noticed within this box (strictly), and struck within the reach box.
constexpr float NoticeAcross = 300.f;
constexpr float NoticeUpDown = 160.f;
// Also the distance on x at which think stops pushing it toward the player.
constexpr float ReachAcross = 105.f;
constexpr float ReachUpDown = 140.f;
constexpr float WalkForce = 500.f;
// For a jump to the right; a jump to the left negates x. y grows downward, as the ground sensor's
// offset of +85 shows, so -1800 throws it up.
const kinra::Vector2<float> JumpVelocity(510.f, -1800.f);
constexpr float JumpInterval = 0.7f;
/// A strike's length on attackTimer; walking again (sensor off) once the timer is at most WalkAgain.
constexpr float StrikeTime = 2.2f;
constexpr float WalkAgain = 1.f;
/// The weapon hurts while attackTimer is below these.
constexpr float SwordWindow = 1.5f;
// The timer starts at 2.2 and the sensor goes off at 1, so a sword can hurt from 0.7 s into the
// strike for 0.5 s, a spear from 1 s for 0.2 s.
constexpr float SpearWindow = 1.2f;
/// The entity's point from the body's centre.
const kinra::Vector2<float> SpriteOffset(3.f, -7.f);

// The row in the animation and death tables; a value other than Spear falls to the sword's row 0.
std::size_t weaponRow(int weapon)
{
    return weapon == Skeleton::Spear ? 1 : 0;
}

/// The skeleton a sensor carries, or null.
Skeleton* carrier(const kinra::PhysicObject* sensor)
{
    if (sensor == nullptr)
        return nullptr;
    // User data of another kind of entity also gives null, and the callbacks then do nothing.
    return dynamic_cast<Skeleton*>(Entity::fromUserData(sensor->getUserData()));
}

} // namespace

Skeleton::Skeleton(int weaponKind) : Enemy(0.f, 0.f, 0.f), weapon(weaponKind == Spear ? Spear : Sword)
{
    EnemyKit::setUp(*this, Health);
    // The order of these calls makes the indices of BodyIndex: main body 0, weapon 1, terrain 2 to
    // 4. The cast to a sensor below and the placing of the terrain sensors rest on it.
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, WeaponReach);
    EnemyKit::addSensors(*this, Terrain);
    hurtSensor = static_cast<kinra::Sensor*>(bodies[HurtSensor]);
    replaceAnimation(walkAnimation(weapon));
    // The list owns it from here on, so a skeleton has to be made with new and not deleted by its
    // maker.
    addCharacter(this);
}

Skeleton::~Skeleton() = default;

const char* Skeleton::walkAnimation(int weapon)
{
    return WalkAnimations[weaponRow(weapon)];
}

const char* Skeleton::strikeAnimation(int weapon)
{
    return StrikeAnimations[weaponRow(weapon)];
}

const char* Skeleton::deathAnimation(int weapon)
{
    return Deaths[weaponRow(weapon)].animation;
}

bool Skeleton::playerWithin(float across, float upDown) const
{
    const kinra::Vector2<float> d = bodies[MainBody]->getPosition() - playerPosition();
    return -across < d.x && d.x < across && -upDown < d.y && d.y < upDown;
}

bool Skeleton::showsWalk() const
{
    return EnemyKit::shows(*this, walkAnimation(weapon));
}

void Skeleton::replaceSprite(const char* animation)
{
    // Taken before the replacement, which gives graphic a new sprite; with no sprite yet, the
    // entity's own position serves.
    const kinra::Vector2<float> where = graphic != nullptr ? graphic->getPosition(1) : kinra::Vector2<float>(x, y);
    replaceAnimation(animation);
    graphic->setPosition(where, 1);
}

void Skeleton::update()
{
    // The draw places the entity too, but only while it is in the view.
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    x = centre.x + SpriteOffset.x;
    y = centre.y + SpriteOffset.y;
    if (death.update(*this, Deaths[weaponRow(weapon)]))
        return;
    EnemyKit::placeSensors(*this, Terrain, GroundSensor);
    // While more than 1 s of the strike is left it neither walks nor jumps; in the last second it
    // moves again but cannot strike yet.
    if (attackTimer <= WalkAgain)
    {
        think();
        attack();
        return;
    }
    if (showsWalk())
        graphic->pauseAnimation();
    attack();
}

void Skeleton::think()
{
    const float dx = bodies[MainBody]->getPosition().x - playerPosition().x;
    // The flag is the one the last draw left. With the player noticed, a dx of 200 pushes it left
    // and -200 right; within 105 on x it gets no push and its walk animation halts.
    if (playerWithin(NoticeAcross, NoticeUpDown) && facingPlayer)
    {
        if (dx > ReachAcross || dx < -ReachAcross)
        {
            if (graphic != nullptr)
                graphic->resumeAnimation();
            bodies[MainBody]->addForce(kinra::Vector2<float>(dx > 0.f ? -WalkForce : WalkForce, 0.f));
        }
        else if (showsWalk())
            graphic->pauseAnimation();
    }
    else
    {
        if (graphic != nullptr)
            graphic->resumeAnimation();
        // To the right, the way draw turns it while the player is outside the notice box.
        bodies[MainBody]->addForce(kinra::Vector2<float>(WalkForce, 0.f));
    }

    if (jumpTimer >= JumpInterval && onGround && blocked)
    {
        const bool right = !EnemyKit::facesLeft(graphic, Art);
        // The velocity is set, not added to, so the jump is the same whatever the speed before it.
        bodies[MainBody]->setLinearVelocity(
            kinra::Vector2<float>(right ? JumpVelocity.x : -JumpVelocity.x, JumpVelocity.y));
        onGround = false;
        blocked = false;
        jumpTimer = 0.f;
    }
    // Contacts still reported around the take-off would allow the next jump too early, so the
    // flags are wiped until the interval has passed. After that they stay set until a jump uses
    // them.
    if (jumpTimer < JumpInterval)
    {
        onGround = false;
        blocked = false;
    }
    // Counted here alone, so the part of a strike in which think is skipped does not count toward
    // the next jump.
    jumpTimer += elapsed();
}

void Skeleton::attack()
{
    // Comes first: the sensor goes off for the rest of the strike that hit. Placed after the start
    // of a new strike, it would switch that one's sensor off.
    if (hitLanded)
    {
        hitLanded = false;
        hurtSensor->setActive(false);
    }
    if (attackTimer > 0.f)
    {
        attackTimer -= elapsed();
        // The attacking flag makes this happen once a strike. The timer then runs on from 1 to 0
        // as the pause before the next one.
        if (attackTimer <= WalkAgain && attacking)
        {
            attacking = false;
            hurtSensor->setActive(false);
            replaceSprite(walkAnimation(weapon));
        }
    }
    // Tested after the countdown, so a new strike can start in the very step in which the timer
    // runs out.
    if (playerWithin(ReachAcross, ReachUpDown) && attackTimer <= 0.f && facingPlayer)
    {
        replaceSprite(strikeAnimation(weapon));
        hurtSensor->setActive(true);
        attackTimer = StrikeTime;
        attacking = true;
    }
}

void Skeleton::draw()
{
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    setPosition(centre.x + SpriteOffset.x, centre.y + SpriteOffset.y, 0.f);
    const float dx = centre.x - playerPosition().x;
    // Noticing needs the player in front, but once noticed he stays so anywhere in the box, and
    // the sprite turns after him. Leaving the box forgets him, and he must be noticed anew.
    if (playerWithin(NoticeAcross, NoticeUpDown))
    {
        const bool left = EnemyKit::facesLeft(graphic, Art);
        if ((dx > 0.f && left) || (dx < 0.f && !left))
            facingPlayer = true;
        if (facingPlayer && dx != 0.f)
            EnemyKit::face(graphic, Art, dx > 0.f);
    }
    else
    {
        facingPlayer = false;
        EnemyKit::face(graphic, Art, false);
    }
    // After the turn, because the reach is mirrored to the side the sprite faces.
    EnemyKit::placeSensors(*this, WeaponReach, HurtSensor);
    death.tint(graphic);
    drawGraphic(graphic);
}

int Skeleton::onSkeletonAttackContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    Skeleton* skeleton = carrier(self);
    if (skeleton == nullptr)
        return 0;
    // The sensor is on from the strike's start, so the timer has to hold back the harm: a sword's
    // touch at 1.8 does nothing, one at 1.4 costs 1 health. Switching the sensor off is left to
    // the next attack step.
    const float window = skeleton->weapon == Spear ? SpearWindow : SwordWindow;
    if (skeleton->attackTimer < window)
    {
        currentPlayer()->health -= 1;
        skeleton->hitLanded = true;
    }
    return 0;
}

// The flag does not fall when the contact ends; think clears it.
int Skeleton::onSkeletonGroundSensorContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    if (Skeleton* skeleton = carrier(self))
        skeleton->onGround = true;
    return 0;
}

// Both wall sensors set the same flag, so the jump goes where the sprite faces, not toward the
// side that was touched.
int Skeleton::onSkeletonWallSensorContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    if (Skeleton* skeleton = carrier(self))
        skeleton->blocked = true;
    return 0;
}
