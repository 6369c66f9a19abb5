#include "Core/Camera.h"

namespace ombel
{

void Camera::applyTo(sf::RenderTarget& target) const
{
    target.setView(*this);
}

} // namespace ombel
