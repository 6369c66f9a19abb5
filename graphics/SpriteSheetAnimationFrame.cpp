/*
 * Turns a frame's sheet position and size into its texture rectangle, once updateTextureRect is
 * called after the setters.
 */
#include "graphics/SpriteSheetAnimationFrame.h"

namespace ombel
{

SpriteSheetAnimationFrame::SpriteSheetAnimationFrame(int subRectIndex)
    : m_subRectIndex(subRectIndex), m_sheetPosition(-1, -1), m_size(-1, -1), m_rotation(0.f)
{
}

SpriteSheetAnimationFrame* SpriteSheetAnimationFrame::clone() const
{
    return new SpriteSheetAnimationFrame(*this);
}

void SpriteSheetAnimationFrame::updateTextureRect()
{
    // Without the setters this passes -1 for all four values.
    setTextureRect(sf::IntRect(m_sheetPosition.x, m_sheetPosition.y, m_size.x, m_size.y));
}

} // namespace ombel
