#include "graphics/AnimationModel.h"

namespace ombel
{

AnimationModel* AnimationModel::clone() const
{
    return new AnimationModel(*this);
}

} // namespace ombel
