#ifndef OMBEL_SPRITE_H
#define OMBEL_SPRITE_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A drawable showing an image or an animation frame. Read from script blocks through its registered prototype.
class Sprite : public tools::Scriptable
{
public:
    Sprite() = default;

    Sprite* clone() const override;
};

} // namespace ombel

#endif
