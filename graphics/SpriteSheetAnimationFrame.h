#ifndef OMBEL_SPRITESHEETANIMATIONFRAME_H
#define OMBEL_SPRITESHEETANIMATIONFRAME_H

#include "graphics/AnimationFrame.h"

namespace ombel
{

/// An animation frame that shows one region (or grid cell) of a sheet image: where the region lies in the
/// sheet, its size, the untrimmed frame size, the trim offset and whether it is stored turned.
class SpriteSheetAnimationFrame : public AnimationFrame
{
public:
    explicit SpriteSheetAnimationFrame(int subRectIndex);
    SpriteSheetAnimationFrame(const SpriteSheetAnimationFrame& other) = default;
    SpriteSheetAnimationFrame& operator=(const SpriteSheetAnimationFrame&) = delete;
    ~SpriteSheetAnimationFrame() override = default;

    /// A new copy, owned by the caller.
    SpriteSheetAnimationFrame* clone() const override;
    /// The untrimmed size.
    kinra::Vector2<int> getFrameSize() const override { return m_originalSize; }

    int getSubRectIndex() const { return m_subRectIndex; }
    void setSheetPosition(const kinra::Vector2<int>& position) { m_sheetPosition = position; }
    const kinra::Vector2<int>& getSheetPosition() const { return m_sheetPosition; }
    void setSize(const kinra::Vector2<int>& size) { m_size = size; }
    const kinra::Vector2<int>& getSize() const { return m_size; }
    void setOriginalSize(const kinra::Vector2<int>& size) { m_originalSize = size; }
    const kinra::Vector2<int>& getOriginalSize() const { return m_originalSize; }
    void setOffset(const kinra::Vector2<int>& offset) { m_offset = offset; }
    const kinra::Vector2<int>& getOffset() const { return m_offset; }
    void setRotation(float rotation) { m_rotation = rotation; }
    float getRotation() const { return m_rotation; }
    /// Texture rectangle = sheet position and size.
    void updateTextureRect();

private:
    int m_subRectIndex;
    kinra::Vector2<int> m_sheetPosition;
    kinra::Vector2<int> m_size;
    kinra::Vector2<int> m_originalSize;
    kinra::Vector2<int> m_offset;
    float m_rotation;
};

} // namespace ombel

#endif
