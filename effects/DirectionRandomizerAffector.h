#ifndef OMBEL_DIRECTIONRANDOMIZERAFFECTOR_H
#define OMBEL_DIRECTIONRANDOMIZERAFFECTOR_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Turns particle velocities by random angles. Read from script blocks through its registered prototype.
class DirectionRandomizerAffector : public tools::Scriptable
{
public:
    DirectionRandomizerAffector() = default;

    DirectionRandomizerAffector* clone() const override;
};

} // namespace ombel

#endif
