#include "effects/RingEmitter.h"

namespace ombel
{

RingEmitter* RingEmitter::clone() const
{
    return new RingEmitter(*this);
}

} // namespace ombel
