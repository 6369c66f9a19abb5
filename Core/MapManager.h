#ifndef OMBEL_MAPMANAGER_H
#define OMBEL_MAPMANAGER_H

#include "utils/Singleton.h"

#include <map>

namespace ombel
{

class Map;

/// Keeps the loaded maps by id and the current map.
class MapManager : public tools::Singleton<MapManager>
{
public:
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    /// While false, graphics on a map layer are not updated. True after construction.
    bool isUpdateEnabled() const { return m_updateEnabled; }
    void enableUpdate() { m_updateEnabled = true; }
    void disableUpdate() { m_updateEnabled = false; }
    /// Maps are not owned: whoever loads a map keeps it alive while it is filed or current, and removes it (and
    /// makes another current) before deleting it. The loaded map with that id, or null.
    Map* getMap(int id) const;
    /// Files the map under its id (not owned), replacing one of the same id.
    void addMap(Map* map);
    /// Forgets the map with that id; it stays current if it was.
    void removeMap(int id);
    /// Null when none.
    Map* getCurrentMap() const { return m_currentMap; }
    /// Makes map current; when it differs from the previous current map, that map raises MapChanged with the
    /// new map as payload.
    void setCurrentMap(Map* map);

private:
    MapManager() = default;
    virtual ~MapManager() = default;

    friend class tools::Singleton<MapManager>;

    std::map<int, Map*> m_maps;
    Map* m_currentMap = nullptr;
    bool m_updateEnabled = true;
};

} // namespace ombel

#endif
