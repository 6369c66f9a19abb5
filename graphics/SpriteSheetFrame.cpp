/*
 * Describes an atlas region whose texture rectangle stays stale after setPosition or setSize until
 * updateTextureRect rebuilds it.
 */
#include "graphics/SpriteSheetFrame.h"

#include "Core/DataManager.h"

namespace ombel
{

SpriteSheetFrame::~SpriteSheetFrame() = default;

SpriteSheetFrame* SpriteSheetFrame::clone() const
{
    return new SpriteSheetFrame(*this);
}

void SpriteSheetFrame::updateTextureRect()
{
    m_textureRect = sf::IntRect(m_position.x, m_position.y, m_size.x, m_size.y);
}

void SpriteSheetFrame::setImageByName(const std::string& name)
{
    // Replaces any earlier image; m_name stays unchanged.
    m_image = DataManager::getInstance()->getImage(name, "General");
}

} // namespace ombel
