/*
 * Stateless geometry helpers that test a closed corner list for convexity by comparing turn signs
 * and average weighted points, plus a small in-place string filter.
 */
#include "Physics/PolygonFunctions.h"

#include <algorithm>

namespace kinra
{

namespace
{

/// -1 when the corner at point turns one way, +1 the other way or when its neighbours are in line with it.
int turnSign(const Point<float>& previous, const Point<float>& point, const Point<float>& next)
{
    const float fromX = point.x - previous.x;
    const float fromY = point.y - previous.y;
    const float toX = point.x - next.x;
    const float toY = point.y - next.y;
    // The sign of the cross product of the two edges gives the turn; zero falls to +1, so an
    // in-line corner breaks convexity when the reference is -1.
    return fromX * toY - fromY * toX < 0 ? -1 : 1;
}

} // namespace

bool isConvexPolygon(const std::vector<Point<float>>& points)
{
    const std::size_t count = points.size();
    if (count < 4)
        return true;

    const int reference = turnSign(points[0], points[1], points[2]);
    for (std::size_t i = 2; i < count; ++i)
    {
        // The modulo wraps the last corner's successor to point 0; corner 0 itself is tested after
        // the loop.
        if (turnSign(points[i - 1], points[i], points[(i + 1) % count]) != reference)
            return false;
    }
    return turnSign(points[count - 1], points[0], points[1]) == reference;
}

PoundedPoint<float> weightedCentroid(const std::vector<PoundedPoint<float>>& points)
{
    if (points.size() < 2)
        return PoundedPoint<float>(0, 0, 1);

    float total = 0;
    for (const PoundedPoint<float>& point : points)
        total += point.pound;

    const PoundedPoint<float>& first = points.front();
    PoundedPoint<float> result(first.x, first.y, total);
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        // Offsets from the first point are averaged, so its own weight counts only through total:
        // x 2 and 6 with weights 1 and 3 give 2 + 4 * 0.75 = 5.
        const float ratio = points[i].pound / total;
        result.x += (points[i].x - first.x) * ratio;
        result.y += (points[i].y - first.y) * ratio;
    }
    return result;
}

std::string& eraseChar(char character, std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), character), text.end());
    return text;
}

} // namespace kinra
