/*
 * Keeps a polygon as an ordered list of weighted corners, stored as offsets from a separate
 * center. Moving the shape therefore changes only the center, while rotating, scaling and
 * translatePoints rewrite the offsets. Neighbouring points in the list, with the last joined to
 * the first, form the edges that contains walks. The replacing methods clear the old points and
 * center before filling in new ones. Text comes in either one attribute at a time or word by word
 * through readConvexWords, which takes the layout printPointList writes.
 */
#include "Physics/Convex.h"

#include "Physics/Rectangle.h"
#include "Physics/RotationMatrix.h"
#include "Physics/detail/ShapeAccess.h"
#include "utils/Logger.h"

#include <algorithm>
#include <sstream>

namespace kinra
{

namespace
{

/// The share of one point's weight in the total; int shapes truncate the float ratio.
template <typename T>
T weightRatio(T weight, T total)
{
    // A weight of 1 in a total of 4 gives 0.25 for float but 0 for int.
    return static_cast<T>(static_cast<float>(weight) / static_cast<float>(total));
}

template <typename T>
T absolute(T value)
{
    return value < 0 ? -value : value;
}

} // namespace

template <typename T>
Convex<T>::Convex(T width, T height)
{
    // Corners lie half a size to each side of the center. For int the halves truncate towards
    // zero: width 5 gives -2 and 2.
    const T left = static_cast<T>(-width * 0.5);
    const T right = static_cast<T>(width * 0.5);
    const T top = static_cast<T>(-height * 0.5);
    const T bottom = static_cast<T>(height * 0.5);
    // The corners go round in order, because consecutive points form the edges; swapping two would
    // make the outline cross itself.
    m_points.emplace_back(left, top);
    m_points.emplace_back(right, top);
    m_points.emplace_back(right, bottom);
    m_points.emplace_back(left, bottom);
    this->m_center.pound = 4;
}

template <typename T>
Convex<T>::Convex(const Vector2<T>* points, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        m_points.emplace_back(points[i].x, points[i].y);
    // Called to store the total weight in m_center; the position it returns is not used, and the
    // points stay as given.
    computeCenter();
}

template <typename T>
Convex<T>::Convex(const std::vector<Point<T>>& points)
{
    for (const Point<T>& point : points)
        m_points.emplace_back(point.x, point.y);
    computeCenter();
}

// The base has to be named here, or the copy would start with a default center instead of the
// other's.
template <typename T>
Convex<T>::Convex(const Convex& other) : GeomShape<T>(other), m_points(other.m_points)
{
}

template <typename T>
Convex<T>& Convex<T>::operator=(const Convex& other)
{
    this->stampWrite();
    GeomShape<T>::operator=(other);
    m_points = other.m_points;
    return *this;
}

template <typename T>
void Convex<T>::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\t\tConvex" << getTypeName<T>() << "\n";
    stream << "\t\t\t\t\t\t\t{\n";
    printPointList(stream, *this);
    stream << "\t\t\t\t\t\t\t}\n";
}

template <typename T>
void Convex<T>::setAttribute(const std::string& key, const std::string& value)
{
    this->stampWrite();
    // Both point keys append, so the order of the lines decides the edges. The center is not
    // recomputed.
    if (key == "point")
    {
        Point<T> point;
        std::istringstream text(value);
        text >> point;
        m_points.emplace_back(point.x, point.y);
    }
    else if (key == "poundedPoint")
    {
        PoundedPoint<T> point;
        std::istringstream text(value);
        text >> point;
        m_points.push_back(point);
    }
    else
    {
        GeomShape<T>::setAttribute(key, value);
    }
}

// A point is inside when it lies on the same side of every edge, so either winding works. For a
// square with center (10, 10) and corners at offsets of 1, the point (10, 12) gives 6 on the top
// edge from (9, 9) to (11, 9), but -2 on the opposite one, so it is outside.
template <typename T>
bool Convex<T>::contains(const Vector2<T>& point) const
{
    const std::size_t count = m_points.size();
    if (count < 2)
        return false;

    const PoundedPoint<T>& center = this->m_center;
    bool haveSide = false;
    bool side = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        const PoundedPoint<T>& from = m_points[i];
        const PoundedPoint<T>& to = m_points[(i + 1) % count];
        // The query point is in world coordinates while the corners are offsets, so the center is
        // added first.
        const T ax = center.x + from.x;
        const T ay = center.y + from.y;
        const T edgeX = (center.x + to.x) - ax;
        const T edgeY = (center.y + to.y) - ay;
        // A repeated point gives no edge direction to be on a side of.
        if (edgeX == 0 && edgeY == 0)
            continue;
        const T cross = edgeX * (point.y - ay) - edgeY * (point.x - ax);
        // A cross product of 0, for a point on the edge's line, counts as the non-negative side.
        // Rim points thus pass for one winding and fail for the other.
        const bool negative = cross < 0;
        if (!haveSide)
        {
            side = negative;
            haveSide = true;
        }
        else if (negative != side)
        {
            return false;
        }
    }
    // Still false when all points coincide, since every edge was skipped.
    return haveSide;
}

template <typename T>
bool Convex<T>::isRectangle() const
{
    if (m_points.size() != 4)
        return false;
    const PoundedPoint<T>& p0 = m_points[0];
    const PoundedPoint<T>& p1 = m_points[1];
    const PoundedPoint<T>& p2 = m_points[2];
    // The dot product of the two edges meeting at the second point is 0 when they are
    // perpendicular. For (-2, -1), (2, -1), (2, 1) it is -4 * 0 + 0 * -2 = 0. The comparison is
    // exact, without tolerance for rounding.
    return (p0.x - p1.x) * (p1.x - p2.x) + (p0.y - p1.y) * (p1.y - p2.y) == 0;
}

template <typename T>
Rectangle<T> Convex<T>::getBoundingRectangle() const
{
    T minX = 0;
    T maxX = 0;
    T minY = 0;
    T maxY = 0;
    if (!m_points.empty())
    {
        // Starting from a real point matters when the polygon does not surround its center: x
        // values from 2 to 5 must give a minimum of 2, not 0. An empty polygon keeps the zeros.
        minX = maxX = m_points.front().x;
        minY = maxY = m_points.front().y;
        for (const PoundedPoint<T>& point : m_points)
        {
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
            minY = std::min(minY, point.y);
            maxY = std::max(maxY, point.y);
        }
    }
    Rectangle<T> box;
    box.setPoundedPoints({PoundedPoint<T>(minX, minY), PoundedPoint<T>(maxX, minY), PoundedPoint<T>(maxX, maxY),
                          PoundedPoint<T>(minX, maxY)});
    detail::ShapeAccess::centre(box) = this->m_center;
    return box;
}

template <typename T>
void Convex<T>::getSize(T& width, T& height) const
{
    if (Convex<T>::isRectangle())
    {
        // Points 0 and 2 are opposite corners, so (-2, -1) and (2, 1) give 4 by 2. The absolute
        // value allows the list to start at any corner.
        width = absolute<T>(m_points[2].x - m_points[0].x);
        height = absolute<T>(m_points[2].y - m_points[0].y);
        return;
    }
    // Points are kept relative to the center, so their coordinates are their offsets from it.
    for (const PoundedPoint<T>& point : m_points)
    {
        width = std::max(width, point.x);
        height = std::max(height, point.y);
    }
}

template <typename T>
T Convex<T>::getWidth() const
{
    // Checked first because front() on an empty vector is undefined.
    if (m_points.empty())
        return 0;
    T least = m_points.front().x;
    T most = least;
    for (const PoundedPoint<T>& point : m_points)
    {
        least = std::min(least, point.x);
        most = std::max(most, point.x);
    }
    return most - least;
}

template <typename T>
T Convex<T>::getHeight() const
{
    if (m_points.empty())
        return 0;
    T least = m_points.front().y;
    T most = least;
    for (const PoundedPoint<T>& point : m_points)
    {
        least = std::min(least, point.y);
        most = std::max(most, point.y);
    }
    return most - least;
}

template <typename T>
void Convex<T>::setSize(const T& width, const T& height)
{
    this->stampWrite();
    setWidth(width);
    setHeight(height);
}

template <typename T>
void Convex<T>::setWidth(const T& width)
{
    this->stampWrite();
    for (PoundedPoint<T>& point : m_points)
        point.x = point.x > 0 ? width / T(-2) : width / T(2);
}

template <typename T>
void Convex<T>::setHeight(const T& height)
{
    this->stampWrite();
    for (PoundedPoint<T>& point : m_points)
        point.y = point.y > 0 ? height / T(-2) : height / T(2);
}

// The pivot is in the same center-relative coordinates as the points, so (0, 0) turns the shape
// about its center. The center itself does not move.
template <typename T>
GeomShape<T>& Convex<T>::rotateAround(const T& angle, const Vector2<T>& pivot)
{
    this->stampWrite();
    const RotationMatrix<T> rotation(angle);
    for (PoundedPoint<T>& point : m_points)
    {
        // Both coordinates are computed before either is written back, since each depends on the
        // old pair.
        const Vector2<T> turned = rotation * Vector2<T>(point.x - pivot.x, point.y - pivot.y);
        point.x = turned.x + pivot.x;
        point.y = turned.y + pivot.y;
    }
    return *this;
}

template <typename T>
GeomShape<T>& Convex<T>::translate(const Vector2<T>& offset)
{
    this->stampWrite();
    this->m_center.x += offset.x;
    this->m_center.y += offset.y;
    return *this;
}

template <typename T>
GeomShape<T>& Convex<T>::movePoint(unsigned index, const Vector2<T>& offset)
{
    this->stampWrite();
    // The index must be below the number of points, as operator[] does not check it.
    m_points[index].x += offset.x;
    m_points[index].y += offset.y;
    return *this;
}

// Scales about the center, which stays in place. One negative factor mirrors the shape and
// reverses its winding.
template <typename T>
GeomShape<T>& Convex<T>::scale(const Vector2<T>& factors)
{
    this->stampWrite();
    for (PoundedPoint<T>& point : m_points)
    {
        point.x *= factors.x;
        point.y *= factors.y;
    }
    return *this;
}

template <typename T>
GeomShape<T>& Convex<T>::copyFrom(const GeomShape<T>& other)
{
    this->stampWrite();
    // Has to come before clear, which would otherwise empty the very points to be copied.
    if (&other == this)
        return *this;
    clear();
    if (other.isConvex())
    {
        if (const auto* polygon = dynamic_cast<const Convex<T>*>(&other))
            m_points = polygon->m_points;
    }
    // Copied for any kind of shape; a source that is not a Convex leaves this one with a center
    // but no points.
    this->m_center = other.getCenter();
    return *this;
}

template <typename T>
void Convex<T>::setPoints(const std::vector<Point<T>>& points)
{
    this->stampWrite();
    clear();
    for (const Point<T>& point : points)
        m_points.emplace_back(point.x, point.y);
    computeCenter();
}

template <typename T>
void Convex<T>::setPoundedPoints(const std::vector<PoundedPoint<T>>& points)
{
    this->stampWrite();
    // The argument must not refer to this shape's own list, because clear empties it before the
    // assignment. Clearing also puts the center back at (0, 0).
    clear();
    m_points = points;
    computeCenter();
}

template <typename T>
void Convex<T>::clear()
{
    this->stampWrite();
    m_points.clear();
    this->m_center = PoundedPoint<T>(0, 0, 1);
}

template <typename T>
void Convex<T>::translatePoints(const Vector2<T>& offset)
{
    this->stampWrite();
    for (PoundedPoint<T>& point : m_points)
    {
        point.x += offset.x;
        point.y += offset.y;
    }
}

// Returns the weighted average of the points but stores only the total weight. Each point adds its
// distance from the first, times its share: (0, 0) with weight 1 and (4, 0) with weight 3 give x =
// 4 * 0.75 = 3. For int that share truncates to 0, leaving the first point.
template <typename T>
PoundedPoint<T> Convex<T>::computeCenter()
{
    // With no point or one, the result is the origin and m_center keeps its weight.
    if (m_points.size() <= 1)
        return PoundedPoint<T>(0, 0, 1);

    T total = 0;
    for (const PoundedPoint<T>& point : m_points)
        total += point.pound;
    this->m_center.pound = total;

    const PoundedPoint<T>& first = m_points.front();
    PoundedPoint<T> result(first.x, first.y, 1);
    for (std::size_t i = 1; i < m_points.size(); ++i)
    {
        const T ratio = weightRatio<T>(m_points[i].pound, total);
        result.x += (m_points[i].x - first.x) * ratio;
        result.y += (m_points[i].y - first.y) * ratio;
    }
    return result;
}

template <typename T>
void Convex<T>::copyPoints(const Convex& other)
{
    this->stampWrite();
    if (&other == this)
        return;
    clear();
    m_points = other.m_points;
    this->m_center = other.m_center;
}

template <typename T>
void printPointList(std::ostream& stream, const Convex<T>& convex)
{
    stream << "\t\t\t\t\t\t\t\t\tpointList\n";
    stream << "\t\t\t\t\t\t\t\t\t{\n";
    for (const PoundedPoint<T>& point : convex.getPoints())
    {
        stream << "\t\t\t\t\t\t\t\t\tpoundedPoint ";
        point.print(stream);
        stream << "\n";
    }
    stream << "\t\t\t\t\t\t\t\t}\n";
    // The center follows the list because readConvexWords stops looking for points once it meets
    // another key.
    stream << "\t\t\t\t\t\t\t\tcenter ";
    convex.getCenter().print(stream);
    stream << "\n";
}

// Reads words up to the closing brace or the end of the input. Points are added to those already
// held, and the center is taken from the text, not computed.
template <typename T>
void readConvexWords(std::istream& stream, Convex<T>& convex)
{
    std::string key;
    while (key != "}")
    {
        if (!(stream >> key))
            return;
        if (key == "{" && !(stream >> key))
            return;
        if (key != "pointList")
        {
            // This call reads on through the closing brace and leaves it in key, which ends the
            // loop. A pointList after the center is therefore not read.
            readCenterWords(stream, key, convex);
            continue;
        }

        std::string word;
        if (!(stream >> word))
            return;
        if (word != "{")
        {
            tools::Logger::print(stderr, "Error while loading Convex : invalid syntax near %s, '{' missing\n",
                                 key.c_str());
            continue;
        }
        // The list's own closing brace lands in word, not key, so the outer loop goes on to the
        // center. Unknown words are skipped.
        while (stream >> word && word != "}")
        {
            if (word == "poundedPoint")
            {
                PoundedPoint<T> point;
                stream >> point;
                detail::ShapeAccess::points(convex).push_back(point);
            }
            else if (word == "point")
            {
                Point<T> point;
                stream >> point;
                detail::ShapeAccess::points(convex).emplace_back(point.x, point.y);
            }
        }
    }
}

// The word is passed by reference: on entry it is the one the caller has already read, on return
// the last one read here.
template <typename T>
void readCenterWords(std::istream& stream, std::string& word, Convex<T>& convex)
{
    while (word != "}")
    {
        if (word == "{" && !(stream >> word))
            return;
        if (word == "center")
            detail::ShapeAccess::centre(convex).read(stream);
        if (!(stream >> word))
            return;
    }
}

template class Convex<float>;
template class Convex<int>;

// Instantiating the class does not cover these free functions, so each needs its own line per
// element type.
template void printPointList<float>(std::ostream&, const Convex<float>&);
template void printPointList<int>(std::ostream&, const Convex<int>&);
template void readConvexWords<float>(std::istream&, Convex<float>&);
template void readConvexWords<int>(std::istream&, Convex<int>&);
template void readCenterWords<float>(std::istream&, std::string&, Convex<float>&);
template void readCenterWords<int>(std::istream&, std::string&, Convex<int>&);

} // namespace kinra
