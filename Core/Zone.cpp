#include "Core/Zone.h"

namespace ombel
{

Zone* Zone::clone() const
{
    return new Zone(*this);
}

} // namespace ombel
