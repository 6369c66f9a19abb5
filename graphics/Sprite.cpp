#include "graphics/Sprite.h"

namespace ombel
{

Sprite* Sprite::clone() const
{
    return new Sprite(*this);
}

} // namespace ombel
