#include "effects/DirectionRandomizerAffector.h"

namespace ombel
{

DirectionRandomizerAffector* DirectionRandomizerAffector::clone() const
{
    return new DirectionRandomizerAffector(*this);
}

} // namespace ombel
