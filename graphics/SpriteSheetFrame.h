#ifndef OMBEL_SPRITESHEETFRAME_H
#define OMBEL_SPRITESHEETFRAME_H

#include "Core/Resource.h"
#include "Physics/Vector2.h"
#include "utils/Scriptable.h"
#include "utils/SharedCounted.h"

#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace ombel
{

/// One named region of a sprite-sheet atlas page: where it lies on the page, its size, its untrimmed size,
/// the offset of the trimmed region within it, its rotation and the page it belongs to.
class SpriteSheetFrame : public tools::Scriptable
{
public:
    SpriteSheetFrame() = default;
    SpriteSheetFrame(const SpriteSheetFrame& other) = default;
    SpriteSheetFrame& operator=(const SpriteSheetFrame&) = default;
    ~SpriteSheetFrame() override;

    /// A new copy, owned by the caller.
    SpriteSheetFrame* clone() const override;

    const kinra::Vector2<int>& getPosition() const { return m_position; }
    void setPosition(const kinra::Vector2<int>& position) { m_position = position; }
    const kinra::Vector2<int>& getSize() const { return m_size; }
    void setSize(const kinra::Vector2<int>& size) { m_size = size; }
    const kinra::Vector2<int>& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const kinra::Vector2<int>& size) { m_originalSize = size; }
    const kinra::Vector2<int>& getOffset() const { return m_offset; }
    void setOffset(const kinra::Vector2<int>& offset) { m_offset = offset; }
    float getRotation() const { return m_rotation; }
    void setRotation(float rotation) { m_rotation = rotation; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    /// Texture rectangle = position and size.
    void updateTextureRect();
    const sf::IntRect& getTextureRect() const { return m_textureRect; }
    /// The page image.
    void setImage(const tools::SharedCounted<Resource>& image) { m_image = image; }
    /// The page is the resource manager's image of that name.
    void setImageByName(const std::string& name);
    tools::SharedCounted<Resource> getImage() const { return m_image; }

private:
    kinra::Vector2<int> m_position;
    kinra::Vector2<int> m_size;
    kinra::Vector2<int> m_originalSize;
    kinra::Vector2<int> m_offset;
    float m_rotation = 0.f;
    tools::SharedCounted<Resource> m_image;
    sf::IntRect m_textureRect;
    std::string m_name;
};

} // namespace ombel

#endif
