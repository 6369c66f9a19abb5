#ifndef OMBEL_RINGEMITTER_H
#define OMBEL_RINGEMITTER_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Emits particles from a ring between two radii. Read from script blocks through its registered prototype.
class RingEmitter : public tools::Scriptable
{
public:
    RingEmitter() = default;

    RingEmitter* clone() const override;
};

} // namespace ombel

#endif
