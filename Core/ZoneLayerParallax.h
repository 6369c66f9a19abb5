#ifndef OMBEL_ZONELAYERPARALLAX_H
#define OMBEL_ZONELAYERPARALLAX_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Parallax settings of one layer across the maps of a zone. Read from script blocks through its registered prototype.
class ZoneLayerParallax : public tools::Scriptable
{
public:
    ZoneLayerParallax() = default;

    /// A new copy, owned by the caller.
    ZoneLayerParallax* clone() const override;
};

} // namespace ombel

#endif
