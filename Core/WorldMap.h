#ifndef OMBEL_WORLDMAP_H
#define OMBEL_WORLDMAP_H

#include "utils/Scriptable.h"

#include <map>
#include <string>

namespace ombel
{

class Map;
class Scene;

/// A description of the whole world without loading it: scenes by file name, their zones and, for each zone,
/// description maps (owned, distinct from the maps the manager loads) indexed by id.
class WorldMap : public tools::Scriptable
{
public:
    WorldMap() = default;
    /// A copy starts empty.
    WorldMap(const WorldMap& other);
    WorldMap& operator=(const WorldMap&) = delete;
    /// Deletes the scenes and their maps (clear).
    ~WorldMap() override;

    WorldMap* clone() const override;

    /// The described map of that id (owned by the world map), or null.
    Map* getMap(int id) const;
    const std::map<int, Map*>& getMaps() const { return m_mapsById; }
    const std::map<std::string, Scene*>& getScenes() const { return m_scenes; }
    /// Takes scene under fileName; false, deleting the scene with its zones' maps, when the name is taken.
    bool addScene(const std::string& fileName, Scene* scene);
    /// Rebuilds the id index from every map of every zone of every scene; a later id replaces an earlier one.
    void rebuildIndex();
    /// Deletes every zone's maps and every scene.
    void clear();
    /// The hook every described map is made with.
    virtual Map* createMap(int id);

private:
    std::map<std::string, Scene*> m_scenes;
    std::map<int, Map*> m_mapsById;
};

} // namespace ombel

#endif
