#ifndef OMBEL_ROTATIONAFFECTOR_H
#define OMBEL_ROTATIONAFFECTOR_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Rotates particles over time. Read from script blocks through its registered prototype.
class RotationAffector : public tools::Scriptable
{
public:
    RotationAffector() = default;

    RotationAffector* clone() const override;
};

} // namespace ombel

#endif
