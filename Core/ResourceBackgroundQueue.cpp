#include "Core/ResourceBackgroundQueue.h"

namespace ombel
{

std::atomic<ResourceBackgroundQueue*> ResourceBackgroundQueue::s_instance{nullptr};

ResourceBackgroundQueue* ResourceBackgroundQueue::getInstance()
{
    ResourceBackgroundQueue* instance = s_instance.load(std::memory_order_acquire);
    if (instance == nullptr)
    {
        instance = new ResourceBackgroundQueue();
        s_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

ResourceBackgroundQueue* ResourceBackgroundQueue::getExistingInstance()
{
    return s_instance.load(std::memory_order_acquire);
}

void ResourceBackgroundQueue::destroyInstance()
{
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

// The queue has no worker and no request yet: nothing is allocated, started or handed over.
void ResourceBackgroundQueue::allocateWorkers() {}

void ResourceBackgroundQueue::startWorkers() {}

void ResourceBackgroundQueue::update() {}

} // namespace ombel
