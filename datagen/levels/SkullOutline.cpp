#include "datagen/levels/SkullOutline.h"

namespace datagen
{

std::vector<Point2> SkullOutline::inPicture(int width, int height)
{
    std::vector<Point2> points;
    for (const auto& point : Pentagon)
        points.push_back(Point2{(CentreX + point[0] - PictureX) / Scale + static_cast<float>(width) / 2.f,
                                (CentreY + point[1] - PictureY) / Scale + static_cast<float>(height) / 2.f});
    return points;
}

} // namespace datagen
