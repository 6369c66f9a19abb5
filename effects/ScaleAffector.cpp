#include "effects/ScaleAffector.h"

namespace ombel
{

ScaleAffector* ScaleAffector::clone() const
{
    return new ScaleAffector(*this);
}

} // namespace ombel
