#include "Core/ZoneLayerParallax.h"

namespace ombel
{

ZoneLayerParallax* ZoneLayerParallax::clone() const
{
    return new ZoneLayerParallax(*this);
}

} // namespace ombel
