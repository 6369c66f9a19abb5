/*
 * Gathers frame time per trap while the hero is in the band, and turns each timer that passes its
 * period into a new Arrow.
 */
#include "game/levels/cave/ArrowTraps.h"

#include "game/entities/Arrow.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"

#include <iterator>
#include <memory>

namespace
{

using Vec = kinra::Vector2<float>;

/// Period in seconds and the arrow's start.
struct Launcher
{
    float period;
    float x;
    float y;
};
const Launcher Launchers[] = {{2.f, 4220.f, 2494.f}, {1.f, 4220.f, 2849.f}, {2.f, 4220.f, 3134.f}};
const float Depth = 100.f;
const Vec Direction(-16.f, 0.f);
const float ZoneLeft = 3000.f;
const float ZoneRight = 5500.f;

} // namespace

void ArrowTraps::update()
{
    static_assert(std::size(Launchers) == std::tuple_size<decltype(m_timers)>::value);
    const Vec player = playerPosition();
    // Leaving the band freezes the timers without clearing them: a trap at 1.5 s of its 2 s
    // resumes from there.
    if (ZoneLeft < player.x && player.x < ZoneRight)
        for (float& timer : m_timers)
            timer += elapsed();
    for (std::size_t i = 0; i < std::size(Launchers); ++i)
    {
        if (m_timers[i] <= Launchers[i].period)
            continue;
        // Starting from zero drops the overshoot, so a long frame gives one arrow per trap.
        m_timers[i] = 0.f;
        addObject(std::make_unique<Arrow>(Launchers[i].x, Launchers[i].y, Depth, Direction, PhysicsGroup::TrapArrows));
    }
}
