/*
 * Joins a lever, polled from the hero's position and his interact action, to an elevator started
 * from a physics contact. m_pulled links the two halves: pull sets it once, and the plate's
 * callback does nothing until it is set. The callback is static and finds its mechanism through
 * the sensor's user datum.
 */
#include "game/levels/cave/LeverAndPlate.h"

#include "Core/DataManager.h"
#include "Physics/Sensor.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/CaveKit.h"
#include "graphics/Sprite.h"

namespace
{

using Vec = kinra::Vector2<float>;
using LevelKit::centreOf;
using LevelKit::Rect;
using LevelKit::shapeOf;

const Vec SpritePlace(4805.f, 1672.f);
const float LeverLeft = 4760.f;
const float LeverRight = 4880.f;
const float LeverBelow = 1720.f;
const Rect Plate = {340.f, 5.f, 5944.f, 3510.f};
const char* const ReleasedImage = "Levier_Ferme";
const char* const PulledImage = "Levier_Ouvert";

} // namespace

LeverAndPlate::LeverAndPlate(const MotherState* level, CaveElevator& elevator, DeferredBodyChanges& changes)
    : m_level(level), m_elevator(elevator), m_changes(changes)
{
    m_sprite = CaveKit::imageSprite(ReleasedImage);
    CaveKit::placeSprite(m_sprite, SpritePlace);
    m_plate =
        LevelKit::makeSensor(shapeOf(Plate), {centreOf(Plate), PhysicsGroup::CaveTriggers, &onPlateContact, this});
}

LeverAndPlate::~LeverAndPlate()
{
    CaveKit::destroyBody(m_plate);
    CaveKit::destroySprite(m_sprite);
}

void LeverAndPlate::update()
{
    const Vec player = playerPosition();
    // With y growing downwards, a hero interacting at (4800, 1700) pulls the lever; at x 4760
    // exactly, or at y 1720, he does not.
    if (LeverLeft < player.x && player.x < LeverRight && player.y < LeverBelow && playerActions().interact != 0)
        pull();
}

void LeverAndPlate::pull()
{
    // update calls this on each frame that meets its test, so the guard keeps the picture from
    // being set again.
    if (m_pulled)
        return;
    m_pulled = true;
    m_sprite->setImage(ombel::DataManager::getInstance()->getImage(PulledImage), true);
}

void LeverAndPlate::draw() const
{
    drawGraphic(m_sprite, "lever");
}

int LeverAndPlate::onPlateContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    auto* mechanism = self != nullptr ? static_cast<LeverAndPlate*>(self->getUserData()) : nullptr;
    if (mechanism == nullptr || !CaveKit::isCurrent(mechanism->m_level) || !mechanism->m_pulled)
        return 0;
    // Each contact after the pull calls start again; m_plateDone turns true at the first call that
    // succeeds, and a refused start leaves it as it was.
    if (mechanism->m_elevator.start(mechanism->m_changes))
        mechanism->m_plateDone = true;
    return 0;
}
