#include "graphics/Background.h"

namespace ombel
{

Background* Background::clone() const
{
    return new Background(*this);
}

} // namespace ombel
