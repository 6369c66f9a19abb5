#include "Core/Image.h"

namespace ombel
{

Image* Image::clone() const
{
    return new Image(*this);
}

} // namespace ombel
