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

    WarpZone* clone() const override;
};

} // namespace ombel

#endif
