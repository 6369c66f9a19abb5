#ifndef OMBEL_RESOURCE_H
#define OMBEL_RESOURCE_H

#include "utils/SharedFromThis.h"

#include <string>
#include <vector>

namespace ombel
{

struct ResourceResult;

/// Base of loadable resources: name, file, whether it was loaded in the background, and the observers told
/// on the main thread when a background request for it has finished. A resource holds data and listeners
/// only: the resource manager loads and releases it (DataManager::requestLoad, requestUnload). A resource keeps one
/// counter block for its whole life, so every tools::SharedCounted made from it shares the manager's handle.
class Resource : public tools::SharedFromThis
{
public:
    /// Observer of finished background requests. A listener removes itself before it is destroyed.
    class Listener
    {
    public:
        virtual ~Listener();
        virtual void onResourceBegin(const ResourceResult& result);
        /// The one the resource calls when a request has finished.
        virtual void onResourceEvent(const ResourceResult& result);
        virtual void onResourceEnd(const ResourceResult& result);
    };

    /// Plain callback; the result it gets is valid during the call only.
    using Callback = void (*)(const ResourceResult*);

    Resource();
    Resource(const std::string& name, const std::string& path);
    Resource(const Resource& other);
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource();

    /// Appends the listener (not owned; it removes itself before it is destroyed) unless it is already there.
    virtual void addListener(Listener* listener);
    /// Null removes the callback.
    virtual void setCallback(Callback callback);
    /// Removes the listener; nothing when absent.
    virtual void removeListener(Listener* listener);
    virtual bool isBackgroundLoad() const;

    std::string getName() const { return m_name; }
    std::string getPath() const { return m_path; }
    void setName(const std::string& name) { m_name = name; }
    void setPath(const std::string& path) { m_path = path; }
    void setBackgroundLoad(bool background) { m_backgroundLoad = background; }
    /// The listeners, not owned; the list lives as long as the resource.
    const std::vector<Listener*>& getListeners() const { return m_listeners; }

    /// Main thread: tells every listener in order, then the callback; result is read during the call only.
    void notifyListeners(const ResourceResult& result);

private:
    bool m_backgroundLoad;
    Callback m_callback;
    std::vector<Listener*> m_listeners;
    std::string m_name;
    std::string m_path;
};

} // namespace ombel

#endif
