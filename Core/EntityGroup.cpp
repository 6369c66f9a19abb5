#include "Core/EntityGroup.h"

namespace ombel
{

EntityGroup* EntityGroup::clone() const
{
    return new EntityGroup(*this);
}

} // namespace ombel
