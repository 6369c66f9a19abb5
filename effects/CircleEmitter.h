#ifndef OMBEL_CIRCLEEMITTER_H
#define OMBEL_CIRCLEEMITTER_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Emits particles from inside a circle. Read from script blocks through its registered prototype.
class CircleEmitter : public tools::Scriptable
{
public:
    CircleEmitter() = default;

    CircleEmitter* clone() const override;
};

} // namespace ombel

#endif
