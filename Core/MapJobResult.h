#ifndef OMBEL_MAPJOBRESULT_H
#define OMBEL_MAPJOBRESULT_H

#include <cstdint>

namespace ombel
{

class Map;

/// What the map worker did with one job.
struct MapJobResult
{
    std::int32_t key = -1;
    std::int32_t mapId = 0;
    /// Not owned; null after a delete.
    Map* map = nullptr;
    /// The job's flag bits (MapJob::Flags) whose step was carried out.
    std::int32_t doneFlags = 0;
};

} // namespace ombel

#endif
