#ifndef OMBEL_MAPLOADRECORD_H
#define OMBEL_MAPLOADRECORD_H

#include <string>

namespace ombel
{

class Map;

/// Where the map manager initialised (or queued the initialisation of) one map; kept per map id until streaming
/// deinitialises the map, the map is deleted or the records are flushed.
struct MapLoadRecord
{
    /// Not owned: a map registered in the manager.
    Map* map = nullptr;
    /// The source line of the statement that made the record.
    int line = 0;
    /// The source file of that statement; a literal.
    const char* file = "";
    /// The direction by which the walk reached the map from the one before it; -1 when not through a neighbour.
    int direction = -1;
    /// The name of the map current when the record was made, "default" for the preloader.
    std::string requester;
};

} // namespace ombel

#endif
