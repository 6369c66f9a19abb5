#include "effects/LinearForceAffector.h"

namespace ombel
{

LinearForceAffector* LinearForceAffector::clone() const
{
    return new LinearForceAffector(*this);
}

} // namespace ombel
