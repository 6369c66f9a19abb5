#ifndef OMBEL_ENTITYGROUP_H
#define OMBEL_ENTITYGROUP_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A named group of entities. Read from script blocks through its registered prototype.
class EntityGroup : public tools::Scriptable
{
public:
    EntityGroup() = default;

    /// A new copy, owned by the caller.
    EntityGroup* clone() const override;
};

} // namespace ombel

#endif
