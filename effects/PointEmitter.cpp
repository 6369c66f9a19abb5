#include "effects/PointEmitter.h"

namespace ombel
{

PointEmitter* PointEmitter::clone() const
{
    return new PointEmitter(*this);
}

} // namespace ombel
