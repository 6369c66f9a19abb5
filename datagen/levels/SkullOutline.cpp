/*
 * Converts the skull's collider pentagon into picture pixels: offsets from the picture's position
 * are divided by the level's scale, then moved by half the size, so that position lands
 * mid-picture.
 */
#include "datagen/levels/SkullOutline.h"

namespace datagen
{

std::vector<Point2> SkullOutline::inPicture(int width, int height)
{
    std::vector<Point2> points;
    namespace skull = levelnumbers::level1::skull;
    for (const levelnumbers::Point& point : skull::Pentagon)
        points.push_back(
            Point2{(skull::Centre.x + point.x - skull::Picture.x) / skull::Scale + static_cast<float>(width) / 2.f,
                   (skull::Centre.y + point.y - skull::Picture.y) / skull::Scale + static_cast<float>(height) / 2.f});
    return points;
}

} // namespace datagen
