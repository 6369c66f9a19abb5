/*
 * Keeps the contents of one map layer in tables by id or name and updates, draws, saves and loads
 * them. Adding a graphic enters it in its table and the draw list, sets its map and layer and,
 * once the layer is initialised, activates it. Sprites can also be queued under a lock; the queues
 * are applied at points where no table is being walked. drawContents sorts the draw list by draw
 * order and places each graphic at the map's position plus the parallax offset. print writes the
 * layer as a text block, and read fills a layer from one.
 */
#include "Core/MapLayer.h"

#include "Core/Entity.h"
#include "Core/EntityGroup.h"
#include "Core/Map.h"
#include "Core/MapText.h"
#include "Core/SFMLManager.h"
#include "Core/Zone.h"
#include "Core/ZoneLayerParallax.h"
#include "Physics/BoundingShape.h"
#include "Physics/GeomShape.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "effects/ParticleManager.h"
#include "effects/ParticleSystem.h"
#include "graphics/Background.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "utils/Logger.h"
#include "utils/ScopedLock.h"
#include "utils/ScriptLoader.h"
#include "utils/StreamMark.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace ombel
{

namespace
{

/// Tables key graphics by the low 32 bits of their id.
int keyOf(const Identifiable& object)
{
    // Ids that differ only above bit 31 share a key: 4294967301 (2^32 + 5) becomes 5, the key of
    // id 5. An id with bit 31 set gives a negative key.
    return static_cast<int>(static_cast<std::uint32_t>(object.getId()));
}

/// Hands a graphic read from text to add unless table already holds its key; a refused one is deleted here.
template <typename T, typename Table, typename Add>
void addRead(std::unique_ptr<T> graphic, const Table& table, Add add)
{
    // The add methods return silently on a key already in use and leave the object with the
    // caller, so the test must come before release(); otherwise nobody would own the refused
    // graphic.
    if (table.count(keyOf(*graphic)) == 0)
        add(graphic.release());
}

/// Whether a layer holding graphic deletes it: not when it is marked for removal without delete-on-removal.
bool ownedByLayer(const Graphic& graphic)
{
    return !(graphic.isRemovalPending() && !graphic.isDeleteOnRemoval());
}

/// Whether layer may take every graphic of table: none null, each under its own key, none on another layer.
template <typename T>
bool takeable(const std::map<int, T*>& table, const MapLayer* layer)
{
    for (const auto& entry : table)
    {
        // The key test matters to replaceGraphics: a graphic that is in both the old and the new
        // table must be found under the same key in both, or it would be deleted as an old one
        // while the new table still names it.
        const T* graphic = entry.second;
        if (graphic == nullptr || entry.first != keyOf(*graphic) ||
            (graphic->getMapLayer() != nullptr && graphic->getMapLayer() != layer))
            return false;
    }
    return true;
}

sf::Vector2f toSfml(const kinra::Vector2<float>& vector)
{
    return sf::Vector2f(vector.x, vector.y);
}

/// Draws drawable at base plus its own position when place is set and it has a transform.
void drawPlaced(sf::RenderTarget& target, sf::Drawable* drawable, bool place, const kinra::Vector2<float>& base)
{
    // A cast across from Drawable to Transformable, which gives null for a drawable without a
    // transform; that one is drawn where it is.
    auto* transform = place ? dynamic_cast<sf::Transformable*>(drawable) : nullptr;
    if (transform == nullptr)
    {
        target.draw(*drawable);
        return;
    }
    // The position is changed just for the draw call and then put back exactly. With an own
    // position of (10, 5) and a base of (100, 0) the drawable appears at (110, 5) and still
    // reports (10, 5) afterwards.
    const sf::Vector2f own = transform->getPosition();
    transform->setPosition(own + toSfml(base));
    target.draw(*drawable);
    transform->setPosition(own);
}

template <typename T>
bool boundsContain(const T& graphic, const kinra::Vector2<float>& point)
{
    auto bounds = graphic.getBounds();
    if (!bounds)
        return false;
    // Recentred on the map-local position.
    const kinra::Vector2<float> local = graphic.getPosition(1);
    // With a local position of (10, 10) and a world position of (110, 60) the bounds move by
    // (-100, -50), so point has to be given in map-local coordinates.
    const kinra::Vector2<float> world = graphic.getPosition(0);
    bounds->translate(kinra::Vector2<float>(local.x - world.x, local.y - world.y));
    return bounds->contains(point);
}

} // namespace

MapLayer::MapLayer() : MapLayer(0, nullptr) {}

MapLayer::MapLayer(int id, Map* map) : m_id(id), m_map(map), m_background(nullptr), m_initialised(false) {}

// The copy starts without a map and uninitialised, so the add calls below neither shift nor
// activate anything. Entities, entity groups and queued sprites are not copied.
MapLayer::MapLayer(const MapLayer& other)
    : sf::Drawable(other), sf::Transformable(other), tools::Scriptable(other), m_id(other.m_id), m_map(nullptr),
      m_background(nullptr), m_initialised(false)
{
    if (other.m_background != nullptr)
        setBackground(new Background(*other.m_background));
    for (const auto& entry : other.m_sprites)
        addSprite(entry.second->clone(), true);
    for (const auto& entry : other.m_shapes)
        addShape(new Shape(*entry.second), 0);
    for (const auto& entry : other.m_texts)
        addText(new Text(*entry.second), true);
    // Entered directly instead of through addPhysicGroup, which would shift the clone by the layer
    // position that was copied along with the transform.
    for (const auto& entry : other.m_physicGroups)
        m_physicGroups.emplace(entry.first, entry.second->clone());
    for (const auto& entry : other.m_particleSystems)
    {
        ParticleSystem* system = entry.second->clone();
        system->setLayer(this);
        m_particleSystems.emplace(entry.first, system);
    }
}

// Applies the queues first, so that a sprite waiting to be added is deleted with the layer and one
// waiting to be removed is off the table and survives. The entity tables are not walked for
// deletion: only the groups in m_ownedEntityGroups have their entities deleted.
MapLayer::~MapLayer()
{
    flushPending();
    for (auto& group : m_ownedEntityGroups)
    {
        for (const auto& entry : group->getEntities())
            delete entry.second;
        // Bodies that m_physicGroups holds under this group's id are left to the loop further
        // down, as deleting them here as well would free them twice. The pointers are compared
        // because another group may have taken the id first.
        kinra::PhysicGroup* bodies = group->getPhysicGroup();
        const auto adopted = m_physicGroups.find(group->getId());
        if (bodies != nullptr && (adopted == m_physicGroups.end() || adopted->second != bodies))
            delete bodies;
    }
    m_ownedEntityGroups.clear();
    delete m_background;
    deleteOwnedGraphics();
    for (const auto& entry : m_physicGroups)
        delete entry.second;
    for (const auto& entry : m_particleSystems)
        delete entry.second;
}

// The tables keep their now dangling pointers, so the layer's graphics must not be used after
// this; the destructor is the caller.
void MapLayer::deleteOwnedGraphics()
{
    for (const auto& entry : m_sprites)
        if (ownedByLayer(*entry.second))
            delete entry.second;
    for (const auto& entry : m_shapes)
        if (ownedByLayer(*entry.second))
            delete entry.second;
    for (const auto& entry : m_texts)
        if (ownedByLayer(*entry.second))
            delete entry.second;
}

MapLayer* MapLayer::clone() const
{
    return new MapLayer(*this);
}

Zone* MapLayer::getZone() const
{
    return m_map != nullptr ? m_map->getZone() : nullptr;
}

Sprite* MapLayer::getSprite(int id) const
{
    const auto found = m_sprites.find(id);
    return found != m_sprites.end() ? found->second : nullptr;
}

Shape* MapLayer::getShape(int id) const
{
    const auto found = m_shapes.find(id);
    return found != m_shapes.end() ? found->second : nullptr;
}

Text* MapLayer::getText(int id) const
{
    const auto found = m_texts.find(id);
    return found != m_texts.end() ? found->second : nullptr;
}

kinra::PhysicGroup* MapLayer::getPhysicGroup(int id) const
{
    const auto found = m_physicGroups.find(id);
    return found != m_physicGroups.end() ? found->second : nullptr;
}

ParticleSystem* MapLayer::getParticleSystem(const std::string& name) const
{
    const auto found = m_particleSystems.find(name);
    return found != m_particleSystems.end() ? found->second : nullptr;
}

// Zero without a map, so callers can add the result without testing for one.
kinra::Vector2<float> MapLayer::mapPosition() const
{
    if (m_map == nullptr)
        return kinra::Vector2<float>();
    return kinra::Vector2<float>(m_map->getPosition().x, m_map->getPosition().y);
}

// The parallax offset enters here, at drawing time, and does not change stored positions. A map at
// (200, 0) with an offset of (-30, 0) for this layer's id gives (170, 0); without a zone or an
// entry for the layer it stays (200, 0).
kinra::Vector2<float> MapLayer::placeBase() const
{
    kinra::Vector2<float> base = mapPosition();
    const Zone* zone = m_map != nullptr ? m_map->getZone() : nullptr;
    if (const ZoneLayerParallax* parallax = zone != nullptr ? zone->getParallax(m_id) : nullptr)
        base += parallax->offset;
    return base;
}

// With local false the sprite's position is taken as a world position and made relative to the
// map: on a map at (100, 50) a sprite at (130, 70) ends at (30, 20). A null sprite or one whose
// key is in use is ignored before anything changes, and it stays the caller's.
void MapLayer::addSprite(Sprite* sprite, bool local)
{
    if (sprite == nullptr || m_sprites.count(keyOf(*sprite)) != 0)
        return;
    if (m_map != nullptr && !local)
        sprite->move(-mapPosition());
    appendToDrawList(sprite, true);
    sprite->setMap(m_map);
    sprite->setMapLayer(this);
    m_sprites.emplace(keyOf(*sprite), sprite);
    if (m_initialised)
        sprite->activate();
}

// Only mode 1 shifts the shape, by the map's plus the layer's position: with the map at (100, 0)
// and the layer at (5, 0), a shape at (10, 0) ends at (115, 0). Any other mode takes the position
// as it is.
void MapLayer::addShape(Shape* shape, int mode)
{
    if (shape == nullptr || m_shapes.count(keyOf(*shape)) != 0)
        return;
    if (m_map != nullptr && mode == 1)
        shape->move(mapPosition() + kinra::Vector2<float>(getPosition().x, getPosition().y));
    appendToDrawList(shape, true);
    shape->setMap(m_map);
    shape->setMapLayer(this);
    m_shapes.emplace(keyOf(*shape), shape);
    if (m_initialised)
        shape->activate();
}

// With local false the text moves by the map's position minus the layer's: with the map at (100,
// 0) and the layer at (5, 0), a text at (10, 0) ends at (105, 0). Its draw entry is marked as not
// placed by render states, unlike those of sprites and shapes.
void MapLayer::addText(Text* text, bool local)
{
    if (text == nullptr || m_texts.count(keyOf(*text)) != 0)
        return;
    if (m_map != nullptr && !local)
        text->move(mapPosition() - kinra::Vector2<float>(getPosition().x, getPosition().y));
    appendToDrawList(text, false);
    text->setMap(m_map);
    text->setMapLayer(this);
    m_texts.emplace(keyOf(*text), text);
    if (m_initialised)
        text->activate();
}

// Goes into m_entities, not m_sprites, and replaces an entry of the same key instead of refusing.
// The entity is not activated here even on an initialised layer, and its map layer is not set.
void MapLayer::addEntity(Entity* entity)
{
    if (entity == nullptr)
        return;
    m_entities[keyOf(*entity)] = entity;
    if (m_map != nullptr)
        entity->move(mapPosition() + kinra::Vector2<float>(getPosition().x, getPosition().y));
    appendToDrawList(static_cast<Sprite*>(entity), true);
    entity->setMap(m_map);
}

// On false the group stays the caller's and has not been moved, as the check comes before the
// translation. An accepted group belongs to the layer and is shifted by the layer's plus the map's
// position.
bool MapLayer::addPhysicGroup(kinra::PhysicGroup* group)
{
    if (group == nullptr || m_physicGroups.count(group->getId()) != 0)
        return false;
    group->translate(kinra::Vector2<float>(getPosition().x, getPosition().y) + mapPosition());
    m_physicGroups.emplace(group->getId(), group);
    if (m_initialised)
        registerPhysicGroup(*group);
    return true;
}

// The physics world gets a copy while the layer keeps the original. A copy the world refuses is
// deleted here. The map is told which clone stands for which body, so that setPhysicGroups can
// later ask it to release the clones by the layer's own bodies.
void MapLayer::registerPhysicGroup(const kinra::PhysicGroup& group)
{
    auto* copy = new kinra::PhysicGroup(group);
    if (!kinra::PhysicManager::getInstance()->addGroup(copy))
    {
        delete copy;
        return;
    }
    if (m_map == nullptr)
        return;
    // The copy holds one clone per body, in the same order (clones take fresh ids).
    auto clone = copy->getObjects().begin();
    for (const auto& entry : group.getObjects())
    {
        if (clone == copy->getObjects().end())
            break;
        m_map->recordClone(entry.second, clone->second);
        ++clone;
    }
}

// Does not take ownership; adoptEntityGroup does that on top. A group with the same id is replaced
// in the table.
void MapLayer::addEntityGroup(EntityGroup* group)
{
    if (group == nullptr)
        return;
    m_entityGroups[group->getId()] = group;
    if (m_map != nullptr)
        group->move(mapPosition() + kinra::Vector2<float>(getPosition().x, getPosition().y));
    group->setMap(m_map);
}

void MapLayer::adoptEntityGroup(std::unique_ptr<EntityGroup> group)
{
    // The group joins m_ownedEntityGroups last, after its bodies have been offered to the physics
    // table. A refusal there is no error: the bodies stay with the group and the destructor deals
    // with them.
    group->releaseReadContents();
    addEntityGroup(group.get());
    if (group->getPhysicGroup() != nullptr)
        addPhysicGroup(group->getPhysicGroup());
    m_ownedEntityGroups.push_back(std::move(group));
}

// The name is the key, and on false the system stays the caller's. It is not started here, not
// even on an initialised layer; init does that.
bool MapLayer::addParticleSystem(ParticleSystem* system)
{
    if (system == nullptr || m_particleSystems.count(system->getName()) != 0)
        return false;
    m_particleSystems.emplace(system->getName(), system);
    system->setLayer(this);
    return true;
}

void MapLayer::setBackground(Background* background)
{
    // Without this test, setting the current background again would delete the very object that is
    // then stored.
    if (background == m_background)
        return;
    delete m_background;
    m_background = background;
    if (m_background == nullptr)
        return;
    m_background->setMap(m_map);
    m_background->setMapLayer(this);
    if (m_initialised)
        m_background->activate();
}

// The object is stored under its base pointers while its type is known, so sorting needs no cast.
// A null transform pointer is the mark that drawContents places the object through render states
// instead of moving it.
template <typename T>
void MapLayer::appendToDrawList(T* graphic, bool placedByStates)
{
    m_drawList.push_back(DrawEntry{graphic, graphic, placedByStates ? nullptr : graphic});
}

void MapLayer::eraseFromDrawList(const sf::Drawable* drawable)
{
    // Removing entries keeps the others in their order, so a sorted list stays sorted. An object
    // that is not in the list changes nothing.
    m_drawList.erase(std::remove_if(m_drawList.begin(), m_drawList.end(),
                                    [drawable](const DrawEntry& entry) { return entry.drawable == drawable; }),
                     m_drawList.end());
}

std::vector<sf::Drawable*> MapLayer::getDrawList() const
{
    std::vector<sf::Drawable*> list;
    list.reserve(m_drawList.size());
    for (const DrawEntry& entry : m_drawList)
        list.push_back(entry.drawable);
    return list;
}

// The table entry goes only when it is this very object; a different graphic under the same key
// stays. The links to map and layer and the draw entry are cleared in either case. Nothing is
// deleted or deactivated, so the caller owns the graphic afterwards.
template <typename T>
void MapLayer::takeOff(std::map<int, T*>& table, T* graphic)
{
    if (graphic == nullptr)
        return;
    const auto found = table.find(keyOf(*graphic));
    if (found != table.end() && found->second == graphic)
        table.erase(found);
    graphic->setMap(nullptr);
    graphic->setMapLayer(nullptr);
    eraseFromDrawList(graphic);
}

void MapLayer::removeSprite(Sprite* sprite)
{
    takeOff(m_sprites, sprite);
}

void MapLayer::removeShape(Shape* shape)
{
    takeOff(m_shapes, shape);
}

void MapLayer::removeText(Text* text)
{
    takeOff(m_texts, text);
}

// Takes the group out of the table without deleting it or removing its copy from the physics
// world, so both are the caller's concern from then on.
void MapLayer::removePhysicGroup(int id)
{
    m_physicGroups.erase(id);
}

// The system is neither stopped nor deleted; the caller has to keep its pointer.
void MapLayer::removeParticleSystem(const std::string& name)
{
    m_particleSystems.erase(name);
}

void MapLayer::removePhysicObject(kinra::PhysicObject* object)
{
    if (object == nullptr)
        return;
    if (kinra::PhysicGroup* group = getPhysicGroup(object->getPhysicGroupId()))
        group->removeObject(object, false);
}

void MapLayer::unregisterPhysicGroups()
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    for (const auto& entry : m_physicGroups)
        world->removeGroup(entry.first);
}

// The sprite joins the layer at the next flush. The queue is keyed, so a sprite queued twice
// before that is handled once. Additions and removals have separate queues and locks.
void MapLayer::queueAdd(Sprite* sprite)
{
    if (sprite == nullptr)
        return;
    tools::ScopedLock lock(&m_additionsLock);
    m_pendingAdditions[keyOf(*sprite)] = sprite;
}

void MapLayer::queueRemove(Sprite* sprite)
{
    if (sprite == nullptr)
        return;
    tools::ScopedLock lock(&m_removalsLock);
    m_pendingRemovals[keyOf(*sprite)] = sprite;
}

void MapLayer::flushRemovals()
{
    tools::ScopedLock lock(&m_removalsLock);
    for (const auto& entry : m_pendingRemovals)
    {
        Sprite* sprite = entry.second;
        // Read before takeOff clears the map link and written back after it, so the sprite keeps
        // its place in the world once it has left the map. It is not deleted.
        const kinra::Vector2<float> world = sprite->getPosition(0);
        takeOff(m_sprites, sprite);
        sprite->setPosition(world, 0);
    }
    m_pendingRemovals.clear();
}

void MapLayer::flushAdditions()
{
    tools::ScopedLock lock(&m_additionsLock);
    for (const auto& entry : m_pendingAdditions)
    {
        addSprite(entry.second, false);
        if (m_initialised)
            entry.second->activate();
    }
    m_pendingAdditions.clear();
}

// Removals come first: a sprite on the layer that is queued for both is taken off and added again.
// The other way round it would be refused as a duplicate and then removed.
void MapLayer::flushPending()
{
    flushRemovals();
    flushAdditions();
}

void MapLayer::stopParticleSystems() const
{
    std::set<std::string> names;
    for (const auto& entry : m_particleSystems)
        names.insert(entry.first);
    ParticleManager::getInstance()->stopSystems(std::move(names));
}

// Shifts the stored positions of sprites, shapes, texts and the layer's own physics groups. The
// background, the particle systems and the entity tables are left out.
void MapLayer::moveContents(const kinra::Vector2<float>& offset)
{
    for (const auto& entry : m_sprites)
        entry.second->move(offset);
    for (const auto& entry : m_shapes)
        entry.second->move(offset);
    for (const auto& entry : m_texts)
        entry.second->move(offset);
    for (const auto& entry : m_physicGroups)
        entry.second->translate(offset);
}

// Swaps a whole table for another in two passes: old graphics missing from the new table are taken
// off and, if owned, deleted, then the given ones are linked to the layer. The caller must have
// checked the new table with takeable.
template <typename T>
void MapLayer::replaceGraphics(std::map<int, T*>& table, std::map<int, T*> given, bool placedByStates)
{
    std::map<int, T*> old;
    old.swap(table);
    for (const auto& entry : old)
    {
        T* graphic = entry.second;
        const auto kept = given.find(entry.first);
        // The same object under the same key stays on the layer: it must not be deleted, and it
        // keeps its place in the draw list.
        if (kept != given.end() && kept->second == graphic)
            continue;
        // Deactivation comes while the graphic still has its map and layer; both links are cleared
        // right after.
        if (m_initialised)
            graphic->deactivate();
        graphic->setMap(nullptr);
        graphic->setMapLayer(nullptr);
        eraseFromDrawList(graphic);
        if (ownedByLayer(*graphic))
            delete graphic;
    }
    const kinra::Vector2<float> offset(getPosition().x, getPosition().y);
    for (const auto& entry : given)
    {
        T* graphic = entry.second;
        // old may hold pointers to graphics deleted above, so they are compared here and not
        // dereferenced.
        const auto held = old.find(entry.first);
        if (held == old.end() || held->second != graphic)
            appendToDrawList(graphic, placedByStates);
        graphic->setMap(m_map);
        graphic->setMapLayer(this);
        // The layer's position is added to every given graphic, including one kept from the old
        // table, so positions have to be passed without it.
        graphic->move(offset);
        if (m_initialised)
            graphic->activate();
    }
    table = std::move(given);
}

// On false nothing has changed and the graphics of table stay the caller's; on true the layer owns
// them. The same holds for setShapes and setTexts.
bool MapLayer::setSprites(std::map<int, Sprite*> table)
{
    if (!takeable(table, this))
        return false;
    // A sprite queued for removal must be off the layer before the old table is deleted.
    flushRemovals();
    replaceGraphics(m_sprites, std::move(table), true);
    return true;
}

bool MapLayer::setShapes(std::map<int, Shape*> table)
{
    if (!takeable(table, this))
        return false;
    replaceGraphics(m_shapes, std::move(table), true);
    return true;
}

bool MapLayer::setTexts(std::map<int, Text*> table)
{
    if (!takeable(table, this))
        return false;
    // False as in addText: texts are drawn by moving them to their place and back, not through
    // render states.
    replaceGraphics(m_texts, std::move(table), false);
    return true;
}

bool MapLayer::setPhysicGroups(std::map<int, kinra::PhysicGroup*> table)
{
    // The whole table is checked before the first change, so a refused one leaves the layer as it
    // was.
    for (const auto& entry : table)
        if (entry.second == nullptr || entry.first != entry.second->getId())
            return false;
    // Bodies that belong to an entity group drop out of the table but are not deleted, because the
    // group still points to them.
    std::set<const kinra::PhysicGroup*> ofEntityGroups;
    for (const auto& entry : m_entityGroups)
        ofEntityGroups.insert(entry.second->getPhysicGroup());
    std::map<int, kinra::PhysicGroup*> old;
    old.swap(m_physicGroups);
    for (const auto& entry : old)
    {
        kinra::PhysicGroup* group = entry.second;
        const auto kept = table.find(entry.first);
        if ((kept != table.end() && kept->second == group) || ofEntityGroups.count(group) != 0)
            continue;
        // The clones are released while the bodies exist, since the map is asked by the body's
        // pointer.
        if (m_initialised && m_map != nullptr)
            for (const auto& object : group->getObjects())
                m_map->releaseClone(object.second);
        delete group;
    }
    const kinra::Vector2<float> offset(getPosition().x, getPosition().y);
    for (const auto& entry : table)
    {
        // Adds the layer's position only; unlike addPhysicGroup it does not add the map's. A group
        // that was in the table before is not registered again, which would put a second copy of
        // it in the physics world.
        entry.second->translate(offset);
        const auto held = old.find(entry.first);
        if (m_initialised && (held == old.end() || held->second != entry.second))
            registerPhysicGroup(*entry.second);
    }
    m_physicGroups = std::move(table);
    return true;
}

// Takes a map-local point. When several sprites overlap there, the one with the lowest key is
// returned, whatever their draw order.
Sprite* MapLayer::findSpriteAt(const kinra::Vector2<float>& point) const
{
    for (const auto& entry : m_sprites)
        if (boundsContain(*entry.second, point))
            return entry.second;
    return nullptr;
}

Text* MapLayer::findTextAt(const kinra::Vector2<float>& point) const
{
    for (const auto& entry : m_texts)
        if (boundsContain(*entry.second, point))
            return entry.second;
    return nullptr;
}

// Tests the bounds as they are, without the recentring that sprites and texts get, so point must
// be in the same coordinates as the bounds.
Shape* MapLayer::findShapeAt(const kinra::Vector2<float>& point) const
{
    for (const auto& entry : m_shapes)
    {
        auto bounds = entry.second->getBounds();
        if (bounds && bounds->contains(point))
            return entry.second;
    }
    return nullptr;
}

// A body without a bounding shape is skipped. The test uses the rotated shape, so a turned body is
// hit where it really lies.
kinra::PhysicObject* MapLayer::findPhysicObjectAt(const kinra::Vector2<float>& point) const
{
    for (const auto& group : m_physicGroups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            kinra::BoundingShape* shape = nullptr;
            entry.second->getBoundingShapeTo(shape);
            if (shape == nullptr)
                continue;
            auto turned = shape->getRotatedShape();
            if (turned && turned->contains(point))
                return entry.second;
        }
    }
    return nullptr;
}

// A groupId of -1 searches all groups in ascending id order and returns the first match; any other
// value limits the search to that group.
kinra::PhysicObject* MapLayer::findPhysicObject(int objectId, int groupId) const
{
    for (const auto& group : m_physicGroups)
    {
        if (groupId != -1 && group.first != groupId)
            continue;
        if (kinra::PhysicObject* object = group.second->getObject(objectId))
            return object;
    }
    return nullptr;
}

// The caller must have erased the table entry already, because the graphic may be deleted here.
// The draw entry goes first for the same reason. A graphic that is kept loses its mark, so it is
// not seen as pending again.
void MapLayer::takeOffMarked(Graphic* graphic, sf::Drawable* drawable, bool callHook)
{
    if (callHook)
        graphic->onDeactivate();
    eraseFromDrawList(drawable);
    if (graphic->isDeleteOnRemoval())
        delete graphic;
    else
        graphic->setRemovalPending(false);
}

void MapLayer::update()
{
    // Either mark is enough to remove the background, while a sprite, shape or text goes only when
    // its removal is pending.
    if (m_background != nullptr && (m_background->isRemovalPending() || m_background->isDeleteOnRemoval()))
    {
        m_background->deactivate();
        delete m_background;
        m_background = nullptr;
    }
    // Takes marked graphics off one table and, if asked, updates the rest. Marked ones leave even
    // on an uninitialised layer, but without their deactivation hook.
    const auto walk = [this](auto& table, bool updateOthers)
    {
        for (auto it = table.begin(); it != table.end();)
        {
            auto* graphic = it->second;
            if (graphic->isRemovalPending())
            {
                // The iterator moves on before the graphic may be deleted, so the walk stays
                // valid.
                it = table.erase(it);
                takeOffMarked(graphic, graphic, m_initialised);
                continue;
            }
            if (updateOthers && m_initialised)
                graphic->update();
            ++it;
        }
    };
    walk(m_sprites, true);
    walk(m_shapes, false);
    walk(m_texts, true);
    // Sprites queued while the walks call update() wait until here, so the sprite table does not
    // change through the queues under a running iteration.
    flushRemovals();
    flushAdditions();
}

void MapLayer::init()
{
    if (m_initialised)
        return;
    // Applied while m_initialised is still false, so the queued sprites are not activated by
    // addSprite; the loop below does it.
    flushRemovals();
    flushAdditions();
    if (m_background != nullptr)
        m_background->activate();
    // The map's player is left out of the activation, both as a sprite and as an entity.
    const Sprite* player = m_map != nullptr ? m_map->getPlayer() : nullptr;
    for (auto it = m_sprites.begin(); it != m_sprites.end();)
    {
        Sprite* sprite = it->second;
        if (sprite != player)
            sprite->activate();
        // Activation may itself mark a sprite for removal, so the mark is tested afterwards and
        // the sprite leaves at once, without the deactivation hook.
        if (sprite->isRemovalPending())
        {
            it = m_sprites.erase(it);
            takeOffMarked(sprite, sprite, false);
            continue;
        }
        ++it;
    }
    for (const auto& entry : m_entities)
        if (entry.second != player)
            entry.second->activate();
    for (const auto& entry : m_entityGroups)
        entry.second->activate();
    for (const auto& entry : m_particleSystems)
        entry.second->start();
    m_initialised = true;
}

void MapLayer::deinit()
{
    if (!m_initialised)
        return;
    // Cleared first, so that sprites added from here on, including those of the final flush, are
    // not activated again.
    m_initialised = false;
    for (auto it = m_sprites.begin(); it != m_sprites.end();)
    {
        Sprite* sprite = it->second;
        sprite->deactivate();
        // deactivate() has just run, so takeOffMarked is told not to call the deactivation hook a
        // second time. Unlike init, this loop makes no exception for the player.
        if (sprite->isRemovalPending())
        {
            it = m_sprites.erase(it);
            takeOffMarked(sprite, sprite, false);
            continue;
        }
        ++it;
    }
    for (const auto& entry : m_particleSystems)
        entry.second->stop();
    if (m_background != nullptr)
        m_background->deactivate();
    flushRemovals();
    flushAdditions();
}

// Draws the background alone, with the layer's own transform; the states passed in are not used.
// The other graphics come from drawContents.
void MapLayer::draw(sf::RenderTarget& target, sf::RenderStates /*states*/) const
{
    if (m_initialised)
        drawPlacedBackground(target, false);
}

void MapLayer::drawPlacedBackground(sf::RenderTarget& target, bool place) const
{
    if (!m_initialised || m_background == nullptr)
        return;
    // With place set, the background goes to the base plus its own position and the layer's
    // transform is not applied; otherwise the layer's transform is the one used.
    if (place)
    {
        drawPlaced(target, m_background, true, placeBase());
        return;
    }
    sf::RenderStates states;
    states.transform = getTransform();
    target.draw(*m_background, states);
}

void MapLayer::sortDrawList()
{
    // By draw order, ascending (Graphic::compareZOrder), stable; the orders are read once and a list already in
    // order, the usual case from one frame to the next, is left as it is.
    m_drawOrders.resize(m_drawList.size());
    bool sorted = true;
    for (std::size_t i = 0; i < m_drawList.size(); ++i)
    {
        m_drawOrders[i] = m_drawList[i].graphic->getDrawOrder();
        sorted = sorted && (i == 0 || m_drawOrders[i - 1] <= m_drawOrders[i]);
    }
    if (sorted)
        return;
    // Indices are sorted instead of entries, because m_drawOrders is indexed by the old positions.
    // Orders 2, 1, 2 give the indices 1, 0, 2: the two equal ones keep their sequence.
    std::vector<std::size_t> order(m_drawList.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return m_drawOrders[a] < m_drawOrders[b]; });
    std::vector<DrawEntry> sortedList;
    sortedList.reserve(m_drawList.size());
    for (std::size_t index : order)
        sortedList.push_back(m_drawList[index]);
    m_drawList.swap(sortedList);
}

void MapLayer::drawContents(sf::RenderTarget& target, bool place, Camera* /*camera*/)
{
    if (!m_initialised)
        return;
    sortDrawList();
    const kinra::Vector2<float> base = placeBase();
    sf::RenderStates moved;
    moved.transform.translate(base.x, base.y);
    for (const DrawEntry& entry : m_drawList)
    {
        // Drawn at base plus its own position: a sprite or shape through the states' translation, which composes
        // the same transform without touching it, any other drawable by moving it there and back.
        if (!place)
            target.draw(*entry.drawable);
        else if (entry.transform == nullptr)
            target.draw(*entry.drawable, moved);
        else
            drawPlaced(target, entry.drawable, true, base);
    }
    for (const auto& entry : m_texts)
        drawPlaced(target, entry.second, place, base);
    // Particle systems advance here and not in update(), so a second call within one frame would
    // advance them twice, and on an uninitialised layer they stand still.
    const float frameTime = SFMLManager::getInstance()->getFrameTime();
    for (const auto& entry : m_particleSystems)
        entry.second->update(frameTime);
}

// This and the following draw methods also work on an uninitialised layer. They go through the
// tables in key order, without the draw list, and draw each object at its own position.
void MapLayer::drawBackground(sf::RenderTarget& target) const
{
    if (m_background != nullptr)
        target.draw(*m_background);
}

void MapLayer::drawSprites(sf::RenderTarget& target) const
{
    for (const auto& entry : m_sprites)
        target.draw(*entry.second);
}

void MapLayer::drawShapes(sf::RenderTarget& target) const
{
    for (const auto& entry : m_shapes)
        target.draw(*entry.second);
}

void MapLayer::drawTexts(sf::RenderTarget& target) const
{
    for (const auto& entry : m_texts)
        target.draw(*entry.second);
}

void MapLayer::drawEntities(sf::RenderTarget& target) const
{
    for (const auto& entry : m_entities)
        target.draw(*entry.second);
}

void MapLayer::drawEntityGroups(sf::RenderTarget& target) const
{
    for (const auto& group : m_entityGroups)
    {
        // Called for each group before its entities are drawn.
        group.second->beforeDraw();
        for (const auto& entry : group.second->getEntities())
            target.draw(*entry.second);
    }
}

void MapLayer::drawPhysicShapes(sf::RenderTarget& target) const
{
    for (const auto& group : m_physicGroups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            kinra::BoundingShape* bounding = nullptr;
            entry.second->getBoundingShapeTo(bounding);
            if (bounding == nullptr || bounding->getShape() == nullptr)
                continue;
            // A temporary outline is built for each body on every call. The fill is transparent,
            // so only a line of thickness 1 shows.
            Shape outline(*bounding->getShape());
            outline.sf::Shape::setFillColor(sf::Color::Transparent);
            outline.setOutlineThickness(1.f);
            target.draw(outline);
        }
    }
}

// Later calls paint over earlier ones, so texts end on top and the physics outlines lie beneath
// the background.
void MapLayer::drawAll(sf::RenderTarget& target) const
{
    drawPhysicShapes(target);
    drawBackground(target);
    drawSprites(target);
    drawShapes(target);
    drawTexts(target);
}

// Text form

void MapLayer::print(std::ostream& stream) const
{
    stream << "\t\tMapLayer " << m_id << "\n\t\t{\n";
    if (m_background != nullptr)
        m_background->print(stream);
    const tools::ScriptLoader* loader = tools::ScriptLoader::getInstance();
    for (const auto& entry : m_sprites)
    {
        // A sprite whose class comes from a script file makes the map record that file as a
        // dependency; without a map nothing is recorded.
        const std::string source = loader->getSourceFile(entry.second->getClassName());
        if (!source.empty() && m_map != nullptr)
            m_map->addDependency(source);
        entry.second->print(stream);
    }
    for (const auto& entry : m_shapes)
        entry.second->print(stream);
    for (const auto& entry : m_texts)
        entry.second->print(stream);
    for (const auto& entry : m_physicGroups)
        entry.second->print(stream);
    for (const auto& entry : m_particleSystems)
        entry.second->print(stream);
    printUnknownAttributes(stream, 3);
    printUnknownBlocks(stream);
    writeTransformProperties(stream, *this);
    stream << "\t\t}\n";
}

// Only logs. The reader goes on, and the object it was about to fill is still offered to the layer
// with its default contents.
void MapLayer::readBlockError(const std::string& keyword) const
{
    tools::Logger::print(stderr, "Error while loading Layer %d : invalid syntax near %s, '{' missing\n", m_id,
                         keyword.c_str());
}

// Expects the stream just behind the layer's opening brace and reads words until the closing brace
// or the end of the stream. A known keyword starts a child block, usually with an optional word
// before its brace; any other word goes to readProperties.
void MapLayer::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "Background")
        {
            auto background = std::make_unique<Background>();
            std::string next;
            stream >> next;
            if (next != "{")
                stream >> next;
            if (next == "{")
                background->read(stream);
            else
                readBlockError(word);
            setBackground(background.release());
        }
        else if (word == "Sprite")
        {
            auto sprite = std::make_unique<Sprite>();
            std::string next;
            stream >> next;
            next = tools::trim(next);
            if (next != "{")
            {
                // The id counts only when the whole word is a number of at least 0: "12" sets id
                // 12, while "12a" and "-3" are skipped and the sprite keeps the id it was made
                // with. It must be set before addRead, which looks the key up.
                char* end = nullptr;
                const long id = std::strtol(next.c_str(), &end, 10);
                if (end != next.c_str() && *end == '\0' && id >= 0)
                    sprite->setId(static_cast<std::uint64_t>(id), true);
                stream >> next;
            }
            if (next == "{")
                sprite->read(stream);
            else
                readBlockError(word);
            addRead(std::move(sprite), m_sprites, [this](Sprite* read) { addSprite(read, true); });
        }
        else if (word == "Shape")
        {
            // Taken with or without a word between the keyword and its brace, as the shape writer puts none.
            auto shape = std::make_unique<Shape>();
            std::string next;
            stream >> next;
            if (next != "{")
                stream >> next;
            if (next == "{")
                shape->read(stream);
            else
                readBlockError(word);
            // Mode 1 shifts the shape by the map's and the layer's position, while sprites and
            // texts read here keep their positions.
            addRead(std::move(shape), m_shapes, [this](Shape* read) { addShape(read, 1); });
        }
        else if (word == "Text")
        {
            std::string next;
            stream >> next;
            std::unique_ptr<Text> text;
            if (next == "{")
            {
                text = std::make_unique<Text>();
            }
            else
            {
                text = std::make_unique<Text>(std::atoi(next.c_str()));
                stream >> next;
            }
            if (next == "{")
                text->read(stream);
            else
                readBlockError(word);
            addRead(std::move(text), m_texts, [this](Text* read) { addText(read, true); });
        }
        else if (word == "EntityGroup")
        {
            std::string next;
            stream >> next;
            // The id is required here: the word after the keyword is always taken as the id, and
            // one that is not a number gives 0.
            auto group = std::make_unique<EntityGroup>(std::atoi(next.c_str()));
            stream >> next;
            if (next == "{")
                group->read(stream);
            else
                readBlockError(word);
            adoptEntityGroup(std::move(group));
        }
        else if (word == "PhysicGroup")
        {
            auto group = std::make_unique<kinra::PhysicGroup>();
            std::string next;
            stream >> next;
            if (next != "{")
            {
                const int id = std::atoi(next.c_str());
                if (id >= 0)
                    group->setId(id);
                stream >> next;
            }
            if (next == "{")
                group->read(stream);
            else
                readBlockError(word);
            // Ownership passes only on success; a group whose id is in use is deleted by its
            // unique_ptr.
            if (addPhysicGroup(group.get()))
                group.release();
        }
        else if (readProperties(stream, word))
        {
            return;
        }
    }
}

bool MapLayer::readProperties(std::istream& stream, const std::string& word)
{
    return readBlockProperties(stream, word, *this, *this,
                               [this, &stream](std::unique_ptr<tools::Scriptable> child)
                               {
                                   // Read before child is handed over, after which the pointer is
                                   // empty.
                                   const std::string className = child->getClassName();
                                   addChild(className, std::move(child));
                                   // One more word: a "}" here closes this layer's block.
                                   std::string after;
                                   if (!(stream >> after) || after == "}")
                                       return AfterChild::StopClosed;
                                   // Steps back over the word just read, 6 characters for
                                   // "Sprite", so that the next extraction yields it again. The
                                   // stream must be seekable for this.
                                   stream.seekg(-static_cast<std::streamoff>(after.size()), std::ios_base::cur);
                                   return AfterChild::StopOpen;
                               });
}

// Chooses the table by the object's real type; childName only decides how a sprite is placed. A
// child of no known type, and a physics group or particle system the layer refuses, is deleted
// with the unique_ptr.
void MapLayer::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    if (child == nullptr)
        return;
    tools::Scriptable* object = child.get();
    if (auto* entityGroup = dynamic_cast<EntityGroup*>(object))
    {
        child.release();
        adoptEntityGroup(std::unique_ptr<EntityGroup>(entityGroup));
    }
    else if (auto* sprite = dynamic_cast<Sprite*>(object))
    {
        child.release();
        // A child named "Entity" keeps its position as map-local; any other sprite's position is
        // taken as a world position and converted.
        addSprite(sprite, childName == "Entity");
    }
    else if (auto* text = dynamic_cast<Text*>(object))
    {
        child.release();
        addText(text, false);
    }
    else if (auto* background = dynamic_cast<Background*>(object))
    {
        child.release();
        setBackground(background);
    }
    else if (auto* group = dynamic_cast<kinra::PhysicGroup*>(object))
    {
        if (addPhysicGroup(group))
            child.release();
    }
    else if (auto* system = dynamic_cast<ParticleSystem*>(object))
    {
        if (addParticleSystem(system))
            child.release();
    }
}

} // namespace ombel
