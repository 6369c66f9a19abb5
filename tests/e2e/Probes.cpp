/*
 * Keeps a registry of named readers over the running game and turns their values into text. The
 * constructor registers the built-in readers through add, and nothing is evaluated until read or
 * line calls a reader, so a value is that of the moment of the call. The live.<Kind> readers share
 * one census object, which line holds for the length of its pass so that they all count from the
 * same walk. Several player readers use the current player without a check, so the player has to
 * exist before they run.
 */
#include "tests/e2e/Probes.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/Ball.h"
#include "game/enemies/Bandit.h"
#include "game/enemies/BanditIdle.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bee.h"
#include "game/enemies/ChickUndead.h"
#include "game/enemies/CrystalDragon.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/Guard_ISO.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/Lightning.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Pool.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/SpiderBomb.h"
#include "game/enemies/SpiderCave.h"
#include "game/enemies/Tentacle.h"
#include "game/enemies/Vampire.h"
#include "game/enemies/Werewolf.h"
#include "game/enemies/WildBoar.h"
#include "game/entities/Arrow.h"
#include "game/entities/Bonus.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/FallingStone.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/Particule.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/PlayerTop.h"
#include "game/entities/Pnj.h"
#include "game/entities/Survivor.h"
#include "game/entities/Torch.h"
#include "game/entities/Trunks.h"
#include "game/entities/WaterDrop.h"
#include "game/entities/Web.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "tests/e2e/LiveCensus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace e2e
{

namespace
{

// The first body stands for the whole player. An empty body list gives zero speed, so the probe
// still prints a number while the player has no body.
kinra::Vector2<float> bodyVelocity()
{
    const Player* player = currentPlayer();
    return player->bodies.empty() ? kinra::Vector2<float>(0.f, 0.f) : player->bodies.front()->getLinearVelocity();
}

// A null entity or one that is not a Character fails the cast and counts as not live. The type is
// a bit mask, so further bits beside Enemy do not matter. The enemies count and nearestEnemy both
// use this test, so they agree on who is an enemy.
bool liveEnemy(const Entity* entity)
{
    const auto* character = dynamic_cast<const Character*>(entity);
    return character != nullptr && (character->type & EntityType::Enemy) != 0 && character->alive &&
           character->health > 0;
}

// The body's position is preferred, and the entity's own x and y serve only when it has no body.
kinra::Vector2<float> centre(const Entity* entity)
{
    return entity->bodies.empty() ? kinra::Vector2<float>(entity->x, entity->y) : entity->bodies.front()->getPosition();
}

// Distance runs from the player's position to each enemy's centre in a straight line. With the
// player at (0, 0) and enemies at (3, 4) and (6, 8), the first sets 5, the second at 10 is not
// nearer, and the answer is "5.00".
std::string nearestEnemy()
{
    const kinra::Vector2<float> player = playerPosition();
    // A negative value marks that nothing has been found yet, which no real distance can be.
    // Starting from 0 instead would stop any enemy from being taken as nearer.
    double nearest = -1.0;
    const GameManager* game = GameManager::getExistingInstance();
    if (game == nullptr)
        return "-1";
    for (const Entity* entity : game->characters)
    {
        if (!liveEnemy(entity))
            continue;
        const kinra::Vector2<float> at = centre(entity);
        const double distance = std::hypot(static_cast<double>(at.x - player.x), static_cast<double>(at.y - player.y));
        if (nearest < 0.0 || distance < nearest)
            nearest = distance;
    }
    // The answer for none is the bare "-1", not "-1.00", so a comparison of text has to expect
    // that form.
    return nearest < 0.0 ? "-1" : Probes::hundredths(nearest);
}

// The casts are tried in order and the first match wins. A null player fails all three and reads
// as "plain" too.
std::string playerKind()
{
    const Player* player = currentPlayer();
    if (dynamic_cast<const PlayerScroll*>(player) != nullptr)
        return "scroll";
    if (dynamic_cast<const PlayerTop*>(player) != nullptr)
        return "top";
    if (dynamic_cast<const PlayerISO*>(player) != nullptr)
        return "iso";
    return "plain";
}

/// The game camera's view centre on axis 0 (x) or 1 (y); "-" before the camera is made.
std::string cameraCentre(int axis)
{
    const Camera* camera = Camera::getExistingInstance();
    if (camera == nullptr)
        return "-";
    return Probes::hundredths(axis == 0 ? camera->getCenter().x : camera->getCenter().y);
}

/// The current screen's cursor on axis 0 (x) or 1 (y) in the world; "-" without a screen or cursor.
std::string cursorPoint(int axis)
{
    const std::optional<kinra::Vector2<float>> point = cursorWorldPosition();
    if (!point)
        return "-";
    return Probes::hundredths(axis == 0 ? point->x : point->y);
}

/// The entities now in the game of kind T (LiveCensus::count).
template <typename T>
Probes::Reader liveOfKind(const std::shared_ptr<LiveCensus>& census)
{
    return [census] { return std::to_string(census->count<T>()); };
}

// Spaces have to stay out because line() separates names and values with them. The ranges are
// spelled out so that the locale has no say in what a letter is.
bool validName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](char c) {
                                            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                                   (c >= '0' && c <= '9') || c == '.' || c == '_';
                                        });
}

} // namespace

// The census is made in the initialiser list, before the body hands it to the live readers. The
// order of the add calls is the order of the pairs in line(), so moving one changes the text of
// each line.
Probes::Probes() : m_census(std::make_shared<LiveCensus>())
{
    add("next", [] { return std::to_string(nextLevel); });
    add("checkpoint",
        []
        {
            const GameManager* game = GameManager::getExistingInstance();
            return game == nullptr ? std::string("-") : std::to_string(game->checkpoint);
        });
    add("player.x", [] { return hundredths(playerPosition().x); });
    add("player.y", [] { return hundredths(playerPosition().y); });
    add("player.vx", [] { return hundredths(bodyVelocity().x); });
    add("player.vy", [] { return hundredths(bodyVelocity().y); });
    add("player.health", [] { return std::to_string(currentPlayer()->health); });
    add("player.arrows", [] { return std::to_string(currentPlayer()->arrows); });
    add("player.kind", playerKind);
    add("player.grounded",
        []
        {
            // Under another kind of player there is no side-view hero, and the probe reads "0" as
            // it does in the air.
            const PlayerScroll* hero = currentScrollPlayer();
            return std::string(hero != nullptr && hero->contactState == PlayerScroll::OnGround ? "1" : "0");
        });
    add("enemies",
        []
        {
            // Without a game manager the count is a plain 0, where checkpoint gives "-", so this
            // probe is a number in both cases.
            const GameManager* game = GameManager::getExistingInstance();
            return game == nullptr
                       ? std::string("0")
                       : std::to_string(std::count_if(game->characters.begin(), game->characters.end(), liveEnemy));
        });
    add("enemy.dist", nearestEnemy);
    add("camera.x", [] { return cameraCentre(0); });
    add("camera.y", [] { return cameraCentre(1); });
    add("cursor.x", [] { return cursorPoint(0); });
    add("cursor.y", [] { return cursorPoint(1); });
    // Each of these readers keeps its own shared pointer to the census, so the census lives as
    // long as any reader that uses it, even one copied out of this object.
    add("live.Arrow", liveOfKind<Arrow>(m_census));
    add("live.Ball", liveOfKind<Ball>(m_census));
    add("live.Bandit", liveOfKind<Bandit>(m_census));
    add("live.BanditIdle", liveOfKind<BanditIdle>(m_census));
    add("live.Bat", liveOfKind<Bat>(m_census));
    add("live.Bee", liveOfKind<Bee>(m_census));
    add("live.Bonus", liveOfKind<Bonus>(m_census));
    add("live.ChickUndead", liveOfKind<ChickUndead>(m_census));
    add("live.CrystalDragon", liveOfKind<CrystalDragon>(m_census));
    add("live.DemoniacGuard", liveOfKind<DemoniacGuard>(m_census));
    add("live.EndSoldier", liveOfKind<EndSoldier>(m_census));
    add("live.FallingStone", liveOfKind<FallingStone>(m_census));
    add("live.GiantSpider", liveOfKind<GiantSpider>(m_census));
    add("live.Guard_ISO", liveOfKind<Guard_ISO>(m_census));
    add("live.IceDragon", liveOfKind<IceDragon>(m_census));
    add("live.Lightning", liveOfKind<Lightning>(m_census));
    add("live.MinionSorceress", liveOfKind<MinionSorceress>(m_census));
    add("live.Objects_Inventory", liveOfKind<Objects_Inventory>(m_census));
    add("live.Particule", liveOfKind<Particule>(m_census));
    add("live.Pnj", liveOfKind<Pnj>(m_census));
    add("live.Pool", liveOfKind<Pool>(m_census));
    add("live.Rat", liveOfKind<Rat>(m_census));
    add("live.Skeleton", liveOfKind<Skeleton>(m_census));
    add("live.SpiderBomb", liveOfKind<SpiderBomb>(m_census));
    add("live.SpiderCave", liveOfKind<SpiderCave>(m_census));
    add("live.Survivor", liveOfKind<Survivor>(m_census));
    add("live.Tentacle", liveOfKind<Tentacle>(m_census));
    add("live.Torch", liveOfKind<Torch>(m_census));
    add("live.Trunks", liveOfKind<Trunks>(m_census));
    add("live.Vampire", liveOfKind<Vampire>(m_census));
    add("live.WaterDrop", liveOfKind<WaterDrop>(m_census));
    add("live.Web", liveOfKind<Web>(m_census));
    add("live.Werewolf", liveOfKind<Werewolf>(m_census));
    add("live.WildBoar", liveOfKind<WildBoar>(m_census));
}

// The first registration of a name wins, and a later one cannot replace a built-in probe. An empty
// reader is refused here because calling an empty std::function throws, which would otherwise
// surface only when the probe is read.
bool Probes::add(const std::string& name, Reader reader)
{
    if (!validName(name) || has(name) || !reader)
        return false;
    m_probes.emplace_back(name, std::move(reader));
    return true;
}

// Names match exactly, case included, by a linear search over the list that also keeps the
// registration order.
bool Probes::has(const std::string& name) const
{
    return std::any_of(m_probes.begin(), m_probes.end(), [&](const auto& probe) { return probe.first == name; });
}

// The reader runs outside the hold and release pair that line() uses. The "?" for an unknown name
// differs from the "-" that some built-in probes give when they have no value at the moment.
std::string Probes::read(const std::string& name) const
{
    for (const auto& probe : m_probes)
    {
        if (probe.first == name)
            return probe.second();
    }
    return "?";
}

std::string Probes::line() const
{
    // The hold has to come before the first reader and the release after the last one, or the live
    // counts would not share a walk.
    m_census->hold();
    std::string text;
    for (const auto& probe : m_probes)
        text += (text.empty() ? "" : " ") + probe.first + " " + probe.second();
    m_census->release();
    return text;
}

std::string Probes::hundredths(double value)
{
    // Infinities and NaN are spelled here because printf's own spelling of them varies between
    // platforms. Only NaN differs from itself, which is what the first comparison tests.
    if (!std::isfinite(value))
        return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
    char text[48];
    // The value is rounded, not cut: 1.239 gives "1.24". A value such as -0.004 rounds to "-0.00",
    // the case handled below, so a tiny drift around zero does not flip the sign in the text.
    std::snprintf(text, sizeof text, "%.2f", value);
    // "-0.00" reads as 0.
    return std::string(text) == "-0.00" ? "0.00" : text;
}

} // namespace e2e
