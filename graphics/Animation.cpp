#include "graphics/Animation.h"

namespace ombel
{

Animation* Animation::clone() const
{
    return new Animation(*this);
}

} // namespace ombel
