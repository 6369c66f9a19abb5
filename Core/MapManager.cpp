/*
 * Drives the map world frame by frame and owns what it deletes. update() hands out finished map
 * jobs, updates and draws an active list of maps, follows warps, streams, and last serves a
 * pending warp. A move runs as leave() then arrive(), and a player move to an unregistered map is
 * wrapped in a scene switch that loads the new scene first and unloads the old one after the
 * player has left. Streaming and moves are linked by m_changed, and m_loadRecords tells which maps
 * streaming already counts as loaded. Background workers may hold a map, so settleMap() has to run
 * before a map is changed or deleted.
 */
#include "Core/MapManager.h"

#include "Core/DataManager.h"
#include "Core/Entity.h"
#include "Core/Event.h"
#include "Core/EventType.h"
#include "Core/Image.h"
#include "Core/Map.h"
#include "Core/MapBackgroundQueue.h"
#include "Core/MapLayer.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/SFMLManager.h"
#include "Core/Scene.h"
#include "Core/WarpZone.h"
#include "Core/WorldMap.h"
#include "Core/Zone.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "graphics/Sprite.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace ombel
{

namespace
{

// Goes through the existing instance, so that a late call during shutdown does not ask for a new
// physics manager; without an instance there is nothing to flush.
void flushPhysics()
{
    if (kinra::PhysicManager* physics = kinra::PhysicManager::getExistingInstance())
        physics->flushPending();
}

/// The scene of map's zone, null when none.
Scene* sceneOf(const Map* map)
{
    return map != nullptr && map->getZone() != nullptr ? map->getZone()->getScene() : nullptr;
}

// Takes the position by value before a move begins, because the caller's pointer may lead into
// something the move changes or deletes. Null becomes an empty optional, which arrive() reads as
// "keep the world position".
std::optional<kinra::Vector2<float>> copyOf(const kinra::Vector2<float>* position)
{
    if (position == nullptr)
        return std::nullopt;
    return *position;
}

} // namespace

MapManager::MapManager() = default;

MapManager::~MapManager()
{
    // Has to come first: the report asks each recorded map for its name, so the maps must still be
    // alive.
    writeLeakReport();
    // Scenes still registered go too, with the maps of theirs that no table held.
    for (Map* map : allMaps())
    {
        // A worker may still hold the map, and deleting it before the hold ends would pull it from
        // under the running job.
        settleMap(map);
        delete map;
    }
    for (const auto& entry : m_scenes)
        delete entry.second;
    m_worldMap = nullptr;
}

// A map usually appears both in the id table and in its zone's list. The set folds these together,
// so that callers which delete the result delete each map once. It is also a copy, so the tables
// may change while a caller walks it.
std::set<Map*> MapManager::allMaps() const
{
    std::set<Map*> maps;
    for (const auto& entry : m_maps)
        maps.insert(entry.second);
    for (const auto& entry : m_scenes)
    {
        for (Zone* zone : entry.second->getZones())
        {
            for (Map* map : zone->getMaps())
                maps.insert(map);
        }
    }
    return maps;
}

// Passing null clears the previous map as well as the current one. The changed flag is set even
// when map is already current, so the next streaming pass runs either way.
void MapManager::setCurrentMap(Map* map)
{
    m_previousMap = map != nullptr ? m_currentMap : nullptr;
    m_currentMap = map;
    if (map != nullptr)
        map->onSetCurrent(m_previousMap);
    m_changed = true;
}

Map* MapManager::getMap(int id) const
{
    const auto found = m_maps.find(id);
    return found != m_maps.end() ? found->second : nullptr;
}

Map* MapManager::getMapByName(const std::string& name) const
{
    const auto found = m_mapsByName.find(name);
    return found != m_mapsByName.end() ? found->second : nullptr;
}

Scene* MapManager::getScene(const std::string& name) const
{
    const auto found = m_scenes.find(name);
    return found != m_scenes.end() ? found->second : nullptr;
}

// An id of -1 stands for no pending warp, which is the value update() tests. The old position is
// dropped first, so a warp without a position does not inherit the one before it.
void MapManager::setPendingWarp(int mapId, const kinra::Vector2<float>* position)
{
    m_pendingWarpMapId = mapId;
    m_pendingWarpPosition.reset();
    if (position != nullptr)
        m_pendingWarpPosition = *position;
}

// The pointer leads into the member and holds until the next setPendingWarp(), which update() also
// calls; a caller that needs the position longer has to copy it.
const kinra::Vector2<float>* MapManager::getPendingWarpPosition() const
{
    return m_pendingWarpPosition ? &*m_pendingWarpPosition : nullptr;
}

// Both the id and the name are checked before either table is touched, so a refusal leaves no
// half-made entry. A map with an empty name is accepted but can be found by id alone.
bool MapManager::registerMap(Map* map)
{
    if (map == nullptr || m_maps.count(map->getId()) > 0)
        return false;
    const std::string name = map->getName();
    if (!name.empty() && m_mapsByName.count(name) > 0)
        return false;
    m_maps[map->getId()] = map;
    if (!name.empty())
        m_mapsByName[name] = map;
    return true;
}

void MapManager::registerMaps(const std::vector<Map*>& maps)
{
    for (Map* map : maps)
        registerMap(map);
}

bool MapManager::registerScene(Scene* scene)
{
    if (scene == nullptr || scene->getZones().empty())
        return false;
    scene->releaseReadMaps();
    // The name is already taken. The zones' maps are deleted here one by one before the scene,
    // since none of them has been entered in a table yet.
    if (m_scenes.count(scene->getName()) > 0)
    {
        for (Zone* zone : scene->getZones())
        {
            for (Map* map : zone->getMaps())
                delete map;
        }
        delete scene;
        return false;
    }
    // The scene stays registered even if some of its maps are refused for a taken id or name. Such
    // maps are in no table but are still reached through their zone by allMaps() and
    // takeSceneApart().
    m_scenes[scene->getName()] = scene;
    for (Zone* zone : scene->getZones())
        registerMaps(zone->getMaps());
    return true;
}

// Clears each plain pointer the manager keeps to the map outside the tables and load records. The
// active list can shrink here in the middle of a frame, which is why the update loop there goes by
// index.
void MapManager::forget(Map* map)
{
    if (m_currentMap == map)
        m_currentMap = nullptr;
    if (m_previousMap == map)
        m_previousMap = nullptr;
    // The frame must not reach a map given back or deleted, nor take a new map at its address for the old one.
    if (m_activeMap == map)
        m_activeMap = nullptr;
    m_activeList.erase(std::remove(m_activeList.begin(), m_activeList.end(), map), m_activeList.end());
}

void MapManager::unregisterMap(Map* map)
{
    if (map == nullptr)
        return;
    forget(map);
    const auto byId = m_maps.find(map->getId());
    // The entry goes only if it holds this very map. A map that was refused for a duplicate id can
    // thus be passed in without evicting the registered map that has the same id; the name is
    // handled alike.
    if (byId != m_maps.end() && byId->second == map)
        m_maps.erase(byId);
    const auto byName = m_mapsByName.find(map->getName());
    if (byName != m_mapsByName.end() && byName->second == map)
        m_mapsByName.erase(byName);
}

void MapManager::unregisterMap(int id)
{
    unregisterMap(getMap(id));
}

void MapManager::unregisterScene(Scene* scene)
{
    if (scene == nullptr)
        return;
    const auto found = m_scenes.find(scene->getName());
    if (found != m_scenes.end() && found->second == scene)
        m_scenes.erase(found);
}

bool MapManager::loadScene(const std::string& path, const std::string& /*mode*/)
{
    std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(path);
    Scene* scene = dynamic_cast<Scene*>(object.get());
    if (scene == nullptr)
        return false;
    // Until here the unique_ptr deletes an object that is not a scene. From here the scene is a
    // raw pointer, to be handed on or deleted by hand.
    object.release();
    scene->setFileName(path);
    // registerScene() would refuse a scene without zones and leave it with its caller, so it is
    // deleted here instead.
    if (scene->getZones().empty())
    {
        delete scene;
        return false;
    }
    return registerScene(scene);
}

// The map must not be null, as its id is read straight away. The order matters: the worker's hold
// ends first, then the record, job key and table entries go while the id and name can still be
// read, and only then is the map deinitialised and deleted.
void MapManager::deleteMap(Map* map)
{
    settleMap(map);
    const auto record = m_loadRecords.find(map->getId());
    // The record is matched by pointer too, because a map refused for a duplicate id shares its id
    // with a registered map whose record must stay.
    if (record != m_loadRecords.end() && record->second.map == map)
        m_loadRecords.erase(record);
    if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
        queue->forgetKey(map);
    unregisterMap(map);
    if (map->isInitialised())
    {
        map->deinit();
        flushPhysics();
    }
    delete map;
}

// Leaves the scene object and its entry in m_scenes to the caller, which lets unloadAllScenes()
// call this while it walks that table.
void MapManager::takeSceneApart(Scene* scene)
{
    for (Zone* zone : scene->getZones())
    {
        scene->removeZone(zone);
        // The zone is about to be deleted, and trackParallax() would otherwise call into it in the
        // next frame.
        if (zone == m_currentZone)
            m_currentZone = nullptr;
        // The zone's list goes with it.
        const std::vector<Map*> maps = zone->getMaps();
        delete zone;
        for (Map* map : maps)
            deleteMap(map);
    }
}

void MapManager::unloadScene(const std::string& name)
{
    Scene* scene = getScene(name);
    if (scene == nullptr)
        return;
    // Streaming is stopped as a whole only when the player is still in this scene. After a scene
    // switch the current map already belongs to the new scene and switchSceneFor() has done the
    // waiting, so the new scene's maps are left alone; deleteMap() settles the old ones singly.
    const Scene* current = sceneOf(m_currentMap);
    if (current != nullptr && current->getName() == name)
        waitForStreaming();
    takeSceneApart(scene);
    // Needs the scene's name to find the entry, so it comes before the delete.
    unregisterScene(scene);
    delete scene;
    flushPhysics();
}

// Maps registered outside any scene stay registered, though waitForStreaming() has deinitialised
// them and none is current any more. The table is cleared after the loop, since its entries point
// to deleted scenes by then.
int MapManager::unloadAllScenes()
{
    waitForStreaming();
    for (const auto& entry : m_scenes)
    {
        takeSceneApart(entry.second);
        delete entry.second;
    }
    m_scenes.clear();
    m_currentMap = nullptr;
    m_previousMap = nullptr;
    m_currentZone = nullptr;
    return 0;
}

void MapManager::unloadAll()
{
    waitForStreaming();
    // deleteMap() erases from m_maps as it goes, so the loop runs over the separate set from
    // allMaps() and not over the table itself.
    for (Map* map : allMaps())
        deleteMap(map);
    m_maps.clear();
    m_mapsByName.clear();
    for (const auto& entry : m_scenes)
        delete entry.second;
    m_scenes.clear();
    m_currentMap = nullptr;
    m_previousMap = nullptr;
    m_currentZone = nullptr;
}

void MapManager::setTrackedEntity(Entity* entity)
{
    m_trackedEntity = entity;
    // Starting from where the entity stands now keeps the first parallax step small; an old
    // position would make the zone jump by the whole distance between the two.
    m_lastTrackedPosition = entity != nullptr ? entity->getBodyPosition(0) : kinra::Vector2<float>(0.f, 0.f);
}

std::vector<int> MapManager::expandDirections(int mask) const
{
    std::vector<int> directions;
    for (int i = 0; i < 4; ++i)
    {
        const int bit = 1 << i;
        if ((mask & bit) == 0)
            continue;
        directions.push_back(bit);
        const int below = bit >> 1;
        // A diagonal needs two adjacent bits. For mask 6, bit 2 gives 2, then bit 4 gives 4 and,
        // with bit 2 below it, 6, so the result is 2, 4, 6. Mask 9 gives just 1, 8, as those bits
        // are not adjacent and there is no wrap from 8 to 1.
        if (i > 0 && (mask & below) != 0 && (m_neighbourMask & 7) != 0)
            directions.push_back(bit | below);
    }
    return directions;
}

bool MapManager::writePackFile(const std::string& path, const std::string& /*mode*/) const
{
    // Binary in every mode: text mode would write the same bytes on this platform anyway.
    std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file)
    {
        tools::Logger::print(stdout, "Unable to load pack file : %s\n", path.c_str());
        return false;
    }
    file << "// " << std::string(91, '_') << "\n//|\n//|\t\t\t\t\t\t\t\tScene File\n//|\n//|" << std::string(90, '_')
         << "\nNode Root\n{\n";
    // Walking the name table gives the sorted order and leaves out maps without a name, as they
    // have no entry in it.
    for (const auto& entry : m_mapsByName)
    {
        const std::string mapPath = entry.second->getPath();
        if (!mapPath.empty())
            file << "\t" << entry.first << " " << mapPath << "\n";
    }
    file << "}\n";
    // Pushes the buffered text out before the stream state is tested, so that a failed write, such
    // as on a full disk, shows in the result.
    file.flush();
    return static_cast<bool>(file);
}

bool MapManager::writeSceneFiles(const std::string& folder) const
{
    // A scene that cannot be written lowers this flag but does not end the loop, so the remaining
    // scenes are still tried.
    bool wroteAll = true;
    for (const auto& entry : m_scenes)
    {
        if (!isPlainFileName(entry.first))
        {
            wroteAll = false;
            continue;
        }
        std::ofstream file(folder + entry.first + ".scene", std::ios::out | std::ios::trunc);
        if (file)
            file << *entry.second;
        wroteAll = wroteAll && file.good();
    }
    return wroteAll;
}

// Returns an empty SceneSwitch, with a null oldScene and loaded false, when the world map does not
// describe mapId. Otherwise the old scene is left and its streaming stopped, yet it stays
// registered while the new one loads, because the player still stands on one of its maps. The
// caller ends the switch with finishSceneSwitch() or abandonSceneSwitch().
MapManager::SceneSwitch MapManager::switchSceneFor(int mapId, bool leavingFirst)
{
    SceneSwitch change;
    // The world map's entry serves to find the scene and its file name. The map to move to is
    // looked up again with getMap() after loading.
    const Map* described = m_worldMap != nullptr ? m_worldMap->getMap(mapId) : nullptr;
    if (described == nullptr)
        return change;
    change.oldScene = sceneOf(m_currentMap);
    Scene* newScene = sceneOf(described);
    if (change.oldScene != nullptr)
        change.oldName = change.oldScene->getName();
    if (leavingFirst && newScene != nullptr)
        notify(Event(this, EventType::SceneLeaving, &change.oldName));
    if (change.oldScene != nullptr)
    {
        // A non-null oldScene implies a current map with a zone, since sceneOf() checks both.
        m_currentMap->getZone()->onLeave();
        waitForStreaming();
        if (m_preloadResources)
            change.oldScene->unloadResources();
    }
    if (newScene != nullptr)
    {
        if (!leavingFirst)
            notify(Event(this, EventType::SceneLeaving, &change.oldName));
        change.loaded = loadScene(newScene->getFileName(), "text");
    }
    return change;
}

// Gives back the resources switchSceneFor() released. An empty SceneSwitch has no old scene, so
// callers may pass one when no switch took place.
void MapManager::abandonSceneSwitch(const SceneSwitch& change)
{
    if (change.oldScene != nullptr && m_preloadResources)
        change.oldScene->loadResources();
}

void MapManager::finishSceneSwitch(SceneSwitch& change, bool loadResources)
{
    if (change.oldScene != nullptr)
    {
        const Scene* previous = sceneOf(m_previousMap);
        // leave() has just made a map of the old scene the previous map, and that map is deleted
        // by the unload below.
        if (previous != nullptr && previous->getName() == change.oldName)
            m_previousMap = nullptr;
        unloadScene(change.oldName);
    }
    m_currentZone = nullptr;
    if (loadResources && m_preloadResources)
    {
        if (Scene* scene = sceneOf(m_currentMap))
            scene->loadResources();
    }
    // From here the name copy must serve, as unloadScene() has deleted oldScene. The payload
    // points into change, so an observer that wants to keep the name has to copy it.
    notify(Event(this, EventType::SceneChanged, &change.oldName));
}

MapManager::Departure MapManager::leave(Map* target, Sprite* sprite, int layerId, bool deferred, bool isPlayer)
{
    Departure departure;
    // Both the target and the map being left get their layers changed during the move, so neither
    // may be held by a worker.
    settleMap(target);
    MapLayer* oldLayer = sprite->getMapLayer();
    if (oldLayer != nullptr)
        settleMap(oldLayer->getMap());
    // A negative id asks for the same layer as before: the player's layer on the current map, or
    // the id of the layer another sprite is on, or 0 if it is on none. This must be read before
    // the current map changes and the sprite leaves its layer.
    if (layerId < 0)
    {
        if (isPlayer)
            layerId = m_currentMap->getPlayerLayerId();
        else
            layerId = oldLayer != nullptr ? oldLayer->getId() : 0;
    }
    departure.layerId = layerId;
    departure.worldPosition = sprite->getPosition(0);

    if (isPlayer)
    {
        Map* left = m_currentMap;
        // Sent while m_currentMap is still the map being left, so observers that ask the manager
        // see the old map and find the new one in the payload.
        left->notify(Event(this, EventType::MapChanged, target));
        m_previousMap = left;
        m_currentMap = target;
        target->onSetCurrent(m_previousMap);
        m_changed = true;
    }
    if (oldLayer != nullptr)
    {
        if (deferred)
            oldLayer->queueRemove(sprite);
        else
            oldLayer->removeSprite(sprite);
    }
    return departure;
}

void MapManager::arrive(Map* target, Sprite* sprite, const Departure& departure, bool deferred, bool isPlayer,
                        const std::optional<kinra::Vector2<float>>& position, int positionMode)
{
    // The player goes through setPlayer() at once, whatever deferred says; the flag affects only
    // other sprites here.
    if (isPlayer)
        target->setPlayer(sprite, departure.layerId, true);
    else if (deferred)
        target->getLayer(departure.layerId, true)->queueAdd(sprite);
    else
        target->getLayer(departure.layerId, true)->addSprite(sprite, true);
    // Runs once the sprite has been handed to the target, as mode 1 is a map-local position; mode
    // 0 is a world position, and so is the one noted in leave().
    if (position)
        sprite->setPosition(*position, positionMode);
    else
        sprite->setPosition(departure.worldPosition, 0);
}

bool MapManager::resolveMover(Sprite*& sprite, bool& isPlayer) const
{
    Sprite* player = m_currentMap != nullptr ? m_currentMap->getPlayer() : nullptr;
    // A null sprite means the player. When this method returns true with isPlayer set, a current
    // map with a player exists, and leave() relies on that when it uses m_currentMap unchecked.
    isPlayer = sprite == nullptr || sprite == player;
    if (sprite == nullptr)
        sprite = player;
    return sprite != nullptr;
}

void MapManager::moveEntityToMap(int mapId, Sprite* sprite, int layerId, bool deferred,
                                 const kinra::Vector2<float>* position)
{
    const std::optional<kinra::Vector2<float>> given = copyOf(position);
    m_changed = true;
    bool isPlayer = false;
    if (!resolveMover(sprite, isPlayer))
        return;
    Map* target = getMap(mapId);
    SceneSwitch change;
    if (target == nullptr)
    {
        // Only the player can pull in another scene. Any other sprite sent to an unregistered map
        // stays where it is.
        if (!isPlayer || m_worldMap == nullptr)
            return;
        change = switchSceneFor(mapId, false);
        target = getMap(mapId);
        // The player stays where it is rather than on a missing map; a scene loaded meanwhile stays loaded.
        if (target == nullptr)
        {
            abandonSceneSwitch(change);
            return;
        }
    }
    // The sprite has to be off the old map before finishSceneSwitch() deletes that map with its
    // scene, and arrive() then puts it on the new one.
    const Departure departure = leave(target, sprite, layerId, deferred, isPlayer);
    if (change.loaded)
        finishSceneSwitch(change, true);
    arrive(target, sprite, departure, deferred, isPlayer, given, 0);
}

void MapManager::moveEntityToMap(Map* target, Sprite* sprite, int layerId, bool deferred,
                                 const kinra::Vector2<float>* position)
{
    if (target == nullptr)
        return;
    const std::optional<kinra::Vector2<float>> given = copyOf(position);
    m_changed = true;
    bool isPlayer = false;
    if (!resolveMover(sprite, isPlayer))
        return;
    const Departure departure = leave(target, sprite, layerId, deferred, isPlayer);
    arrive(target, sprite, departure, deferred, isPlayer, given, 1);
}

void MapManager::useWarpZone(int direction, Sprite* sprite, int layerId)
{
    // update() passes the result of findWarpCrossing() straight in, so a negative direction is the
    // usual case of no warp crossed.
    if (direction < 0 || m_currentMap == nullptr)
        return;
    Map::WarpZone* warp = m_currentMap->getWarpZone(direction);
    if (warp == nullptr || warp->getTarget() < 0)
        return;
    const int targetId = warp->getTarget();
    if (sprite == nullptr)
        sprite = m_currentMap->getPlayer();
    Map* target = getMap(targetId);
    SceneSwitch change;
    if (target == nullptr && m_worldMap != nullptr)
    {
        change = switchSceneFor(targetId, true);
        target = getMap(targetId);
    }
    if (target != nullptr)
    {
        // Without a position the sprite keeps its world position across the warp.
        moveEntityToMap(target, sprite, layerId, false, nullptr);
        // Only once the player has left it may the old scene go.
        if (change.loaded)
            finishSceneSwitch(change, false);
    }
    else
    {
        abandonSceneSwitch(change);
    }
    // Done whether or not the warp led anywhere. The body's contacts and stored correction date
    // from before the warp, so they are cleared to keep them from acting on it afterwards. A null
    // sprite makes the cast null and skips this.
    if (Entity* entity = dynamic_cast<Entity*>(sprite))
    {
        if (kinra::DynamicObject* body = entity->getDrivenBody())
        {
            body->clearContacts();
            body->setCorrectionAccumulator(kinra::Vector2<float>(0.f, 0.f));
        }
    }
}

// Streaming

namespace
{

/// The file every load record of the manager names.
const char* const recordFile = "Core/MapManager";

} // namespace

void MapManager::settleMap(Map* map)
{
    MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance();
    if (map == nullptr || queue == nullptr || !map->isHeldByWorker())
        return;
    queue->settle(map);
    const auto record = m_loadRecords.find(map->getId());
    // A record without an initialised map belongs to a queued initialisation that was just
    // dropped. If it stayed, the streaming code would take the map for loaded and skip it from
    // then on.
    if (!map->isInitialised() && record != m_loadRecords.end() && record->second.map == map)
        m_loadRecords.erase(record);
}

// line is the caller's own source line, so a record left at the end points to the place that asked
// for the map. An earlier record of the same id is overwritten.
void MapManager::initialiseNow(Map* map, int line, int direction, const std::string& requester)
{
    settleMap(map);
    map->init();
    m_loadRecords[map->getId()] = MapLoadRecord{map, line, recordFile, direction, requester};
}

void MapManager::queueMapJob(Map* map, int flags)
{
    // Waiting jobs of the map go first, so that the new one is never refused behind an older opposite one.
    settleMap(map);
    MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();
    MapJob job;
    job.flags = flags;
    // The key stands for the map in the queue until deleteMap() has it forgotten.
    job.key = queue->keyFor(map);
    job.mapId = map->getId();
    job.map = map;
    queue->post(job);
}

// Works only on a change of map, so an ordinary frame costs a single test. The flag is left set
// here; update() clears it afterwards.
void MapManager::updateStreaming(bool suspended)
{
    if (suspended || !m_changed || m_currentMap == nullptr)
        return;
    // The camera reads the current map every frame: no job may hold it.
    settleMap(m_currentMap);
    MapStreamingWalk walk;
    walk.run(m_currentMap, m_previousMap, m_streamingDepth, m_neighbourMask,
             [this](int id) { return m_loadRecords.count(id) > 0; });
    // Maps out of reach are released before new ones are loaded, and the load list is passed along
    // so that a map wanted from both sides stays.
    unloadStreamed(walk.getToUnload(), walk.getToLoad());
    if (m_streamingFocus != nullptr)
        loadStreamedByFocus(walk.getToLoad());
    else
        loadStreamed(walk.getToLoad());
}

void MapManager::unloadStreamed(const std::map<int, Map*>& toUnload,
                                const std::map<int, MapStreamingWalk::Load>& toLoad)
{
    for (const auto& entry : toUnload)
    {
        // The map is out of reach from the previous map's side but wanted around the current one,
        // so it keeps its state and its record.
        if (toLoad.count(entry.first) > 0)
            continue;
        if (hasStreamingFlag(MapJob::Deinit))
        {
            queueMapJob(entry.second, MapJob::Deinit);
        }
        else
        {
            settleMap(entry.second);
            entry.second->deinit();
        }
        // Without its record the map counts as not loaded and can be picked up again when the
        // player comes back.
        m_loadRecords.erase(entry.first);
    }
}

void MapManager::loadStreamed(const std::map<int, MapStreamingWalk::Load>& toLoad)
{
    const std::string requester = m_currentMap->getName();
    for (const auto& entry : toLoad)
    {
        // Already recorded maps are skipped, which keeps a map from being initialised twice.
        if (m_loadRecords.count(entry.first) > 0)
            continue;
        Map* map = entry.second.map;
        // The current map is initialised at once even with the Init flag set: the frame skips a
        // map that a job holds, so a queued one would be neither updated nor drawn until its job
        // was done.
        if (hasStreamingFlag(MapJob::Init) && map != m_currentMap)
            queueMapJob(map, MapJob::Init);
        else
            initialiseNow(map, __LINE__, entry.second.direction, requester);
    }
}

void MapManager::loadStreamedByFocus(const std::map<int, MapStreamingWalk::Load>& toLoad)
{
    const kinra::Vector2<float> focus = m_streamingFocus->getBodyPosition(0);
    std::vector<std::pair<float, MapStreamingWalk::Load>> ordered;
    for (const auto& entry : toLoad)
    {
        if (m_loadRecords.count(entry.first) > 0)
            continue;
        const Map* map = entry.second.map;
        // Measures from the map's centre and compares squared distances, as the root would not
        // change the order. A map at (100, 0) of size 200 by 100 with the focus at (50, 50) gives
        // dx 150 and dy 0, so its key is 22500.
        const float dx = map->getPosition().x + map->getSize().x / 2.f - focus.x;
        const float dy = map->getPosition().y + map->getSize().y / 2.f - focus.y;
        ordered.emplace_back(dx * dx + dy * dy, entry.second);
    }
    // Stable: the entries come in ascending id, which settles equal distances.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::string requester = m_currentMap->getName();
    for (const auto& entry : ordered)
    {
        Map* map = entry.second.map;
        if (hasStreamingFlag(MapJob::Init) && map != m_currentMap)
        {
            queueMapJob(map, MapJob::Init);
            // Written after the job is queued, because queueMapJob() first settles the map, and
            // that may erase a record of a map not yet initialised.
            m_loadRecords[map->getId()] = MapLoadRecord{map, __LINE__, recordFile, -1, requester};
        }
        else
        {
            initialiseNow(map, __LINE__, entry.second.direction, requester);
        }
    }
}

void MapManager::waitForStreaming()
{
    if (m_currentZone != nullptr)
        m_currentZone->onLeave();
    MapBackgroundQueue* maps = MapBackgroundQueue::getExistingInstance();
    ResourceBackgroundQueue* resources = ResourceBackgroundQueue::getExistingInstance();
    if (maps != nullptr)
        maps->cancelQueued();
    if (resources != nullptr)
        resources->cancelAll();
    const auto busy = [maps, resources]
    {
        return (maps != nullptr && (maps->hasPendingWork() || maps->isAnyWorkerBusy())) ||
               (resources != nullptr && (resources->hasPendingRequests() || resources->anyWorkerBusy()));
    };
    // Both queues are updated on each pass, so finished work is handed out on this thread while it
    // waits, and the short sleep keeps the loop from spinning.
    while (busy())
    {
        if (maps != nullptr)
            maps->update();
        if (resources != nullptr)
            resources->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Work may finish between the last update and the idle test, so one more pass of each queue
    // picks up those results before the maps are deinitialised.
    if (resources != nullptr)
        resources->update();
    if (maps != nullptr)
        maps->update();
    for (const auto& entry : m_loadRecords)
        entry.second.map->deinit();
    m_loadRecords.clear();
    // Catches maps that were initialised without leaving a load record, for which the loop above
    // had no entry.
    for (const auto& entry : m_maps)
    {
        if (entry.second->isInitialised())
            entry.second->deinit();
    }
    flushPhysics();
}

void MapManager::preloadMap(int mapId, bool withNeighbours, bool loadImages, bool initialise)
{
    Map* first = getMap(mapId);
    if (first == nullptr)
    {
        m_changed = false;
        return;
    }
    std::vector<Map*> maps{first};
    if (withNeighbours)
    {
        // All bits set asks for the neighbours in every direction, whatever the manager's own
        // neighbour mask is.
        for (const auto& entry : first->getNeighbourMaps(~0))
            maps.push_back(entry.second);
    }
    for (Map* map : maps)
    {
        if (loadImages)
        {
            settleMap(map);
            for (int i = 0; i < map->getLayerCount(); ++i)
            {
                const std::string name = map->getLayerBackgroundFile(i);
                if (name.empty())
                    continue;
                std::string file = name;
                DataManager* data = DataManager::getInstance();
                // resolveHdVariant() works on the copy in file, while name stays the key under
                // which the image is loaded and looked up.
                data->resolveHdVariant(file);
                data->loadImage(name, file, nullptr, false, "General");
                if (Image* image = dynamic_cast<Image*>(data->getImage(name).get()))
                    image->setBackgroundLoad(true);
            }
        }
        if (initialise)
            initialiseNow(map, __LINE__, -1, "default");
    }
    // Also drops a change noted earlier, so updateStreaming() stays idle until a move or
    // setCurrentMap() sets the flag again.
    m_changed = false;
}

// Reads into the same Map object, so pointers to it and its table entries stay valid. A failed
// read is logged, but the map is still initialised again if it was before, and still returned.
Map* MapManager::reloadMap(const std::string& path, int id)
{
    Map* map = getMap(id);
    if (map == nullptr)
        return nullptr;
    settleMap(map);
    // Read after settling, since a running job may change the state, and before reset().
    const bool wasInitialised = map->isInitialised();
    map->reset();
    if (!map->loadFromFile(path))
        tools::Logger::print(stderr, "Unable to reload map : %s\n", path.c_str());
    if (wasInitialised)
        map->init();
    return map;
}

void MapManager::startMapWorkers()
{
    MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();
    queue->makeWorkers();
    queue->startWorker();
}

void MapManager::stopMapWorkers()
{
    if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
        queue->stopWorkers();
}

void MapManager::writeLeakReport() const
{
    if (m_loadRecords.empty())
        return;
    // Each run replaces the previous report, in the working directory. With no records the method
    // has returned already, so an old report is then left as it was.
    std::ofstream file("MapStreamingLeak", std::ios::out | std::ios::trunc);
    for (const auto& entry : m_loadRecords)
    {
        const MapLoadRecord& record = entry.second;
        file << record.requester << " > " << record.map->getName() << " ( " << record.direction << " ) , in "
             << record.file << " at " << record.line << "\n";
    }
}

// Frame

namespace
{

/// Whether the neighbour mask takes a neighbour in that direction: bit 1 the horizontal ones, bit 2 the vertical
/// ones, bit 3 every direction.
bool selectsDirection(int mask, int direction)
{
    // Compares whole values and not bits, so a diagonal, which sets two direction bits, passes
    // neither this test nor the next and is taken only through mask bit 4.
    if ((mask & 1) != 0 && (direction == Map::Right || direction == Map::Left))
        return true;
    if ((mask & 2) != 0 && (direction == Map::Up || direction == Map::Down))
        return true;
    return (mask & 4) != 0 && (direction & 15) != 0;
}

/// The two neighbours taken around the map two steps away in direction.
std::array<int, 2> sideDirections(int direction)
{
    // The first match wins, which settles diagonals: Up with Right gives Right and Down, and Right
    // with Down gives Left and Down. Down alone falls through to Right and Up.
    if ((direction & (Map::Up | Map::Left)) != 0)
        return {Map::Right, Map::Down};
    if ((direction & Map::Right) != 0)
        return {Map::Left, Map::Down};
    return {Map::Right, Map::Up};
}

} // namespace

void MapManager::update()
{
    if (m_streamingFlags != 0)
    {
        if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
            queue->update();
    }
    if (m_currentMap != nullptr)
    {
        // Also protects trackParallax(): if the zone is still null after this, the current map has
        // none, the two compare equal there, and no call goes through a null zone.
        if (m_currentZone == nullptr)
            m_currentZone = m_currentMap->getZone();
        trackParallax();
        // A new neighbour mask or streaming depth therefore shows in the active list only after
        // the next change of map.
        if (m_currentMap != m_activeMap)
        {
            m_activeMap = m_currentMap;
            rebuildActiveList();
        }
        // By index, and gathered afterwards: an update may take maps out of the manager, and so out of the list.
        for (std::size_t i = 0; m_updateEnabled && i < m_activeList.size(); ++i)
        {
            if (m_activeList[i]->isInitialised() && !m_activeList[i]->isHeldByWorker())
                m_activeList[i]->update();
        }
        // Grouping by layer id gives the drawing order across maps. As the current map is last in
        // the active list, its layers also come last within each id.
        std::map<int, std::vector<MapLayer*>> layers;
        for (Map* map : m_activeList)
        {
            if (!map->isInitialised() || map->isHeldByWorker())
                continue;
            for (MapLayer* layer : map->getLayers())
                layers[layer->getId()].push_back(layer);
        }
        drawLayers(layers);
        // A map's update may have taken the current map out of the manager.
        if (m_currentMap != nullptr && !m_currentMap->isHeldByWorker())
            useWarpZone(m_currentMap->findWarpCrossing(), nullptr, -1);
        // Comes after the warp, so a map just entered is initialised and its surroundings streamed
        // in the same frame.
        if (m_updateEnabled)
            updateStreaming(false);
        // Must precede the pending warp below, whose move sets the flag again so that its
        // streaming runs in the next frame.
        m_changed = false;
    }
    else if (m_activeMap != nullptr)
    {
        m_activeMap = nullptr;
        m_activeList.clear();
    }
    if (m_pendingWarpMapId != -1)
    {
        const int mapId = m_pendingWarpMapId;
        const std::optional<kinra::Vector2<float>> position = m_pendingWarpPosition;
        // Cleared before the move, with the values copied out first, so that a new warp requested
        // by an observer during the move is kept for the next frame.
        setPendingWarp(-1, nullptr);
        moveEntityToMap(mapId, nullptr, -1, false, position ? &*position : nullptr);
    }
}

void MapManager::trackParallax()
{
    Zone* mapZone = m_currentMap->getZone();
    // On a change of zone the old zone's parallax goes back to its start and nothing is moved in
    // this frame. The last tracked position stays, so the movement counts in the next frame's
    // step.
    if (m_currentZone != mapZone)
    {
        m_currentZone->resetParallax();
        m_currentZone = mapZone;
        return;
    }
    if (m_trackedEntity == nullptr || m_currentZone == nullptr)
        return;
    const kinra::Vector2<float> position = m_trackedEntity->getBodyPosition(0);
    // Only the movement since the last step is passed on: from (10, 0) to (13, 0) the zone is
    // moved by (3, 0).
    kinra::Vector2<float> delta = position - m_lastTrackedPosition;
    if (delta.isNull())
        return;
    m_currentZone->moveParallax(delta);
    m_lastTrackedPosition = position;
}

void MapManager::appendActive(Map* map)
{
    if (map != nullptr && map != m_currentMap &&
        std::find(m_activeList.begin(), m_activeList.end(), map) == m_activeList.end())
        m_activeList.push_back(map);
}

void MapManager::rebuildActiveList()
{
    m_activeList.clear();
    if (m_neighbourMask != 0)
    {
        for (const auto& [direction, neighbour] : m_currentMap->getAllNeighbourMaps())
        {
            if (neighbour == nullptr || !selectsDirection(m_neighbourMask, direction))
                continue;
            appendActive(neighbour);
            Map* beyond = m_streamingDepth >= 2 ? neighbour->getNeighbour(direction) : nullptr;
            if (beyond == nullptr)
                continue;
            appendActive(beyond);
            // With a Right neighbour at depth 2, the map to its right is added, then that map's
            // Left and Down neighbours. Left normally leads back to the neighbour already listed,
            // and appendActive() drops the repeat.
            for (int side : sideDirections(direction))
                appendActive(beyond->getNeighbour(side));
        }
    }
    // Added last, and appendActive() refuses it earlier, so the current map is updated after its
    // neighbours and drawn over them within a layer id.
    m_activeList.push_back(m_currentMap);
}

void MapManager::drawLayers(const std::map<int, std::vector<MapLayer*>>& layers) const
{
    SFMLManager* window = SFMLManager::getInstance();
    sf::RenderTexture* texture = window->getRenderTexture();
    if (texture == nullptr || layers.empty())
        return;
    Camera* camera = window->getCurrentCamera();
    // Each id takes two passes, all backgrounds and then all contents, so that one map's
    // background does not cover contents reaching over from the map next to it.
    for (const auto& entry : layers)
    {
        // The layer itself draws its background: placed for the frame, then put back where it was.
        for (MapLayer* layer : entry.second)
        {
            const sf::Vector2f own = layer->getPosition();
            const kinra::Vector2<float> base = layer->placeBase();
            layer->setPosition(own + sf::Vector2f(base.x, base.y));
            texture->draw(*layer);
            // Without this the offset would add up: a layer at x 100 with a base of 5 is drawn at
            // 105, and would be at 110 a frame later.
            layer->setPosition(own);
        }
        for (MapLayer* layer : entry.second)
            layer->drawContents(*texture, true, camera);
    }
}

} // namespace ombel
