#ifndef OMBEL_SCREENPOSTFX_H
#define OMBEL_SCREENPOSTFX_H

#include <SFML/Graphics/RenderTexture.hpp>

namespace ombel
{

/// A full-screen post-processing stage: renders its input into a render texture of its own, which the next
/// stage takes as its input.
class ScreenPostFX
{
public:
    virtual ~ScreenPostFX() = default;

    /// Renders input through the effect into this stage's render texture.
    virtual void apply(sf::RenderTexture* input) = 0;

    sf::RenderTexture& getRenderTexture() { return m_renderTexture; }

private:
    sf::RenderTexture m_renderTexture;
};

} // namespace ombel

#endif
