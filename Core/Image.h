#ifndef OMBEL_IMAGE_H
#define OMBEL_IMAGE_H

#include "utils/Scriptable.h"

namespace ombel
{

/// An image resource: a file decoded into a texture. Read from script blocks through its registered prototype.
class Image : public tools::Scriptable
{
public:
    Image() = default;

    Image* clone() const override;
};

} // namespace ombel

#endif
