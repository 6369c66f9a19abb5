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
    /// Takes scene and its zones' maps under fileName; false, deleting the scene with its zones' maps, when the
    /// name is taken.
    bool addScene(const std::string& fileName, Scene* scene);
    /// Rebuilds the id index from every map of every zone of every scene; a later id replaces an earlier one.
    void rebuildIndex();
    /// Deletes every zone's maps and every scene.
    void clear();
    /// The hook every described map is made with.
    virtual Map* createMap(int id);
    /// Called after the file's opening "{" line; writes nothing.
    virtual void printExtra(std::ostream& stream) const;
    /// Called for every unexpected word directly inside the WorldMap block; ignores it.
    virtual void readWord(const std::string& word, std::istream& stream);

    /// Reads path with the script loader; a scene read is stored under path unless one is (then deleted).
    void loadScene(const std::string& path);
    /// Writes the world-map file to folder/fileName ("worldMap" when empty; the folder is made, one level; an
    /// empty folder: the working directory). False when it could not be written.
    [[nodiscard]] bool save(const std::string& folder, const std::string& fileName) const;
    /// Reads a world-map file word by word into the tables and rebuilds the index; false, reported and nothing
    /// changed, when it cannot be opened. Blocks whose "{" is missing, a scene whose file name is taken and blocks
    /// left open at the end are deleted.
    [[nodiscard]] bool load(const std::string& path);
    /// Writes the scene, zone and map counts to the standard output.
    void printContent() const;

private:
    std::map<std::string, Scene*> m_scenes;
    std::map<int, Map*> m_mapsById;
};

} // namespace ombel

#endif
