/*
 * Runs a rock whose path comes from the physics body plus sideways pushes chosen by the time since
 * its release. The trigger's callback only sets m_released and turns gravity on; from then on
 * update advances m_time, applies the matching push and ends the run. The kill and top sensors are
 * bodies of their own, which update moves onto the rock. Placing the picture is a separate call,
 * placeSprite, which update does not make.
 */
#include "game/levels/cave/RollingRock.h"

#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/cave/CaveKit.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Cave.h"

#include <cmath>

namespace
{

using Vec = kinra::Vector2<float>;
using LevelKit::centreOf;
using LevelKit::Rect;
using LevelKit::shapeOf;

const Vec RockStart(143.f, 2450.f);
const float Radius = levelnumbers::cave::rock::Radius;
const float MaxSpeed = 4000.f;
const float Damping = 0.25f;
const float Resistance = 0.1f;
const float KillRadius = levelnumbers::cave::rock::KillRadius;
const float TopRadius = 125.f;
const Rect Trigger = {400.f, 50.f, 270.f, 3350.f};
const int Push = 500;
/// Pushes by time: while from < t <= to, a force of sign x 2 x Push x dt.
struct Phase
{
    float from;
    float to;
    float sign;
};
// The first phase starts at -1 because the lower bound is strict: from 0 it would miss the first
// update, where t is 0. Between phases, as from 1.3 to 1.8 s, the rock gets no push. Lifetime
// switches the rock off before the last phase runs out.
const Phase Phases[] = {{-1.f, 1.3f, 1.f}, {1.8f, 2.7f, -1.f}, {3.2f, 3.5f, 1.f}, {3.8f, 5.5f, -1.f}};
const float Lifetime = 4.f;
/// Degrees the picture turns per unit of horizontal speed, a frame.
const float TurnPerSpeed = 1.5f / 100.f;
const char* const RockImage = "Rocher";

} // namespace

RollingRock::RollingRock(const MotherState* level) : m_level(level)
{
    m_sprite = CaveKit::imageSprite(RockImage);
    // Turned about its centre.
    m_sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));

    m_rock = new kinra::DynamicObject(EnemyKit::makeShape(LevelKit::circle(Radius)));
    m_rock->setPosition(RockStart, false);
    m_rock->maxSpeed = MaxSpeed;
    m_rock->bouncingCoef = 0.f;
    m_rock->linearDamping = Damping;
    m_rock->setEnvironmentResistance(Resistance);
    m_rock->setApplySupportReaction(true);
    m_rock->setLinearVelocity(Vec(0.f, 0.f));
    // Without gravity the rock stays at its start until the trigger's callback turns this on.
    m_rock->gravityEnabled = false;
    m_rock->setPhysicGroupId(PhysicsGroup::CaveRock);
    m_trigger =
        LevelKit::makeSensor(shapeOf(Trigger), {centreOf(Trigger), PhysicsGroup::Bonuses, &onTriggerContact, this});
    m_kill = LevelKit::makeSensor(LevelKit::circle(KillRadius),
                                  {RockStart, PhysicsGroup::LevelHazards, &LevelKit::onDeathTrapContact});
    m_kill->setActive(true);
    m_top = LevelKit::makeSensor(LevelKit::circle(TopRadius), {RockStart, PhysicsGroup::CaveTriggers, &onTopContact});
    placeSprite();
}

RollingRock::~RollingRock()
{
    CaveKit::destroyBody(m_kill);
    CaveKit::destroyBody(m_top);
    CaveKit::destroyBody(m_trigger);
    CaveKit::destroyBody(m_rock);
    CaveKit::destroySprite(m_sprite);
}

void RollingRock::setTime(float seconds)
{
    // With a NaN every comparison in update would be false: no phase would match, the switch-off
    // would never come and the camera would go on shaking.
    if (std::isfinite(seconds))
        m_time = seconds;
}

void RollingRock::update()
{
    // Done before release as well, so both sensors follow the rock from the first update. They
    // take the position it has before this frame's push.
    const Vec centre = m_rock->getPosition();
    m_kill->setPosition(centre, true);
    m_top->setPosition(centre, true);

    if (m_released)
    {
        // Read before m_time grows, so the first update after the release works with t = 0.
        const float t = m_time;
        const float dt = elapsed();
        // The phases do not overlap, so at most one push is added a frame. With dt 0.016 its size
        // is 2 x 500 x 0.016 = 16.
        for (const Phase& phase : Phases)
            if (phase.from < t && t <= phase.to)
                m_rock->addForce(Vec(phase.sign * 2.f * static_cast<float>(Push) * dt, 0.f));
        // m_released stays set, so this branch runs again on each later update and asks for the
        // shaking to stop each time. At t = 4 exactly the camera still shakes.
        if (t > Lifetime)
        {
            m_rock->setActive(false);
            m_kill->setActive(false);
            setCameraShaking(false);
        }
        else
        {
            setCameraShaking(true);
        }
        m_time += dt;
    }

    // The sign of the speed gives the direction of the turn: 200 units of speed turn the picture
    // by 3 degrees a frame. This also runs after the switch-off, for as long as the body reports a
    // speed.
    const float vx = m_rock->getLinearVelocity().x;
    if (vx != 0.f)
        m_sprite->rotate(vx * TurnPerSpeed);
}

void RollingRock::placeSprite()
{
    CaveKit::placeSprite(m_sprite, m_rock->getPosition());
}

void RollingRock::draw() const
{
    if (m_rock->isActive())
        drawGraphic(m_sprite, "rock");
}

void RollingRock::declareBodyPictures(BodyPictures& pairs) const
{
    pairs.open("CaveRock");
    pairs.body(m_rock);
    pairs.body(m_kill);
    pairs.picture(m_sprite);
}

int RollingRock::onTriggerContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    auto* rock = self != nullptr ? static_cast<RollingRock*>(self->getUserData()) : nullptr;
    if (rock == nullptr || !CaveKit::isCurrent(rock->m_level))
        return 0;
    // A repeated contact changes nothing in the schedule, since m_time is left alone and the
    // pushes do not start over.
    rock->m_released = true;
    rock->m_rock->gravityEnabled = true;
    return 0;
}

// Acts on the current hero whichever body made the contact, and does not use self, so this sensor
// is made without a user datum.
int RollingRock::onTopContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    if (PlayerScroll* hero = currentScrollPlayer())
        hero->contactState = PlayerScroll::OnGround;
    return 0;
}
