#include "effects/CircleEmitter.h"

namespace ombel
{

CircleEmitter* CircleEmitter::clone() const
{
    return new CircleEmitter(*this);
}

} // namespace ombel
