#ifndef OMBEL_RECTANGLEEMITTER_H
#define OMBEL_RECTANGLEEMITTER_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Emits particles from inside a rectangle. Read from script blocks through its registered prototype.
class RectangleEmitter : public tools::Scriptable
{
public:
    RectangleEmitter() = default;

    RectangleEmitter* clone() const override;
};

} // namespace ombel

#endif
