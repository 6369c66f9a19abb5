#ifndef OMBEL_SCENE_H
#define OMBEL_SCENE_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A set of zones loaded and shown together. Read from script blocks through its registered prototype.
class Scene : public tools::Scriptable
{
public:
    Scene() = default;

    /// A new copy, owned by the caller.
    Scene* clone() const override;
};

} // namespace ombel

#endif
