#ifndef OMBEL_SCREENPOSTFX_H
#define OMBEL_SCREENPOSTFX_H

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace ombel
{

/// A full-screen post-processing stage: renders its input into a render texture of its own, which the next
/// stage takes as its input. The Game runs its stages in list order and shows the last one's texture; it does not
/// own them. Main thread only.
class ScreenPostFX
{
public:
    /// The render texture is not made: the stage makes it before it is first applied.
    explicit ScreenPostFX(int effectId);
    /// Makes the render texture of that size, without a depth buffer.
    ScreenPostFX(unsigned int width, unsigned int height, int effectId);
    virtual ~ScreenPostFX();

    ScreenPostFX(const ScreenPostFX&) = delete;
    ScreenPostFX& operator=(const ScreenPostFX&) = delete;

    /// Renders input, the previous stage's render texture (not owned, used during the call only), through the
    /// effect into this stage's render texture.
    virtual void apply(sf::RenderTexture* input) = 0;

    /// The stage's own render texture and its texture, valid while the stage lives.
    sf::RenderTexture& getRenderTexture() { return m_renderTexture; }
    const sf::Texture& getTexture() const { return m_renderTexture.getTexture(); }

    /// Chosen by the maker of the stage; the engine does not interpret it.
    int getEffectId() const { return m_effectId; }
    /// 0 at first; the engine does not interpret it.
    int getFlag() const { return m_flag; }
    void setFlag(int flag) { m_flag = flag; }

private:
    int m_effectId;
    sf::RenderTexture m_renderTexture;
    int m_flag;
};

} // namespace ombel

#endif
