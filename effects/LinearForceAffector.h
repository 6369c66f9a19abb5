#ifndef OMBEL_LINEARFORCEAFFECTOR_H
#define OMBEL_LINEARFORCEAFFECTOR_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Accelerates particles by a constant force. Read from script blocks through its registered prototype.
class LinearForceAffector : public tools::Scriptable
{
public:
    LinearForceAffector() = default;

    LinearForceAffector* clone() const override;
};

} // namespace ombel

#endif
