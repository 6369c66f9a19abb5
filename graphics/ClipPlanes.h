#ifndef OMBEL_CLIPPLANES_H
#define OMBEL_CLIPPLANES_H

#include <SFML/Graphics/Rect.hpp>

namespace sf
{
class RenderTarget;
} // namespace sf

namespace ombel
{

/// While it lives, OpenGL drawing into the target is limited to a rectangle of world coordinates (positions
/// before the view is applied) by the four legacy clip planes GL_CLIP_PLANE0 to GL_CLIP_PLANE3. Needs the
/// compatibility context SFML 2.5 draws with. Main thread only.
class ClipPlanes
{
public:
    /// Keeps target, which must outlive the clip planes (they are scoped to a draw call).
    ClipPlanes(sf::RenderTarget& target, const sf::FloatRect& rect);
    /// Disables the four planes again.
    ~ClipPlanes();

    ClipPlanes(const ClipPlanes&) = delete;
    ClipPlanes& operator=(const ClipPlanes&) = delete;

private:
    sf::RenderTarget& m_target;
};

} // namespace ombel

#endif
