#ifndef OMBEL_ENTITY_H
#define OMBEL_ENTITY_H

#include "utils/Scriptable.h"

namespace ombel
{

/// An engine object placed on a map. Read from script blocks through its registered prototype.
class Entity : public tools::Scriptable
{
public:
    Entity() = default;

    /// A new copy, owned by the caller.
    Entity* clone() const override;
};

} // namespace ombel

#endif
