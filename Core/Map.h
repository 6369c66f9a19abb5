#ifndef OMBEL_MAP_H
#define OMBEL_MAP_H

#include "Core/EventObservable.h"
#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include <atomic>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kinra
{
class PhysicObject;
template <typename T>
class Segment;
} // namespace kinra

namespace sf
{
class RenderTarget;
}

namespace ombel
{

class Background;
class MapLayer;
class Shape;
class Sprite;
class Text;
class Zone;

/// A rectangular piece of the world: layers kept in descending layer id (owned), the ids of the neighbouring
/// maps by direction, one warp zone per border direction, a size, a name and the path of its file. Its
/// transform position is the world position of its origin; what its layers hold is stored map-local.
///
/// The layers hold the physics templates. init queues a translated clone of each into the physics world and
/// records which clone it made of which template; deinit, the entities and findPhysicObjectLayer go through that
/// record, never through ids (groups renumber bodies and neighbouring maps share ids).
///
/// No lock of its own: one thread at a time (the main thread, or the map worker during a job for it).
class Map : public sf::Drawable, public sf::Transformable, public EventObservable, public tools::Scriptable
{
public:
    /// A warp zone of a map (Core/WarpZone.h).
    class WarpZone;

    /// Neighbour directions (bits); a diagonal is the sum of its two bits.
    enum Direction : int
    {
        Up = 1,
        Right = 2,
        Down = 4,
        Left = 8
    };

    /// An empty map with id 0, sized to the window.
    Map();
    /// An empty map with that id; its name and path are empty.
    explicit Map(int id);
    /// Copies the transform, the script names and dependencies, the id, the size and the path; no name,
    /// layers, tables, player or zone, not initialised.
    Map(const Map& other);
    Map& operator=(const Map&) = delete;
    /// Deinitialises an initialised map first, then deletes the layers.
    ~Map() override;

    /// A new copy, owned by the caller.
    Map* clone() const override;

    // Lifecycle and frame
    /// Queues the physics clones, initialises and sorts the layers, arms the warp zones; once per load.
    void init();
    /// Deinitialises the layers and queues every recorded clone for removal with deletion; nothing unless
    /// initialised.
    virtual void deinit();
    bool isInitialised() const { return m_initialised; }
    /// True while a map job holds the map (from its post to its result): only the worker may touch it then, and
    /// the frame update neither updates nor draws it. Set and cleared by the map background queue.
    bool isHeldByWorker() const { return m_heldByWorker; }
    void setHeldByWorker(bool held) { m_heldByWorker = held; }
    /// Updates every layer when initialised.
    virtual void update();
    /// Deinitialises an initialised map, then: size back to the window size, layers deleted, tables, name
    /// and player cleared, position (0, 0). Id, path and zone stay.
    void reset();
    /// Moves the contents of every layer by (x, y), then places the map at (x, y).
    void setPosition(float x, float y);
    using sf::Transformable::setPosition;

    // Hooks
    virtual void onInit() {}
    virtual std::ostream& printWorldMapExtra(std::ostream& stream) const { return stream; }
    virtual void readWorldMapAttribute(const std::string& key, const std::string& word);
    virtual void onSetCurrent(Map* previous);

    // Accessors
    int getId() const { return m_id; }
    const kinra::Vector2<float>& getSize() const { return m_size; }
    void setSize(const kinra::Vector2<float>& size) { m_size = size; }
    void setSize(float width, float height) { m_size = kinra::Vector2<float>(width, height); }
    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    std::string getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    /// The zone owning the map (not owned; it outlives the maps it owns), null when none.
    Zone* getZone() const { return m_zone; }
    void setZone(Zone* zone) { m_zone = zone; }
    /// The tracked sprite (not owned; held by one of the map's layers), null when none.
    Sprite* getPlayer() const { return m_player; }
    int getPlayerLayerId() const { return m_playerLayerId; }
    int getLayerCount() const { return static_cast<int>(m_layers.size()); }
    /// The layers in list order; owned by the map.
    const std::vector<MapLayer*>& getLayers() const { return m_layers; }

    // Layers (the map owns every layer it holds)
    /// Inserts layer before the first layer whose id is not greater than its own; takes ownership.
    void addLayer(MapLayer* layer);
    /// A new layer with that id, added; initialised at once on an initialised map.
    MapLayer* makeLayer(int id);
    /// The first layer with that id; made with makeLayer when missing and make is set, else null.
    MapLayer* getLayer(int id, bool make);
    /// A new layer whose id is the layer count, appended at the end of the list.
    MapLayer* appendLayer();
    /// Takes every entry of layer out and clears its map; ownership goes back to the caller.
    void removeLayer(MapLayer* layer);
    /// appendLayer, then the sprite on it, map-local. The layer owns the sprite.
    void addOnNewLayer(Sprite* sprite);
    /// Records sprite as the player and puts it on layer layerId (made when missing).
    void setPlayer(Sprite* sprite, int layerId, bool local);
    /// Descending layer id (the first argument goes first when its id is the greater).
    static bool compareLayerIds(const MapLayer* a, const MapLayer* b);
    void sortLayers();

    // Lookups across layers, in list order (null when none answers)
    Sprite* findSprite(int id) const;
    Shape* findShape(int id) const;
    Text* findText(int id) const;
    /// groupId -1 matches any group.
    kinra::PhysicObject* findPhysicObject(int objectId, int groupId) const;
    /// The layer holding object: for a clone this map made, the layer of its template; otherwise the first
    /// layer holding an object with object's group and object ids.
    MapLayer* findPhysicObjectLayer(const kinra::PhysicObject* object) const;
    std::vector<kinra::PhysicObject*> getPhysicObjects(int groupId) const;
    Background* getLayerBackground(int index) const;
    /// The file name of the background of the layer at index, empty when it has none.
    std::string getLayerBackgroundFile(int index) const;
    Sprite* findSpriteAt(const kinra::Vector2<float>& point) const;
    std::vector<Sprite*> findSpritesAt(const kinra::Vector2<float>& point) const;

    // Physics clones
    /// The world clone made of template by the last init, null when none is recorded.
    kinra::PhysicObject* findClone(const kinra::PhysicObject* physicTemplate) const;
    /// Records clone as the world's copy of physicTemplate (used by layers registering groups).
    void recordClone(const kinra::PhysicObject* physicTemplate, kinra::PhysicObject* clone);
    /// Queues the recorded clone of physicTemplate for removal with deletion and forgets it; false when none.
    bool releaseClone(const kinra::PhysicObject* physicTemplate);
    std::size_t getCloneCount() const { return m_clones.size(); }

    // Neighbours
    void setNeighbourId(int direction, int mapId) { m_adjacency[direction] = mapId; }
    /// setNeighbourId with map's id; nothing for null.
    void setNeighbour(int direction, const Map* map);
    std::map<int, int> getAdjacency() const { return m_adjacency; }
    /// The adjacent map in that direction when the map manager has it loaded (not owned), else null.
    Map* getNeighbour(int direction) const;
    std::map<int, Map*> getAllNeighbourMaps() const;
    std::map<int, Map*> getNeighbourMaps(int mask) const;
    /// The greatest direction whose adjacency names map's id; -1 when none.
    int getDirectionTo(const Map* map) const;

    // Warp zones
    /// Stores a disarmed copy under its direction when the zone has a limit.
    void addWarpZone(const WarpZone& zone);
    /// Stores a disarmed zone with a copy of limit (deleted here; may be null).
    void addWarpZone(kinra::Segment<float>* limit, int direction, bool invNormal, int targetMapId);
    /// The stored zone (owned by the map) or null.
    WarpZone* getWarpZone(int direction);
    std::map<int, WarpZone> getWarpZones() const;
    void removeWarpZone(int direction);
    void clearWarpTarget(int direction);
    void swapWarpZones(int a, int b);
    /// The four border limits from the size; each keeps the target stored for its direction.
    void buildBorderWarps();
    /// The direction of the zone the player has just crossed, else -1. Arms and disarms zones.
    int findWarpCrossing();
    int findWarpCrossingOf(const Sprite* sprite);
    /// Whether point lies strictly beyond the line through limit, on the side chosen by sign.
    static bool isBeyondLimit(const kinra::Segment<float>& limit, const kinra::Vector2<float>& point, int sign);

    // Drawing for editors
    void drawLayers();
    void drawLayersAbove(int id, sf::RenderTarget& target);
    void drawLayersBelow(int id, sf::RenderTarget& target);
    void drawBackgroundsAbove(int id, sf::RenderTarget& target);
    void drawBackgroundsBelow(int id, sf::RenderTarget& target);

    // Text form
    /// Writes the file (banner, dependency lines, Map block) at directory/fileName; an empty fileName takes the
    /// map's name. False, with nothing written, when there is no file name or the name taken from the map
    /// holds a path separator or ".."; false too when the file could not be stored.
    [[nodiscard]] bool saveToFile(const std::string& directory, const std::string& fileName);
    /// Reads the file into this map; false (nothing changed) when it cannot be opened.
    [[nodiscard]] bool loadFromFile(const std::string& fileName);
    void writeBlock(std::ostream& stream) const;
    void print(std::ostream& stream) const override;
    void read(std::istream& stream) override;
    /// Reads from word on to the end of the block; true when it read the block's closing "}".
    [[nodiscard]] bool readProperties(std::istream& stream, std::string word);
    /// Takes object ("size", "MapLayer", "WarpZone"); owned from then on.
    virtual void addObject(const std::string& key, std::unique_ptr<tools::Scriptable> object);
    void setAttribute(const std::string& key, const std::string& value) override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    template <typename T, typename Find>
    T* findInLayers(Find find) const;
    int findWarpCrossingAt(const kinra::Vector2<float>& point);
    /// draw on each layer in list order: above, while its id is greater than id; else each whose id is less.
    template <typename Draw>
    void drawLayersWhere(int id, bool above, Draw draw);
    void readLayer(std::istream& stream, const std::string& keyword);
    void readWarpZone(std::istream& stream);
    static kinra::Vector2<float> windowSize();

    int m_id;
    /// Owned.
    std::vector<MapLayer*> m_layers;
    std::map<int, int> m_adjacency;
    /// Owned, by value (Core/WarpZone.h); unique_ptr keeps the nested class incomplete here.
    std::map<int, std::unique_ptr<WarpZone>> m_warpZones;
    kinra::Vector2<float> m_size;
    std::string m_name;
    std::string m_path;
    Sprite* m_player;
    int m_playerLayerId;
    /// Set last by init on whichever thread owns the map; read by the main thread every frame.
    std::atomic<bool> m_initialised;
    std::atomic<bool> m_heldByWorker{false};
    Zone* m_zone;
    /// Template -> the world clone init made of it; the world owns the clones.
    std::map<const kinra::PhysicObject*, kinra::PhysicObject*> m_clones;
};

} // namespace ombel

#endif
