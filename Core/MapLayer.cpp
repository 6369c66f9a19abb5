#include "Core/MapLayer.h"

namespace ombel
{

MapLayer* MapLayer::clone() const
{
    return new MapLayer(*this);
}

} // namespace ombel
