#include "Core/Entity.h"

namespace ombel
{

Entity* Entity::clone() const
{
    return new Entity(*this);
}

} // namespace ombel
