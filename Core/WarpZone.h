#ifndef OMBEL_WARPZONE_H
#define OMBEL_WARPZONE_H

#include "Core/Map.h"

namespace ombel
{

/// An area of a map that sends the player elsewhere. Read from script blocks through its registered prototype.
class Map::WarpZone : public tools::Scriptable
{
public:
    WarpZone() = default;

    /// A new copy, owned by the caller.
    WarpZone* clone() const override;
};

} // namespace ombel

#endif
