#ifndef OMBEL_SCALEAFFECTOR_H
#define OMBEL_SCALEAFFECTOR_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Scales particles over time. Read from script blocks through its registered prototype.
class ScaleAffector : public tools::Scriptable
{
public:
    ScaleAffector() = default;

    ScaleAffector* clone() const override;
};

} // namespace ombel

#endif
