#include "graphics/Shape.h"

namespace ombel
{

Shape* Shape::clone() const
{
    return new Shape(*this);
}

} // namespace ombel
