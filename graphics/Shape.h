#ifndef OMBEL_SHAPE_H
#define OMBEL_SHAPE_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A drawable filled or outlined geometric shape. Read from script blocks through its registered prototype.
class Shape : public tools::Scriptable
{
public:
    Shape() = default;

    Shape* clone() const override;
};

} // namespace ombel

#endif
