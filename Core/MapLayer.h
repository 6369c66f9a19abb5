#ifndef OMBEL_MAPLAYER_H
#define OMBEL_MAPLAYER_H

#include "Physics/Vector2.h"
#include "utils/Mutex.h"
#include "utils/Scriptable.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kinra
{
class PhysicGroup;
class PhysicObject;
} // namespace kinra

namespace sf
{
class RenderTarget;
}

namespace ombel
{

class Background;
class Camera;
class Entity;
class EntityGroup;
class Graphic;
class Map;
class ParticleSystem;
class Shape;
class Sprite;
class Text;
class Zone;

/// One depth layer of a map: a background, sprites (engine entities too), shapes and texts keyed by the low 32
/// bits of their ids, physics groups (the map's templates), entity groups, particle systems by name and the list
/// that fixes the drawing order. Positions are converted to map-local as objects arrive.
///
/// Ownership: the layer owns its background, physic groups and particle systems, and the sprites, shapes and
/// texts of its tables (except those marked for removal without delete-on-removal). Entity groups given by code
/// and the entity table stay their caller's; entity groups made by its own reader die with it, entities included.
///
/// Threads: the thread owning the map (main, or the map worker during a job), except queueAdd and queueRemove,
/// which any thread may call; each queue has its own lock, never held together.
class MapLayer : public sf::Drawable, public sf::Transformable, public tools::Scriptable
{
public:
    MapLayer();
    /// map is not owned and must outlive the layer's stay on it (may be null).
    MapLayer(int id, Map* map);
    /// Clones every owned member (background, sprites, shapes, texts, physic groups, particle systems); entity
    /// groups and entities are not copied. The copy belongs to no map and is not initialised.
    MapLayer(const MapLayer& other);
    MapLayer& operator=(const MapLayer&) = delete;
    ~MapLayer() override;

    /// A new copy, owned by the caller.
    MapLayer* clone() const override;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    Map* getMap() const { return m_map; }
    void setMap(Map* map) { m_map = map; }
    /// The map's zone, null without a map.
    Zone* getZone() const;
    bool isInitialised() const { return m_initialised; }
    Background* getBackground() const { return m_background; }
    const std::map<int, Sprite*>& getSprites() const { return m_sprites; }
    const std::map<int, Shape*>& getShapes() const { return m_shapes; }
    const std::map<int, Text*>& getTexts() const { return m_texts; }
    const std::map<int, kinra::PhysicGroup*>& getPhysicGroups() const { return m_physicGroups; }
    const std::map<int, EntityGroup*>& getEntityGroups() const { return m_entityGroups; }
    const std::map<int, Entity*>& getEntities() const { return m_entities; }
    const std::map<std::string, ParticleSystem*>& getParticleSystems() const { return m_particleSystems; }
    /// The drawables in drawing order (as last sorted); the layer's own pointers.
    std::vector<sf::Drawable*> getDrawList() const;
    Sprite* getSprite(int id) const;
    Shape* getShape(int id) const;
    Text* getText(int id) const;
    kinra::PhysicGroup* getPhysicGroup(int id) const;
    ParticleSystem* getParticleSystem(const std::string& name) const;

    // Putting objects on (the layer takes the objects it owns; a key already present changes nothing)
    /// local false: the position is world and becomes map-local. A graphic added to an initialised layer is
    /// activated.
    void addSprite(Sprite* sprite, bool local);
    /// mode 1: moved by the map position plus the layer position.
    void addShape(Shape* shape, int mode);
    /// local false: moved by the map position minus the layer position.
    void addText(Text* text, bool local);
    /// Not owned; replaces the entry; moved by the map position plus the layer position.
    void addEntity(Entity* entity);
    /// Takes group and translates it by the layer and map positions; false (group left with the caller,
    /// untouched) when the id is taken. On an initialised layer a copy is registered with the physics world and
    /// its bodies join the map's clone record; a copy the world refuses is deleted.
    bool addPhysicGroup(kinra::PhysicGroup* group);
    /// Not owned (see adoptEntityGroup); replaces the entry; moves its entities by the map and layer positions.
    void addEntityGroup(EntityGroup* group);
    /// Takes system; false (left with the caller) when its name is taken.
    bool addParticleSystem(ParticleSystem* system);
    /// Takes background; the previous one is deleted.
    void setBackground(Background* background);

    // Taking objects off (nothing is deleted; the caller owns what it takes)
    void removeSprite(Sprite* sprite);
    void removeShape(Shape* shape);
    void removeText(Text* text);
    void removePhysicGroup(int id);
    void removeParticleSystem(const std::string& name);
    void removePhysicObject(kinra::PhysicObject* object);
    void unregisterPhysicGroups();

    // Queues for other threads (sprite must outlive the flush; null is ignored)
    void queueAdd(Sprite* sprite);
    void queueRemove(Sprite* sprite);
    void flushRemovals();
    void flushAdditions();
    void flushPending();

    // Whole tables, for editors
    void moveContents(const kinra::Vector2<float>& offset);
    /// Replace a table by (a copy of) table, whose members the layer takes: each moves by the layer position, gets
    /// the layer's map and layer links, joins the draw list (once) and is activated on an initialised layer. The old
    /// members left out are taken off (deactivated on an initialised layer) and deleted, except those marked for
    /// removal without delete-on-removal, which are only taken off. setSprites first applies the queued removals.
    /// Refused, with nothing changed and the members left with the caller: a null member, a key that is not its
    /// member's key, a member on another layer.
    [[nodiscard]] bool setSprites(std::map<int, Sprite*> table);
    [[nodiscard]] bool setShapes(std::map<int, Shape*> table);
    [[nodiscard]] bool setTexts(std::map<int, Text*> table);
    /// Replaces the group table by (a copy of) table, whose groups the layer takes; every object of each is
    /// translated by the layer position. Old groups left out are deleted, except an entity group's own, which
    /// stays its entity group's. On an initialised layer the world clones of the deleted groups are released (with
    /// a map) and the new groups registered as addPhysicGroup does. Refused, nothing changed: a null group, a key
    /// that is not its group's id.
    [[nodiscard]] bool setPhysicGroups(std::map<int, kinra::PhysicGroup*> table);
    /// Asks the particle manager to stop and remove its systems filed under the names of this layer's systems
    /// (the layer's own systems are left alone).
    void stopParticleSystems() const;

    // Queries by point (first match in key order)
    Sprite* findSpriteAt(const kinra::Vector2<float>& point) const;
    Text* findTextAt(const kinra::Vector2<float>& point) const;
    Shape* findShapeAt(const kinra::Vector2<float>& point) const;
    kinra::PhysicObject* findPhysicObjectAt(const kinra::Vector2<float>& point) const;
    kinra::PhysicObject* findPhysicObject(int objectId, int groupId) const;

    // Lifecycle
    void init();
    void deinit();
    void update();

    // Drawing
    /// The map position plus the zone's parallax offset for this layer: where its drawing is placed.
    kinra::Vector2<float> placeBase() const;
    void drawPlacedBackground(sf::RenderTarget& target, bool place) const;
    /// The draw list by z-order, then the texts again, placed at the map position plus the zone's parallax when
    /// place is set; then advances the particle systems by the window's frame time. camera is not used.
    void drawContents(sf::RenderTarget& target, bool place, Camera* camera);
    void sortDrawList();
    void drawBackground(sf::RenderTarget& target) const;
    void drawSprites(sf::RenderTarget& target) const;
    void drawShapes(sf::RenderTarget& target) const;
    void drawTexts(sf::RenderTarget& target) const;
    void drawEntities(sf::RenderTarget& target) const;
    void drawEntityGroups(sf::RenderTarget& target) const;
    void drawPhysicShapes(sf::RenderTarget& target) const;
    void drawAll(sf::RenderTarget& target) const;

    // Text form
    void print(std::ostream& stream) const override;
    void read(std::istream& stream) override;
    /// Reads from word on up to a "}" word (left in the stream when it follows a nested object).
    /// Returns true when it read the block's closing "}".
    [[nodiscard]] bool readProperties(std::istream& stream, const std::string& word);
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    kinra::Vector2<float> mapPosition() const;
    /// Takes graphic off after a removal mark: hook (when asked), draw list, deletion or mark cleared.
    void takeOffMarked(Graphic* graphic, sf::Drawable* drawable, bool callHook);
    void eraseFromDrawList(const sf::Drawable* drawable);
    /// Erases graphic from table (when it is the one held), clears its links and takes it out of the draw list.
    template <typename T>
    void takeOff(std::map<int, T*>& table, T* graphic);
    /// One drawable of the draw list with its graphic, known when it arrives, so that a frame casts nothing.
    struct DrawEntry
    {
        sf::Drawable* drawable;
        const Graphic* graphic;
        /// Placed through the render states' transform (sprites and shapes), else through its own position.
        sf::Transformable* transform;
    };
    template <typename T>
    void appendToDrawList(T* graphic, bool placedByStates);
    template <typename T>
    /// Swaps table for given (already checked), taking off and deleting the old members left out.
    void replaceGraphics(std::map<int, T*>& table, std::map<int, T*> given, bool placedByStates);
    /// Registers a copy of group with the physics world and records its bodies' clones on the map.
    void registerPhysicGroup(const kinra::PhysicGroup& group);
    /// Adopts a group the reader made: the layer deletes it and its entities.
    void adoptEntityGroup(std::unique_ptr<EntityGroup> group);
    void readBlockError(const std::string& keyword) const;
    void deleteOwnedGraphics();

    int m_id;
    Map* m_map;
    std::vector<DrawEntry> m_drawList;
    /// Draw orders of the entries, refreshed before each drawing pass.
    std::vector<int> m_drawOrders;
    Background* m_background;
    std::map<int, Sprite*> m_sprites;
    std::map<int, Shape*> m_shapes;
    std::map<int, Text*> m_texts;
    std::map<int, kinra::PhysicGroup*> m_physicGroups;
    std::map<int, EntityGroup*> m_entityGroups;
    std::map<std::string, ParticleSystem*> m_particleSystems;
    std::map<int, Entity*> m_entities;
    tools::Mutex m_additionsLock;
    std::map<int, Sprite*> m_pendingAdditions;
    tools::Mutex m_removalsLock;
    std::map<int, Sprite*> m_pendingRemovals;
    bool m_initialised;
    /// Entity groups the reader made: deleted with the layer, their entities first.
    std::vector<std::unique_ptr<EntityGroup>> m_ownedEntityGroups;
};

} // namespace ombel

#endif
