#include "graphics/Text.h"

namespace ombel
{

Text* Text::clone() const
{
    return new Text(*this);
}

} // namespace ombel
