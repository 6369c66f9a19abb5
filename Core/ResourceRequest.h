#ifndef OMBEL_RESOURCEREQUEST_H
#define OMBEL_RESOURCEREQUEST_H

#include "utils/SharedCounted.h"

#include <cstdint>
#include <string>

namespace ombel
{

class Resource;

/// A request to the resource worker: load or unload one resource.
struct ResourceRequest
{
    enum Type : std::int32_t
    {
        None = 0,
        Load = 1,
        Unload = 2
    };

    std::int32_t type = None;
    /// Not owned (the handle below keeps it alive); null or all bits set: no request.
    Resource* resource = nullptr;
    /// The resource's name and file when the request was made; the worker reads only these copies.
    std::string name;
    std::string path;
    /// Keeps the resource alive until the request's result has been handed to its listeners.
    tools::SharedCounted<Resource> handle;

    /// Equal requests ask the same thing of the same resource.
    bool operator==(const ResourceRequest& other) const { return type == other.type && resource == other.resource; }
    bool operator!=(const ResourceRequest& other) const { return !(*this == other); }
};

} // namespace ombel

#endif
