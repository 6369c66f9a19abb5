#ifndef OMBEL_RESOURCERESULT_H
#define OMBEL_RESOURCERESULT_H

#include "utils/SharedCounted.h"

#include <cstdint>
#include <string>

namespace ombel
{

class Resource;

/// What the resource worker did with one request; handed to the resource's listeners on the main thread.
struct ResourceResult
{
    enum Status : std::int32_t
    {
        LoadFailed = 0,
        UnloadFailed = 1,
        Loaded = 4,
        Unloaded = 5
    };

    /// Not owned: the request keeps it alive while the result is handed to the listeners, no longer.
    Resource* resource = nullptr;
    std::string name;
    std::string path;
    tools::SharedCounted<Resource> handle;
    std::int32_t status = LoadFailed;
    /// A load's decoded image, made on the worker; its texture moves into the resource when the result is
    /// delivered on the main thread. Empty for unloads and failures.
    tools::SharedCounted<Resource> decoded;
};

} // namespace ombel

#endif
