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
    /// Deletes the zones (not their maps) and releases the groups it holds loaded.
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

    void addResourceGroup(const std::string& group) { m_resourceGroups.insert(group); }
    bool hasResourceGroup(const std::string& group) const { return m_resourceGroups.count(group) > 0; }
    const std::set<std::string>& getResourceGroups() const { return m_resourceGroups; }
    bool isLoaded() const { return m_loaded; }
    /// Loads every group through the resource manager unless loaded.
    void loadResources();
    /// Releases every group when loaded.
    void unloadResources();

private:
    std::string m_name;
    std::vector<Zone*> m_zones;
    std::string m_fileName;
    std::set<std::string> m_resourceGroups;
    bool m_loaded = false;
};

} // namespace ombel

#endif
