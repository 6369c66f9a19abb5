#ifndef OMBEL_ANIMATION_H
#define OMBEL_ANIMATION_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A frame animation shared by the drawables that play it. Read from script blocks through its registered prototype.
class Animation : public tools::Scriptable
{
public:
    Animation() = default;

    Animation* clone() const override;
};

} // namespace ombel

#endif
