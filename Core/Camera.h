#ifndef OMBEL_CAMERA_H
#define OMBEL_CAMERA_H

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

namespace ombel
{

/// A view of the world that the window manager applies to the main render texture.
class Camera : public sf::View
{
public:
    /// SFML's default view.
    Camera() = default;
    virtual ~Camera() = default;

    /// Sets the target's view to this view.
    void applyTo(sf::RenderTarget& target) const;
};

} // namespace ombel

#endif
