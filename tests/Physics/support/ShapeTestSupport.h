#ifndef TESTS_PHYSICS_SHAPETESTSUPPORT_H
#define TESTS_PHYSICS_SHAPETESTSUPPORT_H

#include "Physics/Convex.h"
#include "Physics/GeomShape.h"
#include "Physics/Rectangle.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace shapetest
{

/// The x and y of every point of a polygon, in order.
template <typename T>
std::vector<std::pair<T, T>> corners(const kinra::Convex<T>& convex)
{
    std::vector<std::pair<T, T>> result;
    for (const kinra::PoundedPoint<T>& point : convex.getPoints())
        result.emplace_back(point.x, point.y);
    return result;
}

/// x, y and weight of every point of a polygon, in order.
template <typename T>
std::vector<std::tuple<T, T, T>> weightedCorners(const kinra::Convex<T>& convex)
{
    std::vector<std::tuple<T, T, T>> result;
    for (const kinra::PoundedPoint<T>& point : convex.getPoints())
        result.emplace_back(point.x, point.y, point.pound);
    return result;
}

template <typename T>
std::tuple<T, T, T> centerOf(const kinra::GeomShape<T>& shape)
{
    return {shape.getCenter().x, shape.getCenter().y, shape.getCenter().pound};
}

/// World extent of a polygon: {least x, least y, greatest x, greatest y} of center + point.
template <typename T>
std::vector<T> worldExtent(const kinra::Convex<T>& convex)
{
    const auto& points = convex.getPoints();
    const kinra::PoundedPoint<T>& center = convex.getCenter();
    std::vector<T> box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const auto& point : points)
    {
        box[0] = std::min(box[0], point.x);
        box[1] = std::min(box[1], point.y);
        box[2] = std::max(box[2], point.x);
        box[3] = std::max(box[3], point.y);
    }
    return {box[0] + center.x, box[1] + center.y, box[2] + center.x, box[3] + center.y};
}

/// What the shape's writer puts out.
inline std::string printed(const tools::Scriptable& shape)
{
    std::ostringstream out;
    shape.print(out);
    return out.str();
}

inline std::string tabs(int count)
{
    return std::string(count, '\t');
}

} // namespace shapetest

#endif
