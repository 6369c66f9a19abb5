#ifndef TESTS_E2E_FRAMEINK_H
#define TESTS_E2E_FRAMEINK_H

#include "tests/e2e/InkBoxes.h"
#include "tests/e2e/OffBody.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombel
{
class Shape;
class Sprite;
} // namespace ombel

namespace sf
{
class Transform;
}

namespace e2e
{

/// What the frame being drawn inks: the sprites drawn (their ink from the data tree's PNG files, InkBoxes, or from
/// the pixels the engine decoded for a whole picture) and the filled shapes drawn (their fans), kept until the frame's
/// check is done. Sprites are read, never changed. Main thread only, but decoded.
class FrameInk
{
public:
    /// A sprite drawn (ombel::Sprite's draw observer).
    void drawn(const ombel::Sprite& sprite) { m_drawn.push_back(&sprite); }
    /// A shape drawn under transform (ombel::Shape's draw observer): what it fills is ink (its outline alone, a pixel
    /// wide, inks nothing).
    void drawnShape(const ombel::Shape& shape, const sf::Transform& transform);
    /// The pixels the engine decoded from the file at path (InkBoxes::offer). Any thread.
    void decoded(const std::string& path, const std::uint8_t* rgba, int width, int height)
    {
        m_inks.offer(path, rgba, width, height);
    }
    /// Files decoded for ink so far.
    int decodes() const { return m_inks.decodes(); }

    /// Files the frame's sprites for wasDrawn; after the draw.
    void settle();
    /// Whether picture was drawn this frame (after settle).
    bool wasDrawn(const ombel::Sprite* picture) const;
    /// The world box of the ink sprite draws; false when its file or ink is unknown.
    bool inkOf(const ombel::Sprite& sprite, offbody::Box& box);
    /// Whether a shape drawn this frame may ink part or BodyTolerance from it.
    bool fansMeet(const offbody::Box& part) const;
    /// Whether a shape drawn this frame inks (x, y).
    bool fansInk(float x, float y) const;
    /// Forgets the frame's sprites and shapes.
    void clear();

private:
    InkBoxes m_inks;
    std::vector<const ombel::Sprite*> m_drawn;
    std::vector<offbody::Fan> m_fans;
};

} // namespace e2e

#endif
