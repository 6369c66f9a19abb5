#ifndef OMBEL_SCENE_H
#define OMBEL_SCENE_H

#include "utils/Scriptable.h"

#include <set>
#include <string>
#include <vector>

namespace ombel
{

class Zone;

/// Maps loaded and unloaded together: zones (owned) and the resource groups the scene needs.
class Scene : public tools::Scriptable
{
public:
    Scene() = default;
    /// Takes the name and the file name; no zones, no groups, not loaded.
    Scene(const Scene& other);
    Scene& operator=(const Scene&) = delete;
    /// Deletes the zones (and with them only the maps they read and did not release) and releases the groups it
    /// holds loaded.
    ~Scene() override;

    /// A new copy, owned by the caller.
    Scene* clone() const override;

    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    /// The file the scene was read from.
    std::string getFileName() const { return m_fileName; }
    void setFileName(const std::string& fileName) { m_fileName = fileName; }
    std::vector<Zone*> getZones() const { return m_zones; }
    /// Takes zone and makes itself its scene.
    void addZone(Zone* zone);
    /// Removes the first occurrence; ownership goes back to the caller.
    void removeZone(Zone* zone);
    /// Zone::releaseReadMaps for every zone: the caller deletes the zones' maps from then on.
    void releaseReadMaps();

    void addResourceGroup(const std::string& group) { m_resourceGroups.insert(group); }
    bool hasResourceGroup(const std::string& group) const { return m_resourceGroups.count(group) > 0; }
    const std::set<std::string>& getResourceGroups() const { return m_resourceGroups; }
    bool isLoaded() const { return m_loaded; }
    /// Loads every group through the resource manager unless loaded.
    void loadResources();
    /// Releases every group when loaded.
    void unloadResources();

    /// The block body: the name and group lines, then one Zone block per zone.
    void print(std::ostream& stream) const override;
    void read(std::istream& stream) override;
    /// A "Zone" block joins the scene.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// "sceneName"; "resourceGroup" adds a group, loaded at once while the map manager preloads resources.
    void setAttribute(const std::string& key, const std::string& value) override;
    /// Writes the banner and the Scene block, re-indented, to folder/fileName (the folder is made, one level;
    /// an empty folder: the working directory). An empty fileName takes the file name, else the name. False
    /// when the name taken holds a path separator or "..", or the file could not be written.
    [[nodiscard]] bool saveToFile(const std::string& folder, const std::string& fileName) const;

private:
    std::string m_name;
    std::vector<Zone*> m_zones;
    std::string m_fileName;
    std::set<std::string> m_resourceGroups;
    bool m_loaded = false;
};

/// "Scene", "{", the body, "}".
std::ostream& operator<<(std::ostream& stream, const Scene& scene);

/// Whether name can serve as a file name in a folder: not empty, no path separator, no "..".
bool isPlainFileName(const std::string& name);

} // namespace ombel

#endif
