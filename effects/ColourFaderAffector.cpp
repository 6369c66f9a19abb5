#include "effects/ColourFaderAffector.h"

namespace ombel
{

ColourFaderAffector* ColourFaderAffector::clone() const
{
    return new ColourFaderAffector(*this);
}

} // namespace ombel
