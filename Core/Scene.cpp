#include "Core/Scene.h"

namespace ombel
{

Scene* Scene::clone() const
{
    return new Scene(*this);
}

} // namespace ombel
