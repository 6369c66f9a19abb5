#ifndef OMBEL_COLOURFADERAFFECTOR_H
#define OMBEL_COLOURFADERAFFECTOR_H

#include "utils/Scriptable.h"

namespace ombel
{

/// Fades particle colours over their lifetime. Read from script blocks through its registered prototype.
class ColourFaderAffector : public tools::Scriptable
{
public:
    ColourFaderAffector() = default;

    ColourFaderAffector* clone() const override;
};

} // namespace ombel

#endif
