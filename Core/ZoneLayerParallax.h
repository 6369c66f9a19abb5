#ifndef OMBEL_ZONELAYERPARALLAX_H
#define OMBEL_ZONELAYERPARALLAX_H

#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

namespace ombel
{

/// Parallax of one layer id across the maps of a zone: the layer is drawn shifted by offset, which follows the
/// tracked entity's movement times ratio, per axis.
class ZoneLayerParallax : public tools::Scriptable
{
public:
    ZoneLayerParallax() = default;
    /// Ratio, layer and resetOffset; a zero offset.
    ZoneLayerParallax(const ZoneLayerParallax& other);
    ZoneLayerParallax& operator=(const ZoneLayerParallax&) = delete;

    /// A new copy, owned by the caller.
    ZoneLayerParallax* clone() const override;

    /// The block body: layer, ratio and resetOffset lines (the offset is not written).
    void print(std::ostream& stream) const override;
    void read(std::istream& stream) override;
    /// "layer" (-1 when not a number), "ratio" (a vector), "resetOffset" (0 is false, anything else true).
    void setAttribute(const std::string& key, const std::string& value) override;

    kinra::Vector2<float> offset;
    kinra::Vector2<float> ratio;
    int layer = -1;
    bool resetOffset = true;
};

} // namespace ombel

#endif
