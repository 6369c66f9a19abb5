/*
 * Runs two water traps, each on a timer that grows only while the hero is in that trap's area.
 * From 5 s to 10 s of its timer a trap sprays: update calls spray, which launches jets at
 * intervals, adds mist on each call and now and then a drop. Finished objects are handed over to
 * addObject and not kept here. The two traps have separate cycle timers but share one jet timer.
 */
#include "game/levels/cave/WaterTraps.h"

#include "Physics/DynamicObject.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/WaterDrop.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Color.hpp>

#include <memory>

// One trap's layout: the x of its three jets, the height rowY where jets, mist and drops all
// start, the floor given to the jets, and the left ends of the mist's and the drops' ranges.
struct WaterTraps::Trap
{
    float columns[3];
    /// Added to the column for the jet body's argument.
    float jetArgumentShift;
    float rowY;
    int floorY;
    float mistLeft;
    float dropLeft;
};

namespace
{

using Vec = kinra::Vector2<float>;

const WaterTraps::Trap Traps[] = {{{4520.f, 4555.f, 4590.f}, 0.f, 2778.f, 3550, 4510.f, 4520.f},
                                  {{4870.f, 4905.f, 4940.f}, 10.f, 2055.f, 2810, 4865.f, 4880.f}};
// The traps' areas: the first's x band below FirstAreaTop, the second's x band.
const float FirstAreaLeft = 3000.f;
const float FirstAreaRight = 6000.f;
const float FirstAreaTop = 2000.f;
const float SecondAreaLeft = 3500.f;
const float SecondAreaRight = 6500.f;
const float SprayStart = 5.f;
const float SprayEnd = 10.f;
const char* const WaterImage = "water_sewer_trap";
const float JetPeriod = 0.5f;
const float JetLifetime = 4.f;
const float JetDepth = 100.f;
const float JetMaxSpeed = 500.f;
const Vec JetVelocity(0.f, 100.f);
const int MistPerFrame = 3 * 10;
const float MistLifetime = 5.f;
const float MistDepth = 99.f;
const float DropDepth = 100.f;
const float DropSpacing = 35.f;
const float DropScale = 0.5f;
const int DropChance = 10;
// Tints: green and blue in 105..254, alpha in 55..204 (jets) or 155..254 (mist).
const int TintBase = 105;
const int TintRange = 150;
const int JetAlphaBase = 55;
const int MistAlphaBase = 155;
const int MistAlphaRange = 100;
const int MistSpread = 100;
const int MistFallDivisor = 20;
const float MistDrift = 0.5f;

sf::Uint8 tint()
{
    return static_cast<sf::Uint8>(gameRand() % TintRange + TintBase);
}

void sprayMist(const WaterTraps::Trap& trap)
{
    // The count is per call and not scaled by elapsed time, so a spraying trap adds 30 puffs a
    // frame.
    for (int i = 0; i < MistPerFrame; ++i)
    {
        // One of -1, 0 or 1, used twice: for the drift of -0.5, 0 or 0.5 and for a shift of one
        // unit in the starting place.
        const int k = gameRand() % 3 - 1;
        const int s = gameRand() % MistAlphaRange + MistAlphaBase;
        // Named locals fix the order of the two random draws; as arguments of one call they could
        // be evaluated in either order.
        const sf::Uint8 green = tint();
        const sf::Uint8 blue = tint();
        // s sets both the alpha and, by whole-number division, the fall value: 155 gives 7 and 254
        // gives 12, so denser mist gets the larger value.
        auto mist = std::make_unique<Particule>(WaterImage, false, MistLifetime, MistDrift * static_cast<float>(k),
                                                static_cast<float>(s / MistFallDivisor), 0.f, true, 0);
        mist->colour = sf::Color(0, green, blue, static_cast<sf::Uint8>(s));
        // For the first trap this gives x from 4509 to 4610.
        const float mistX = static_cast<float>(k + gameRand() % MistSpread) + trap.mistLeft;
        mist->setPosition(mistX, trap.rowY, MistDepth);
        addObject(std::move(mist));
    }
}

void maybeDrop(const WaterTraps::Trap& trap)
{
    // The remainder plus one runs from 1 to 10 and only 10 passes, about one call in ten.
    if (gameRand() % DropChance + 1 != DropChance)
        return;
    // The first trap's drops start at 4520, 4555 or 4590, the same x as its jets; the second's at
    // 4880, 4915 or 4950, ten units right of its jets.
    const float dropX = trap.dropLeft + DropSpacing * static_cast<float>(gameRand() % 3);
    auto drop = std::make_unique<WaterDrop>(dropX, trap.rowY, DropDepth);
    const sf::Uint8 green = tint();
    const sf::Uint8 blue = tint();
    if (drop->graphic != nullptr)
    {
        // The qualified name calls SFML's own setColor directly, past any member of that name in
        // the picture's class.
        drop->graphic->sf::Sprite::setColor(sf::Color(0, green, blue, 255));
        drop->graphic->setScale(DropScale, DropScale);
    }
    addObject(std::move(drop));
}

} // namespace

void WaterTraps::update()
{
    const Vec player = playerPosition();
    const float dt = elapsed();
    // The two x bands overlap from 3500 to 6000, and the second area has no height test, so a hero
    // there below y 2000 advances both timers. Leaving an area holds its timer where it is and
    // does not reset it.
    if (FirstAreaLeft < player.x && player.x < FirstAreaRight && player.y > FirstAreaTop)
        m_timers.first += dt;
    if (SecondAreaLeft < player.x && player.x < SecondAreaRight)
        m_timers.second += dt;

    if (m_timers.first >= SprayStart)
        spray(Traps[0], dt);
    // Tested after the spray, so the update that reaches 10 s still sprays once more before the
    // next cycle starts from 0.
    if (m_timers.first >= SprayEnd)
        m_timers.first = 0.f;
    if (m_timers.second >= SprayStart)
        spray(Traps[1], dt);
    if (m_timers.second >= SprayEnd)
        m_timers.second = 0.f;
}

void WaterTraps::spray(const WaterTraps::Trap& trap, float dt)
{
    // The jet timer adds up over both traps' calls, and the trap whose call takes it past 0.5 s
    // launches its jets and sets it back to 0.
    m_timers.jet += dt;
    if (m_timers.jet > JetPeriod)
    {
        launchJets(trap);
        m_timers.jet = 0.f;
    }
    sprayMist(trap);
    maybeDrop(trap);
}

void WaterTraps::launchJets(const WaterTraps::Trap& trap)
{
    for (const float column : trap.columns)
    {
        // The shift reaches only the constructor: the object and its body are both set to the
        // plain column just below.
        auto jet = std::make_unique<Particule>(WaterImage, false, JetLifetime, PhysicsGroup::CaveObjects,
                                               column + trap.jetArgumentShift, trap.rowY, JetDepth);
        jet->setPosition(column, trap.rowY, JetDepth);
        // Relies on this constructor having given the object at least one body, as front() on an
        // empty list is undefined. The pointer is not owned here.
        kinra::PhysicObject* body = jet->bodies.front();
        body->setPosition(Vec(column, trap.rowY), true);
        body->collisionCallback = &Particule::onContact;
        jet->floorY = static_cast<float>(trap.floorY);
        const sf::Uint8 green = tint();
        const sf::Uint8 blue = tint();
        const auto alpha = static_cast<sf::Uint8>(gameRand() % TintRange + JetAlphaBase);
        jet->colour = sf::Color(0, green, blue, alpha);
        // The body is known here only as a PhysicObject, so the speed and gravity settings are
        // applied only if it really is a dynamic one.
        if (auto* dynamic = dynamic_cast<kinra::DynamicObject*>(body))
        {
            dynamic->gravityEnabled = true;
            dynamic->maxSpeed = JetMaxSpeed;
            dynamic->setLinearVelocity(JetVelocity);
        }
        // Has to come last, since jet is empty once it has been moved from.
        addObject(std::move(jet));
    }
}
