#ifndef OMBEL_ANIMATIONMODEL_H
#define OMBEL_ANIMATIONMODEL_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Maps keys to the names of a set of animations. Read from script blocks through its registered prototype.
class AnimationModel : public tools::Scriptable
{
public:
    AnimationModel() = default;

    AnimationModel* clone() const override;
};

} // namespace ombel

#endif
