#ifndef OMBEL_DATAMANAGER_H
#define OMBEL_DATAMANAGER_H

#include <string>

namespace ombel
{

/// The resource manager: keeps the loaded resources by name and the groups declared by the resource list,
/// and carries the HD mode that chooses between plain and "-hd" image files.
class DataManager
{
public:
    /// The process-wide instance, made on first use.
    static DataManager* getInstance();
    /// The instance when it exists, else null; never makes it.
    static DataManager* getExistingInstance();
    /// Deletes the instance; nothing when none exists.
    static void destroyInstance();

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    /// Reads a resource list; false without a message when it cannot be read.
    bool loadResourceFile(const std::string& file);

    /// 0 to 3; chooses between plain and high-definition image files.
    void setHdMode(int mode) { m_hdMode = mode; }
    int getHdMode() const { return m_hdMode; }

    /// Drops every loaded resource.
    void releaseAll();

private:
    DataManager() : m_hdMode(0) {}
    virtual ~DataManager();

    static DataManager* s_instance;

    int m_hdMode;
};

} // namespace ombel

#endif
