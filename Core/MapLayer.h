#ifndef OMBEL_MAPLAYER_H
#define OMBEL_MAPLAYER_H

#include "utils/Scriptable.h"

namespace ombel
{

class Map;

/// One layer of a map, holding its graphics. Read from script blocks through its registered prototype.
class MapLayer : public tools::Scriptable
{
public:
    MapLayer() = default;

    /// A new copy, owned by the caller.
    MapLayer* clone() const override;

    /// The map owning the layer (it outlives its layers); null before the layer is attached to one.
    Map* getMap() const { return m_map; }

private:
    Map* m_map = nullptr;
};

} // namespace ombel

#endif
