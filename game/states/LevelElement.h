#ifndef GAME_LEVELELEMENT_H
#define GAME_LEVELELEMENT_H

#include <memory>
#include <string>

namespace ombel
{
class Sprite;
}

/// One picture of a level section: where it stands at the reference view, where parallax puts it now, the size
/// it covers, and its picture while the section is loaded.
struct LevelElement
{
    LevelElement();
    ~LevelElement();
    LevelElement(LevelElement&&) noexcept;
    LevelElement& operator=(LevelElement&&) noexcept;

    float baseX = 0.f;
    float baseY = 0.f;
    float drawnX = 0.f;
    float drawnY = 0.f;
    float width = 0.f;
    float height = 0.f;
    /// Owned; null while the section's pictures are not loaded.
    std::unique_ptr<ombel::Sprite> sprite;
    /// The image file, or the animation file when anim names an animation.
    std::string file;
    /// "NULL" for a still image.
    std::string anim;
};

#endif
