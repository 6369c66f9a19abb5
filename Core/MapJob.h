#ifndef OMBEL_MAPJOB_H
#define OMBEL_MAPJOB_H

#include <cstdint>
#include <string>

namespace ombel
{

class Map;

/// One job of the map job queue.
struct MapJob
{
    /// Flag bits: what the job asks for.
    enum Flags : std::int32_t
    {
        Make = 1,
        Read = 2,
        Init = 4,
        Deinit = 8,
        Delete = 16
    };

    std::int32_t flags = 0;
    /// Below 1: no job.
    std::int32_t key = -1;
    std::int32_t mapId = 0;
    /// The map's script file.
    std::string path;
    /// Not owned; may be null.
    Map* map = nullptr;
};

} // namespace ombel

#endif
