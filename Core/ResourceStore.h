#ifndef OMBEL_RESOURCESTORE_H
#define OMBEL_RESOURCESTORE_H

#include "utils/SharedCounted.h"

#include <string>

namespace tools
{
class TimeSource;
}

namespace ombel
{

class Resource;
struct ResourceRequest;

/// What the background queue and its worker need of the image table that posts to them (the resource
/// manager): they are given one at construction and call nothing else above them. Every member may be called
/// from the main thread and from the resource worker.
class ResourceStore
{
public:
    virtual ~ResourceStore() = default;

    /// The image registered under name; empty when none.
    virtual tools::SharedCounted<Resource> findImage(const std::string& name) = 0;
    /// Worker thread: decodes the request's file into a new image of its own; its handle, empty on failure.
    /// time drives the decode slices (null: the steady clock; else it must outlive the call).
    virtual tools::SharedCounted<Resource> loadImageThreaded(const ResourceRequest& request, float budget, float pause,
                                                             tools::TimeSource* time = nullptr) = 0;
    /// Removes the request's image from the table and forgets its name; true when done.
    virtual bool unloadImageNow(const ResourceRequest& request) = 0;
    /// Forgets name when its table entry is image (read for identity only), so that a later load queues anew.
    virtual void discardImage(const std::string& name, const Resource* image) = 0;
    /// Releases the image of name at once, with its region images, and forgets the name.
    virtual void dropImage(const std::string& name) = 0;
};

} // namespace ombel

#endif
