#include "effects/RotationAffector.h"

namespace ombel
{

RotationAffector* RotationAffector::clone() const
{
    return new RotationAffector(*this);
}

} // namespace ombel
