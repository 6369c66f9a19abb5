/*
 * Constructs post-processing stages with their flag at 0 and, when given a size, their render
 * texture created.
 */
#include "graphics/ScreenPostFX.h"

namespace ombel
{

ScreenPostFX::ScreenPostFX(int effectId) : m_effectId(effectId), m_flag(0) {}

ScreenPostFX::ScreenPostFX(unsigned int width, unsigned int height, int effectId) : m_effectId(effectId), m_flag(0)
{
    m_renderTexture.create(width, height);
}

ScreenPostFX::~ScreenPostFX() = default;

} // namespace ombel
