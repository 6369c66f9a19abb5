#ifndef OMBEL_BACKGROUND_H
#define OMBEL_BACKGROUND_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A scrolling, tiled background image. Read from script blocks through its registered prototype.
class Background : public tools::Scriptable
{
public:
    Background() = default;

    Background* clone() const override;
};

} // namespace ombel

#endif
