/*
 * Models a segment as two points relative to its center and tests other points by their distance
 * to the line through them. Both contains and distanceToLine rest on squaredDistanceToLine, so a
 * change there shifts both.
 */
#include "Physics/Segment.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace kinra
{

template <typename T>
Segment<T>::Segment(const Point<T>& a, const Point<T>& b)
{
    this->m_points.emplace_back(a.x, a.y);
    this->m_points.emplace_back(b.x, b.y);
}

template <typename T>
void Segment<T>::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\t\t\tSegment" << getTypeName<T>() << "\n";
    stream << "\t\t\t\t\t\t\t\t{\n";
    printPointList(stream, *this);
    stream << "\t\t\t\t\t\t\t\t}\n";
}

template <typename T>
void Segment<T>::read(std::istream& stream)
{
    this->stampWrite();
    readConvexWords(stream, *this);
}

template <typename T>
bool Segment<T>::contains(const Vector2<T>& point) const
{
    // The limit applies to the squared distance, so points up to about 3.16 units away count.
    return squaredDistanceToLine(point) < 10;
}

template <typename T>
GeomShape<T>& Segment<T>::copyFrom(const GeomShape<T>& other)
{
    this->stampWrite();
    // Copying from itself must stop before clear, which would empty the source as well.
    if (&other == this)
        return *this;
    this->clear();
    return Convex<T>::copyFrom(other);
}

template <typename T>
float Segment<T>::squaredDistanceToLine(const Vector2<T>& point) const
{
    if (this->m_points.size() < 2)
        return std::numeric_limits<float>::infinity();

    const PoundedPoint<T>& first = this->m_points[0];
    const PoundedPoint<T>& second = this->m_points[1];
    // Coinciding end points leave the direction zero: the distance is then the distance to that point.
    Vector2<T> direction(first.x - second.x, first.y - second.y);
    direction.normalize();
    // End points are relative to the center, so it is added before comparing with an absolute
    // point.
    const T vx = (this->m_center.x + first.x) - point.x;
    const T vy = (this->m_center.y + first.y) - point.y;
    // By Pythagoras, the squared length minus the squared part along the line leaves the squared
    // distance: (vx, vy) = (3, 4) with direction (1, 0) gives 25 - 9 = 16.
    const T along = direction.x * vx + direction.y * vy;
    if constexpr (std::is_integral_v<T>)
    {
        const float squared = static_cast<float>(vx * vx + vy * vy);
        const float alongSquared = static_cast<float>(along) * static_cast<float>(along);
        return std::fabs(squared - alongSquared);
    }
    else
    {
        // Rounding can push the difference slightly below zero, and distanceToLine takes its root.
        return std::fabs((vx * vx + vy * vy) - along * along);
    }
}

template <typename T>
float Segment<T>::distanceToLine(const Vector2<T>& point) const
{
    return std::sqrt(squaredDistanceToLine(point));
}

template class Segment<float>;
template class Segment<int>;

} // namespace kinra
