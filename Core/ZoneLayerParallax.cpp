#include "Core/ZoneLayerParallax.h"

namespace ombel
{

ZoneLayerParallax::ZoneLayerParallax(const ZoneLayerParallax& other)
    : tools::Scriptable(other), ratio(other.ratio), layer(other.layer), resetOffset(other.resetOffset)
{
}

ZoneLayerParallax* ZoneLayerParallax::clone() const
{
    return new ZoneLayerParallax(*this);
}

} // namespace ombel
