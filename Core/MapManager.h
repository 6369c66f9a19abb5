#ifndef OMBEL_MAPMANAGER_H
#define OMBEL_MAPMANAGER_H

#include "Core/EventObservable.h"
#include "Core/MapLoadRecord.h"
#include "Core/MapStreamingWalk.h"
#include "Physics/Vector2.h"
#include "utils/Singleton.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ombel
{

class Entity;
class Map;
class MapLayer;
class Scene;
class Sprite;
class WorldMap;
class Zone;

/// The registry of loaded maps (by id, owned, and by name) and scenes (by name), the current and previous map,
/// and the moves of sprites and the player between maps. Announces scene switches to its own observers
/// (SceneLeaving, SceneChanged, payload the old scene's name as std::string*) and player moves through the
/// observers of the map being left (MapChanged, payload the new map). Main thread only.
class MapManager : public EventObservable, public tools::Singleton<MapManager>
{
public:
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // Current map and settings
    /// Null when none. The current and previous maps are registered ones, or ones the caller keeps alive while
    /// they are current.
    Map* getCurrentMap() const { return m_currentMap; }
    Map* getPreviousMap() const { return m_previousMap; }
    /// Makes map current (the old current map becomes the previous one unless map is null) and calls its
    /// onSetCurrent hook. Sends no event.
    void setCurrentMap(Map* map);
    /// The registered map of that id (owned by the manager), or null.
    Map* getMap(int id) const;
    /// The registered map of that name, or null.
    Map* getMapByName(const std::string& name) const;
    /// The registered scene of that name (owned by whoever unloads it), or null.
    Scene* getScene(const std::string& name) const;
    std::map<std::string, Map*> getMapsByName() const { return m_mapsByName; }
    std::map<std::string, Scene*> getScenes() const { return m_scenes; }
    /// Not owned; it must outlive its use here.
    void setWorldMap(WorldMap* worldMap) { m_worldMap = worldMap; }
    WorldMap* getWorldMap() const { return m_worldMap; }
    /// While false, graphics on a map layer are not updated. True after construction.
    bool isUpdateEnabled() const { return m_updateEnabled; }
    void enableUpdate() { m_updateEnabled = true; }
    void disableUpdate() { m_updateEnabled = false; }
    void setPreloadResources(bool preload) { m_preloadResources = preload; }
    bool getPreloadResources() const { return m_preloadResources; }
    void setStreamingFlags(int flags) { m_streamingFlags = flags; }
    void addStreamingFlags(int flags) { m_streamingFlags |= flags; }
    bool hasStreamingFlag(int bits) const { return (m_streamingFlags & bits) != 0; }
    /// Set by moves and setCurrentMap.
    bool isMapChanged() const { return m_changed; }
    /// Moves the current map's player to mapId at the end of the next frame update, at position (copied;
    /// none: it keeps its world position).
    void setPendingWarp(int mapId, const kinra::Vector2<float>* position);
    int getPendingWarpMapId() const { return m_pendingWarpMapId; }
    /// The pending warp's position, null when none.
    const kinra::Vector2<float>* getPendingWarpPosition() const;

    // Registration
    /// Takes ownership of map under its id and name; false, with nothing entered and ownership kept by the
    /// caller, for null or when its id or its non-empty name is taken.
    bool registerMap(Map* map);
    /// registerMap for each, in order; a refused map stays the caller's.
    void registerMaps(const std::vector<Map*>& maps);
    /// Takes ownership of a scene with at least one zone and of its zones' maps, and registers the maps. A scene
    /// without zones is ignored (false, still the caller's); a scene whose name is registered is refused and deleted
    /// with its zones' maps (false).
    bool registerScene(Scene* scene);
    /// Forgets the map as current or previous map and removes the entries holding it; the map goes back to the
    /// caller. Nothing for an unknown id.
    void unregisterMap(int id);
    void unregisterMap(Map* map);
    /// Forgets the scene's entry when it holds that scene; nothing is deleted.
    void unregisterScene(Scene* scene);

    // Scenes
    /// Reads path with the script loader; a scene read gets path as its file name and is registered. False
    /// when the file holds no scene or the scene is refused. mode is unused.
    [[nodiscard]] bool loadScene(const std::string& path, const std::string& mode);
    /// Deletes the scene of that name, its zones and their maps.
    void unloadScene(const std::string& name);
    /// Deletes every scene with its zones and their maps; returns 0.
    int unloadAllScenes();
    /// Deletes every registered map and every scene.
    void unloadAll();
    /// Writes the pack file: banner, then a "Node Root" block with one line per named map that has a path
    /// ("\t", name, blank, path), in name order; the same bytes in any mode. False, reported, when it cannot be
    /// written.
    [[nodiscard]] bool writePackFile(const std::string& path, const std::string& mode) const;
    /// Writes each registered scene's Scene block to folder + name + ".scene" (folder ends with its separator).
    /// A scene whose name holds a separator or ".." is skipped; false when any scene was not written.
    [[nodiscard]] bool writeSceneFiles(const std::string& folder) const;
    /// Calls the current zone's onLeave hook, cancels the waiting map jobs and resource requests, waits (1 ms a
    /// pass) until both background queues are idle, handing their results out, then deinitialises every map
    /// of a load record and every registered map still initialised and empties the load records. Blocks.
    void waitForStreaming();
    /// Clears the registered map of that id (Map::reset) and reads it again from path; a map that was initialised
    /// is initialised again. The map, or null when none has that id (nothing read).
    Map* reloadMap(const std::string& path, int id);

    // Moving
    /// Moves sprite (the current map's player when null) to the map of that id; a player move to a map not
    /// registered loads its scene through the world map. layerId below 0: the same layer as before. deferred
    /// queues the layer changes. position (world, read during the call; null: keep the world position).
    void moveEntityToMap(int mapId, Sprite* sprite, int layerId, bool deferred, const kinra::Vector2<float>* position);
    /// The same for target at hand, without scene logic; position is map-local. Nothing for a null target.
    void moveEntityToMap(Map* target, Sprite* sprite, int layerId, bool deferred,
                         const kinra::Vector2<float>* position);
    /// Follows the current map's warp zone of that direction with sprite (the player when null).
    void useWarpZone(int direction, Sprite* sprite, int layerId);

    // Streaming settings and tracking
    void setStreamingDepth(int depth) { m_streamingDepth = depth; }
    int getStreamingDepth() const { return m_streamingDepth; }
    /// Bit 1: left and right neighbours; bit 2: up and down; bit 3: every direction, diagonals included.
    void setNeighbourMask(int mask) { m_neighbourMask = mask; }
    int getNeighbourMask() const { return m_neighbourMask; }
    /// Not owned; null for none.
    void setStreamingFocus(Entity* focus) { m_streamingFocus = focus; }
    Entity* getStreamingFocus() const { return m_streamingFocus; }

    // Streaming
    /// Once per frame with a current map: when the current map changed and suspended is false, initialises the
    /// maps that came within streaming depth of it (through the neighbour mask's directions) and deinitialises
    /// those that fell out of reach from the previous map, at once or through map jobs (streaming flags 4 and 8).
    /// The current map is always initialised at once. With a streaming focus the nearest maps load first.
    void updateStreaming(bool suspended);
    /// Initialises the registered map of that id (withNeighbours: and its loaded neighbours, in ascending
    /// direction), loading its layers' background images first (loadImages) and recording each map it
    /// initialises; then clears the changed flag. An unknown id only clears the flag.
    void preloadMap(int mapId, bool withNeighbours, bool loadImages, bool initialise);
    /// Makes the map queue's workers and starts its worker thread.
    void startMapWorkers();
    /// Stops and joins the map queue's worker threads.
    void stopMapWorkers();
    /// The load records by map id. Records left at destruction are written to "MapStreamingLeak".
    const std::map<int, MapLoadRecord>& getLoadRecords() const { return m_loadRecords; }

    /// Remembers entity (not owned; null for none) and its world body position, (0, 0) for none, as the last
    /// tracked position.
    void setTrackedEntity(Entity* entity);
    Entity* getTrackedEntity() const { return m_trackedEntity; }
    void setTrackedPosition(const kinra::Vector2<float>& position) { m_lastTrackedPosition = position; }
    const kinra::Vector2<float>& getTrackedPosition() const { return m_lastTrackedPosition; }
    /// mask with its four direction bits flipped.
    static int invertDirections(int mask) { return mask ^ 15; }
    /// Each direction bit of mask in ascending order, each followed by its diagonal with the bit below when that
    /// bit is set too and the neighbour mask has any of its three low bits (15 gives 1, 2, 3, 4, 6, 8, 12).
    std::vector<int> expandDirections(int mask) const;

    /// The zone whose parallax is moved (not owned), null when none.
    Zone* getCurrentZone() const { return m_currentZone; }
    void setCurrentZone(Zone* zone) { m_currentZone = zone; }

    // Frame
    /// Once per frame: hands out the map queue's finished jobs (streaming flags set); moves the current zone's
    /// parallax with the tracked entity; updates (when enabled) the current map and the neighbours the neighbour
    /// mask selects, and draws their layers into the window's render texture by ascending layer id, the current
    /// map's layer last within an id (nothing drawn without a render texture); follows the warp zone the player
    /// crossed; streams (when enabled); then serves the pending warp. Maps that are not initialised or that a map
    /// job holds are neither updated nor drawn. The neighbours are chosen again only when the current map changes.
    void update();

private:
    MapManager();
    ~MapManager() override;

    friend class tools::Singleton<MapManager>;

    struct SceneSwitch
    {
        Scene* oldScene = nullptr;
        std::string oldName;
        bool loaded = false;
    };

    /// Loads the scene describing mapId through the world map; sends SceneLeaving before it loads.
    /// leavingFirst: the event goes out before the old scene's zone is left (warp order).
    SceneSwitch switchSceneFor(int mapId, bool leavingFirst);
    /// The target is still missing after a switch: the player stays, the old scene keeps its resources.
    void abandonSceneSwitch(const SceneSwitch& change);
    /// Unloads the old scene after a switch and sends SceneChanged.
    void finishSceneSwitch(SceneSwitch& change, bool loadResources);
    struct Departure
    {
        int layerId = 0;
        kinra::Vector2<float> worldPosition;
    };
    /// sprite is the player (isPlayer) or another sprite; a player move needs the current map.
    bool resolveMover(Sprite*& sprite, bool& isPlayer) const;
    /// Resolves the layer, reads the world position, makes target current for the player (MapChanged through
    /// the map left) and takes the sprite off its layer.
    Departure leave(Map* target, Sprite* sprite, int layerId, bool deferred, bool isPlayer);
    /// Puts the sprite on target and places it at position (positionMode) or back at its world position.
    void arrive(Map* target, Sprite* sprite, const Departure& departure, bool deferred, bool isPlayer,
                const std::optional<kinra::Vector2<float>>& position, int positionMode);
    /// Deletes map after settling its job and unregistering it, deinitialising it first when initialised; its load
    /// record and job key go with it.
    void deleteMap(Map* map);
    /// Ends the map queue's hold on map (its waiting jobs dropped, a running one waited for); a record of an
    /// initialisation that was dropped goes.
    void settleMap(Map* map);
    /// Initialises map at once and records it.
    void initialiseNow(Map* map, int line, int direction, const std::string& requester);
    void queueMapJob(Map* map, int flags);
    void unloadStreamed(const std::map<int, Map*>& toUnload, const std::map<int, MapStreamingWalk::Load>& toLoad);
    void loadStreamed(const std::map<int, MapStreamingWalk::Load>& toLoad);
    void loadStreamedByFocus(const std::map<int, MapStreamingWalk::Load>& toLoad);
    /// Writes the remaining load records to "MapStreamingLeak"; nothing without records.
    void writeLeakReport() const;
    void takeSceneApart(Scene* scene);
    /// The registered maps and every map of a registered scene's zones, each once.
    std::set<Map*> allMaps() const;
    void forget(Map* map);

    // Frame
    /// The zone parallax against the tracked entity, and the switch to the current map's zone.
    void trackParallax();
    /// The current map's selected loaded neighbours (and, from depth 2, the maps beyond them and two of theirs),
    /// each once, then the current map.
    void rebuildActiveList();
    /// Appends map unless null, the current map or already listed.
    void appendActive(Map* map);
    void drawLayers(const std::map<int, std::vector<MapLayer*>>& layers) const;

    std::map<int, Map*> m_maps;
    std::map<std::string, Map*> m_mapsByName;
    std::map<std::string, Scene*> m_scenes;
    WorldMap* m_worldMap = nullptr;
    Map* m_currentMap = nullptr;
    Map* m_previousMap = nullptr;
    int m_pendingWarpMapId = -1;
    std::optional<kinra::Vector2<float>> m_pendingWarpPosition;
    bool m_changed = false;
    bool m_updateEnabled = true;
    bool m_preloadResources = true;
    int m_streamingFlags = 0;
    int m_streamingDepth = 0;
    int m_neighbourMask = 0;
    Entity* m_streamingFocus = nullptr;
    Entity* m_trackedEntity = nullptr;
    kinra::Vector2<float> m_lastTrackedPosition;
    Zone* m_currentZone = nullptr;
    std::map<int, MapLoadRecord> m_loadRecords;
    /// The current map the active list was built for; the maps the frame updates and draws (current map last).
    Map* m_activeMap = nullptr;
    std::vector<Map*> m_activeList;
};

} // namespace ombel

#endif
