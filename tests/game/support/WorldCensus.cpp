/*
 * Compares the live entities, the game manager's lists and the physics groups with what may
 * outlive a level, and gives the surplus as sentences or as one line of figures. Both walks over
 * the groups put each body through holderOf, which assigns it to the player, the boss, the section
 * or nobody, so leftovers() and line() agree on what a stray is. Singletons are looked up through
 * getExistingInstance and may be null; the part that depends on a missing one is skipped or counts
 * as absent. Nothing is cached between calls.
 */
#include "WorldCensus.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/enemies/Boss.h"
#include "game/entities/Entity.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

namespace testsupport
{

namespace
{

// typeid looks through a reference to a polymorphic object, so an entity passed as its base class
// is still named after its real class.
template <typename T>
std::string className(const T& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    // With no buffer passed in, __cxa_demangle allocates the text with malloc, hence std::free as
    // the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // A name that cannot be demangled is returned raw. The std::string is built before the buffer
    // is freed on return.
    return status == 0 && demangled ? demangled.get() : mangled;
}

const char* bodyKind(const kinra::PhysicObject& body)
{
    switch (body.getType())
    {
        case 2:
            return "dynamic body";
        case 3:
            return "collider";
        case 4:
            return "sensor";
        default:
            return "body";
    }
}

/// "collider #12 "name" at (x, y) of Skeleton, with a callback".
std::string describe(const kinra::PhysicObject& body)
{
    const kinra::Vector2<float> at = body.getPosition();
    // snprintf cuts the text to fit, so huge coordinates are shortened rather than written past
    // the end.
    char place[64];
    std::snprintf(place, sizeof place, " at (%.0f, %.0f)", static_cast<double>(at.x), static_cast<double>(at.y));
    std::string text = std::string(bodyKind(body)) + " #" + std::to_string(body.getPhysicObjectId());
    if (!body.getName().empty())
        text += " \"" + body.getName() + "\"";
    text += place;
    // User data that does not resolve to an entity is still mentioned, because it alone keeps a
    // collider from counting as the section's.
    if (const Entity* owner = Entity::fromUserData(body.userData))
        text += " of " + className(*owner);
    else if (body.userData != nullptr)
        text += " with user data";
    if (body.collisionCallback != nullptr)
        text += ", with a callback";
    if (body.isFromSvg())
        text += ", from a shape file";
    return text;
}

// Compares addresses only. A null entity owns nothing, so callers can pass a missing player or
// boss as it is.
bool ownedBy(const Entity* entity, const kinra::PhysicObject* body)
{
    return entity != nullptr && std::find(entity->bodies.begin(), entity->bodies.end(), body) != entity->bodies.end();
}

/// A collider the section read from its shape files: nothing of a level's or an entity's.
bool sectionCollider(const kinra::PhysicObject& body)
{
    return body.isFromSvg() && body.userData == nullptr && body.collisionCallback == nullptr;
}

const Player* existingPlayer()
{
    PlayerKindRegistry* players = PlayerKindRegistry::getExistingInstance();
    return players != nullptr ? players->current() : nullptr;
}

// Falls back to LevelColliders when there is no level registry or no current section.
int colliderGroup()
{
    const LevelRegistry* levels = LevelRegistry::getExistingInstance();
    const LevelSection* section = levels != nullptr ? levels->getCurrentSection() : nullptr;
    return section != nullptr ? section->getPhysicGroupId() : PhysicsGroup::LevelColliders;
}

/// Whose a group's body is, as a level switch must leave the world.
enum class Holder
{
    Player,
    Boss,
    Section,
    None
};

// The first match wins. The bodies of the player and the boss are accepted in whatever group they
// lie, but a shape-file collider only in the colliders' group: with that group being 3, the same
// wall filed in group 35 has no holder.
Holder holderOf(const kinra::PhysicObject& body, int group, const Player* player, const Boss* boss)
{
    if (ownedBy(player, &body))
        return Holder::Player;
    if (ownedBy(boss, &body))
        return Holder::Boss;
    if (group == colliderGroup() && sectionCollider(body))
        return Holder::Section;
    return Holder::None;
}

void listEntities(const char* listName, const std::vector<Entity*>& list, std::vector<std::string>& found)
{
    for (const Entity* entity : list)
        found.push_back(std::string(listName) + " still lists " + className(*entity));
}

} // namespace

std::size_t WorldCensus::expectedLiveEntities()
{
    return (existingPlayer() != nullptr ? 1u : 0u) + (Boss::getExistingInstance() != nullptr ? 1u : 0u);
}

std::vector<std::string> WorldCensus::leftovers()
{
    std::vector<std::string> found;
    const Player* player = existingPlayer();
    const Boss* boss = Boss::getExistingInstance();

    const std::size_t live = Entity::liveCount();
    const std::size_t expected = expectedLiveEntities();
    // Too few entities are reported as well as too many. An entity that is also listed gives two
    // lines: this one and the list's.
    if (live != expected)
        found.push_back(std::to_string(live) + " entities alive, " + std::to_string(expected) +
                        " expected (the player" + (boss != nullptr ? " and the boss)" : ")"));

    if (const GameManager* game = GameManager::getExistingInstance())
    {
        listEntities("the characters list", game->characters, found);
        listEntities("the objects list", game->objects, found);
        for (const kinra::PhysicObject* body : game->triggers)
            found.push_back("the triggers list still holds a " + std::string(bodyKind(*body)));
    }

    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    if (world == nullptr)
        return found;
    for (const auto& group : world->getGroups())
    {
        for (const auto& entry : group.second->getObjects())
        {
            if (holderOf(*entry.second, group.first, player, boss) == Holder::None)
                found.push_back("group " + std::to_string(group.first) + " holds " + describe(*entry.second));
        }
    }
    return found;
}

std::string WorldCensus::line()
{
    const Player* player = existingPlayer();
    const Boss* boss = Boss::getExistingInstance();
    int playerBodies = 0;
    int bossBodies = 0;
    int sectionBodies = 0;
    // An ordered map, so that the strays come out in ascending group order.
    std::map<int, int> strays;
    if (const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance())
    {
        for (const auto& group : world->getGroups())
        {
            for (const auto& entry : group.second->getObjects())
            {
                switch (holderOf(*entry.second, group.first, player, boss))
                {
                    case Holder::Player:
                        ++playerBodies;
                        break;
                    case Holder::Boss:
                        ++bossBodies;
                        break;
                    case Holder::Section:
                        ++sectionBodies;
                        break;
                    case Holder::None:
                        ++strays[group.first];
                        break;
                }
            }
        }
    }
    int strayCount = 0;
    std::string groups;
    // The total stands before the groups in the line, so both are gathered first: one stray in
    // group 4 and two in group 35 give "strays 3 4:1 35:2".
    for (const auto& [group, count] : strays)
    {
        strayCount += count;
        groups += " " + std::to_string(group) + ":" + std::to_string(count);
    }
    return "census entities " + std::to_string(Entity::liveCount()) + " boss " + (boss != nullptr ? "1" : "0") +
           " player " + std::to_string(playerBodies) + " bossbody " + std::to_string(bossBodies) + " section " +
           std::to_string(sectionBodies) + " strays " + std::to_string(strayCount) + groups;
}

} // namespace testsupport
