#ifndef DATAGEN_LEVELS_SKULLOUTLINE_H
#define DATAGEN_LEVELS_SKULLOUTLINE_H

#include "datagen/Canvas.h"

#include <vector>

namespace datagen
{

/// The first level's dragon skull as the level places it: its collider, a pentagon, and its picture's place and
/// scale (the picture's origin in its middle). datagen links none of the game's libraries, so these mirror the level's
/// own numbers (game/levels/level1/DragonSkull.cpp); PropsOnTheirGroundTest holds them equal. The skull's pictures
/// are drawn over the pentagon.
struct SkullOutline
{
    /// The pentagon's points around its centre (world px, y down), in the level's order: the tall right side, the
    /// floor, the low left side, the slope up to the top.
    static constexpr float Pentagon[5][2] = {{215.f, -96.f}, {215.f, 95.f}, {-190.f, 95.f}, {-190.f, 0.f}, {0.f, -83.f}};
    static constexpr float CentreX = 10320.f;
    static constexpr float CentreY = 2000.f;
    /// Where the picture's middle lies, and its scale.
    static constexpr float PictureX = 10440.f;
    static constexpr float PictureY = 1965.f;
    static constexpr float Scale = 1.3f;

    /// The pentagon's points in the pixels of a picture of that size as the level draws it.
    static std::vector<Point2> inPicture(int width, int height);
};

} // namespace datagen

#endif
