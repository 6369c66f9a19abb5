/*
 * Holds the scroll settings of one layer and converts them to and from a text block. The offset is
 * running state: copying resets it and print leaves it out, while ratio, layer and resetOffset
 * survive both.
 */
#include "Core/ZoneLayerParallax.h"

#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <sstream>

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

void ZoneLayerParallax::print(std::ostream& stream) const
{
    stream << "\t\tlayer " << layer << "\n";
    stream << "\t\tratio " << ratio << "\n";
    stream << "\t\tresetOffset " << (resetOffset ? 1 : 0) << "\n";
}

void ZoneLayerParallax::read(std::istream& stream)
{
    tools::readBlockItems(stream, *this);
}

void ZoneLayerParallax::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "layer")
    {
        // A failed conversion sets -1 explicitly, so an earlier layer value does not linger.
        if (!tools::fromString(layer, value, std::dec))
            layer = -1;
    }
    else if (key == "ratio")
    {
        std::istringstream words(value);
        words >> ratio;
    }
    else if (key == "resetOffset")
    {
        int flag = 1;
        // A value that fails to convert counts as true; "0" gives false and "2" gives true.
        resetOffset = !tools::fromString(flag, value, std::dec) || flag != 0;
    }
    else
    {
        tools::Scriptable::setAttribute(key, value);
    }
}

} // namespace ombel
