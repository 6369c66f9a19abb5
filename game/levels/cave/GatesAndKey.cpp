/*
 * Takes the cave's key from the spider's death to two gates that rise out of the way. The sensor
 * contact and the debug key both end in the hero's levelFlag, which update reads to latch the key
 * gate's opening, while the lever gate follows lever.pulled(). A gate's pointer doubles as its
 * state: while it is set the gate is moved, drawn and followed by its picture, and once raise has
 * destroyed it those steps are skipped.
 */
#include "game/levels/cave/GatesAndKey.h"

#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/cave/CaveKit.h"
#include "game/levels/cave/LeverAndPlate.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Cave.h"

namespace
{

using Vec = kinra::Vector2<float>;
using LevelKit::centreOf;
using LevelKit::Rect;
using LevelKit::shapeOf;

const Rect KeySensor = {100.f, 100.f, 3000.f, 2600.f};
const Vec KeySpritePlace(2950.f, 2530.f);
// The gates and their tops: levelnumbers::cave::gates.
namespace Gates = levelnumbers::cave::gates;
const Rect& KeyGate = Gates::KeyGate;
const Rect& LeverGate = Gates::LeverGate;
/// The hero opens the key gate from less than this left of its centre, below KeyGateFloor.
const float KeyGateReach = 200.f;
const float KeyGateFloor = 3400.f;
const float KeyGateTop = Gates::KeyGateTop;
const float LeverGateTop = Gates::LeverGateTop;
const float GateStep = 2.f;
/// Each gate's picture's corner from its body's centre: its top on the body's top.
const Vec KeyGateSpriteOffset(29.f, 100.f);
const Vec LeverGateSpriteOffset(29.f, 170.f);
const char* const KeyGateImage = "Gate";
const char* const LeverGateImage = "Gate_tall";
const char* const KeyImage = "Key";
// The debug key giving the cave key while held.
const sf::Keyboard::Key KeyCheat = sf::Keyboard::T;

// Asks for an input manager that already exists instead of making one, and answers false when
// there is none or it has no keyboard 0. Pressed and Held both count as held.
bool keyHeld(sf::Keyboard::Key key)
{
    const ombel::InputManager* input = ombel::InputManager::getExistingInstance();
    const ombel::Keyboard* keyboard = input != nullptr ? input->getKeyboard(0) : nullptr;
    if (keyboard == nullptr)
        return false;
    const auto state = static_cast<ombel::KeyState::State>(keyboard->getKeyState(key));
    return state == ombel::KeyState::Pressed || state == ombel::KeyState::Held;
}

} // namespace

GatesAndKey::GatesAndKey()
{
    m_keyGateSprite = CaveKit::imageSprite(KeyGateImage);
    m_leverGateSprite = CaveKit::imageSprite(LeverGateImage);
    m_keySprite = CaveKit::imageSprite(KeyImage);
    m_keySensor = LevelKit::makeSensor(shapeOf(KeySensor), {centreOf(KeySensor), PhysicsGroup::Bonuses, &onKeyContact});
    CaveKit::placeSprite(m_keySprite, KeySpritePlace);
    m_keyGate = LevelKit::makeCollider(shapeOf(KeyGate), {centreOf(KeyGate), PhysicsGroup::CaveGates});
    m_leverGate = LevelKit::makeCollider(shapeOf(LeverGate), {centreOf(LeverGate), PhysicsGroup::CaveGates});
    // Needs both bodies made: a gate that is still null is skipped, which would leave its picture
    // unplaced until the first update.
    placeGateSprites();
}

GatesAndKey::~GatesAndKey()
{
    // Either gate may already be null here, having been destroyed at its top during play.
    CaveKit::destroyBody(m_keyGate);
    CaveKit::destroyBody(m_leverGate);
    CaveKit::destroyBody(m_keySensor);
    CaveKit::destroySprite(m_keyGateSprite);
    CaveKit::destroySprite(m_leverGateSprite);
    CaveKit::destroySprite(m_keySprite);
}

void GatesAndKey::update(LeverAndPlate& lever)
{
    if (m_keyGate != nullptr)
    {
        const Vec player = playerPosition();
        const Vec gate = m_keyGate->getPosition();
        const PlayerScroll* hero = currentScrollPlayer();
        const bool hasKey = hero != nullptr && hero->levelFlag;
        // Both x bounds are strict: for a gate centred at x 1000 the hero must stand between 800
        // and 1000. A larger y is lower down, so the last position test asks for the lower floor.
        if (gate.x - KeyGateReach < player.x && player.x < gate.x && player.y > KeyGateFloor &&
            playerActions().interact != 0 && hasKey)
            m_keyGateOpening = true;
        // The flag is never cleared here, so one interaction is enough: the gate keeps rising
        // after the hero walks off or lets go.
        if (m_keyGateOpening)
            raise(m_keyGate, KeyGateTop);
    }

    if (m_leverGate != nullptr)
    {
        // Read before pulled(), so a pull raises the gate in the same frame. Once the gate is gone
        // the lever is no longer polled from here.
        lever.update();
        if (lever.pulled())
            raise(m_leverGate, LeverGateTop);
    }
    // Comes after both moves, so the pictures show this frame's positions and not the last one's.
    placeGateSprites();
}

void GatesAndKey::placeGateSprites()
{
    if (m_keyGate != nullptr)
        CaveKit::placeSprite(m_keyGateSprite, m_keyGate->getPosition() - KeyGateSpriteOffset);
    if (m_leverGate != nullptr)
        CaveKit::placeSprite(m_leverGateSprite, m_leverGate->getPosition() - LeverGateSpriteOffset);
}

// Takes the member pointer by reference, so that destroying the gate also clears the member the
// rest of the class tests. The step is per call and not scaled by elapsed time: a gate 100 units
// below its top moves on 50 calls and is destroyed on the 51st.
void GatesAndKey::raise(kinra::ColliderObject*& gate, float top)
{
    if (gate->getPosition().y > top)
        CaveKit::moveBody(gate, Vec(0.f, -GateStep));
    else
        CaveKit::destroyBody(gate);
}

void GatesAndKey::giveKeyOnCheat()
{
    // Sets the same flag as the key sensor but without asking whether the spider is dead. Letting
    // go of the key does not take the flag back.
    if (keyHeld(KeyCheat))
        if (PlayerScroll* hero = currentScrollPlayer())
            hero->levelFlag = true;
}

void GatesAndKey::drawGates() const
{
    if (m_keyGate != nullptr)
        drawGraphic(m_keyGateSprite, "keyGate");
    if (m_leverGate != nullptr)
        drawGraphic(m_leverGateSprite, "leverGate");
}

void GatesAndKey::declareBodyPictures(BodyPictures& pairs) const
{
    pairs.add("CaveKeyGate", m_keyGate, m_keyGateSprite);
    pairs.add("CaveLeverGate", m_leverGate, m_leverGateSprite);
}

void GatesAndKey::drawKey() const
{
    const PlayerScroll* hero = currentScrollPlayer();
    // With no current hero the key counts as not taken, so its picture still shows once the spider
    // is dead.
    if (spiderDefeated && (hero == nullptr || !hero->levelFlag))
        drawGraphic(m_keySprite, "key");
}

int GatesAndKey::onKeyContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    // A touch before the spider's death leaves no mark, so the key is given only by a contact
    // reported after it.
    if (!spiderDefeated)
        return 0;
    if (PlayerScroll* hero = currentScrollPlayer())
        hero->levelFlag = true;
    return 0;
}
