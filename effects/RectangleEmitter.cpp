#include "effects/RectangleEmitter.h"

namespace ombel
{

RectangleEmitter* RectangleEmitter::clone() const
{
    return new RectangleEmitter(*this);
}

} // namespace ombel
