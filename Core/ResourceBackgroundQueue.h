#ifndef OMBEL_RESOURCEBACKGROUNDQUEUE_H
#define OMBEL_RESOURCEBACKGROUNDQUEUE_H

#include <atomic>

namespace ombel
{

/// Hand-over point between the main thread and the resource worker that loads and releases images in the
/// background. Main thread side: allocateWorkers, startWorkers and the per-frame update.
class ResourceBackgroundQueue
{
public:
    /// The process-wide instance, made on first use.
    static ResourceBackgroundQueue* getInstance();
    /// The instance when it exists, else null; never makes it.
    static ResourceBackgroundQueue* getExistingInstance();
    /// Deletes the instance; nothing when none exists.
    static void destroyInstance();

    ResourceBackgroundQueue(const ResourceBackgroundQueue&) = delete;
    ResourceBackgroundQueue& operator=(const ResourceBackgroundQueue&) = delete;

    /// Makes the worker array without starting it.
    void allocateWorkers();
    /// Starts every worker that is not running.
    void startWorkers();
    /// Once per frame: hands at most one finished request to its resource's listeners.
    void update();

private:
    ResourceBackgroundQueue() = default;
    virtual ~ResourceBackgroundQueue() = default;

    static std::atomic<ResourceBackgroundQueue*> s_instance;
};

} // namespace ombel

#endif
