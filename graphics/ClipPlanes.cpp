#include "graphics/ClipPlanes.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/OpenGL.hpp>

namespace ombel
{

ClipPlanes::ClipPlanes(sf::RenderTarget& target, const sf::FloatRect& rect) : m_target(target)
{
    const double left = rect.left;
    const double top = rect.top;
    const double right = left + static_cast<double>(rect.width);
    const double bottom = top + static_cast<double>(rect.height);
    // A point is kept where a*x + b*y + c*z + d >= 0.
    const GLdouble planes[4][4] = {
        {1.0, 0.0, 0.0, -left}, {-1.0, 0.0, 0.0, right}, {0.0, 1.0, 0.0, -top}, {0.0, -1.0, 0.0, bottom}};

    m_target.setActive(true);
    // Planes are stored through the inverse of the model-view matrix in force. SFML keeps the view in the
    // projection matrix, so with an identity model-view the rectangle is taken in world coordinates.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (int i = 0; i < 4; ++i)
    {
        glClipPlane(GL_CLIP_PLANE0 + i, planes[i]);
        glEnable(GL_CLIP_PLANE0 + i);
    }
    glPopMatrix();
}

ClipPlanes::~ClipPlanes()
{
    m_target.setActive(true);
    for (int i = 0; i < 4; ++i)
        glDisable(GL_CLIP_PLANE0 + i);
}

} // namespace ombel
