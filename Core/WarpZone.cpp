#include "Core/WarpZone.h"

namespace ombel
{

Map::WarpZone* Map::WarpZone::clone() const
{
    return new WarpZone(*this);
}

} // namespace ombel
