#ifndef OMBEL_POINTEMITTER_H
#define OMBEL_POINTEMITTER_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Emits particles from a point. Read from script blocks through its registered prototype.
class PointEmitter : public tools::Scriptable
{
public:
    PointEmitter() = default;

    PointEmitter* clone() const override;
};

} // namespace ombel

#endif
