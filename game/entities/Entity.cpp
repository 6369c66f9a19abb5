/*
 * Keeps a level object's position, picture and physics bodies together from construction to
 * destruction. Each entity enters a shared table of live addresses when built and leaves it when
 * destroyed, which lets contact callbacks turn a body's user data back into an entity through
 * fromUserData. Bodies come in through addBody and go out through releaseBody, which detaches them
 * from the physics world before deleting them. The graphic is owned too, so replacing an animation
 * deletes the old sprite.
 */
#include "game/entities/Entity.h"

#include "Core/DataManager.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityDraw.h"
#include "graphics/Sprite.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace
{

/// Every entity alive, by address.
std::unordered_set<const void*>& liveEntities()
{
    // Built on first use, so even an entity made during static initialisation finds the table
    // ready.
    static std::unordered_set<const void*> live;
    return live;
}

} // namespace

Entity::Entity(float x, float y, float z) : x(x), y(y), z(z)
{
    liveEntities().insert(this);
}

Entity::~Entity()
{
    // Leaves the table before the bodies go, so fromUserData already gives null for this address
    // while they are released.
    liveEntities().erase(this);
    while (!bodies.empty())
    {
        kinra::PhysicObject* body = bodies.back();
        bodies.pop_back();
        releaseBody(body);
    }
    delete graphic;
    graphic = nullptr;
}

void Entity::update()
{
    // Uses (x, y) as it stands, without the half-size shift that setPosition applies.
    if (graphic != nullptr)
        graphic->setPosition(kinra::Vector2<float>(x, y), 1);
}

void Entity::draw()
{
    drawGraphic(graphic);
}

void Entity::declareBodyPictures(BodyPictures& pairs) const
{
    if (openPair(pairs))
        pairs.picture(graphic);
}

bool Entity::openPair(BodyPictures& pairs, unsigned flags) const
{
    // Callers add pictures only after true, since no pair is open otherwise.
    if (bodies.empty())
        return false;
    pairs.open(kindName(), flags);
    for (const kinra::PhysicObject* body : bodies)
        pairs.body(body);
    return true;
}

const char* Entity::kindName() const
{
    // Demangled once a class.
    static std::unordered_map<std::type_index, std::string> names;
    // The dynamic type, so a derived object gets its own class's name; called from a constructor,
    // it gives the class being built.
    const std::type_index type(typeid(*this));
    if (const auto found = names.find(type); found != names.end())
        return found->second.c_str();
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    // Falls back to the mangled name when demangling fails. Entries are not erased and the map's
    // nodes do not move on a rehash, so the returned pointer stays good.
    return names.emplace(type, status == 0 && demangled ? demangled.get() : mangled).first->second.c_str();
}

void Entity::addBody(kinra::PhysicObject* body, int group, kinra::PhysicObject::CollisionCallback callback,
                     bool ownerAsUserData)
{
    bodies.push_back(body);
    body->collisionCallback = callback;
    // Stored as an Entity pointer, the same address the constructor registered, which fromUserData
    // needs for its lookup and its cast.
    body->setUserData(ownerAsUserData ? this : nullptr);
    // Done last, so the body joins its group with callback and user data already set.
    body->setPhysicGroupId(group);
}

void Entity::placeBodiesFromMain(const std::vector<kinra::Vector2<float>>& offsets, std::size_t first)
{
    if (bodies.empty())
        return;
    // A copy taken before the loop: with first at 0 the main body itself moves, yet later offsets
    // still count from its old centre.
    const kinra::Vector2<float> centre = bodies.front()->getPosition();
    for (std::size_t i = 0; i < offsets.size() && first + i < bodies.size(); ++i)
        bodies[first + i]->setPosition(centre + offsets[i], true);
}

kinra::Vector2<float> Entity::viewPoint() const
{
    if (drawnOnMainBody && !bodies.empty())
        return bodies.front()->getPosition();
    return kinra::Vector2<float>(x, y);
}

bool Entity::setAnimation(const std::string& name)
{
    if (graphic != nullptr && graphic->getAnimationName() == name)
        return false;
    // Read before replaceAnimation deletes the old sprite; without one the new sprite is not
    // flipped.
    const bool flip = graphic != nullptr && graphic->isFlipX();
    replaceAnimation(name);
    graphic->setFlipX(flip);
    return true;
}

void Entity::replaceAnimation(const std::string& name)
{
    auto* made = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(name, ""));
    // Only the placement is copied here, and it must be read before the old sprite is deleted;
    // scale and colour are not carried over.
    if (graphic != nullptr && graphic->isPlaced())
        made->setPosition(graphic->getPosition(1), 1);
    delete graphic;
    graphic = made;
}

std::size_t Entity::liveCount()
{
    return liveEntities().size();
}

Entity* Entity::fromUserData(void* data)
{
    // Only the address is compared, so a pointer to a destroyed object is not dereferenced.
    if (data == nullptr || liveEntities().count(data) == 0)
        return nullptr;
    return static_cast<Entity*>(data);
}

bool Entity::setPosition(float newX, float newY, float newZ)
{
    return setPosition(newX, newY, newZ, graphic != nullptr ? graphic->getDimensions() : kinra::Vector2<int>());
}

bool Entity::setPosition(float newX, float newY, float newZ, kinra::Vector2<int> size)
{
    // Checked before anything is stored, so a refused call leaves the old position whole.
    if (!std::isfinite(newX) || !std::isfinite(newY) || !std::isfinite(newZ))
        return false;
    x = newX;
    y = newY;
    z = newZ;
    if (graphic == nullptr)
        return true;
    // Integer halves: a picture 25 wide at x 100 has its left edge at 88.
    const int halfWidth = size.x / 2;
    const int halfHeight = size.y / 2;
    graphic->setPosition(kinra::Vector2<float>(x - static_cast<float>(halfWidth), y - static_cast<float>(halfHeight)),
                         1);
    return true;
}

void placeEntity(Entity* entity, float x, float y, float z)
{
    // setPosition runs first and its effect stays even when the missing graphic or body ends the
    // call here.
    if (!entity->setPosition(x, y, z) || entity->graphic == nullptr || entity->bodies.empty())
        return;
    const kinra::Vector2<int> size = entity->graphic->getDimensions();
    const int halfWidth = size.x / 2;
    const int halfHeight = size.y / 2;
    // For a 40 by 20 picture at (100, 50) the graphic goes to (80, 40) and the body's centre to
    // (120, 60).
    entity->bodies.front()->setPosition(
        kinra::Vector2<float>(x + static_cast<float>(halfWidth), y + static_cast<float>(halfHeight)), true);
}

void releaseBody(kinra::PhysicObject* body)
{
    if (body == nullptr)
        return;
    // Cleared first, so that no contact reaches the owner while the body is being taken out.
    body->collisionCallback = nullptr;
    kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    kinra::PhysicGroup* group = world != nullptr ? world->getGroup(body->getPhysicGroupId()) : nullptr;
    if (group != nullptr)
    {
        world->removeFromGrid(body);
        // The slot is emptied only if it holds this very body, so another one filed under the same
        // id stays.
        if (group->getObject(body->getPhysicObjectId()) == body)
            group->removeObject(body, false);
    }
    delete body;
}
