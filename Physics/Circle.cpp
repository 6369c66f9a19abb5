/*
 * Implements a circle as a center and a radius, where size queries and size changes work on the
 * radius and not the diameter. Moving it touches only the center, scaling only the radius. Changes
 * take a write stamp first.
 */
#include "Physics/Circle.h"

#include "Physics/Rectangle.h"
#include "Physics/detail/ShapeAccess.h"
#include "utils/StringFunctions.h"

#include <algorithm>

namespace kinra
{

template <typename T>
Circle<T>::Circle(const Point<T>& center, T radius) : m_radius(radius)
{
    this->m_center = PoundedPoint<T>(center.x, center.y, 1);
}

template <typename T>
void Circle<T>::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\t\tCircle" << getTypeName<T>() << "\n";
    stream << "\t\t\t\t\t\t\t{\n";
    stream << "\t\t\t\t\t\t\t\tradius " << m_radius << "\n";
    stream << "\t\t\t\t\t\t\t\tcenter ";
    this->m_center.print(stream);
    stream << "\n";
    stream << "\t\t\t\t\t\t\t}\n";
}

template <typename T>
void Circle<T>::setAttribute(const std::string& key, const std::string& value)
{
    this->stampWrite();
    if (key == "radius")
        tools::fromString(m_radius, value, std::dec);
    else
        GeomShape<T>::setAttribute(key, value);
}

template <typename T>
bool Circle<T>::contains(const Vector2<T>& point) const
{
    const T dx = point.x - this->m_center.x;
    const T dy = point.y - this->m_center.y;
    // Comparing squares avoids a square root. With radius 5, an offset of (3, 4) gives 25 > 25, so
    // a point on the rim is outside.
    return m_radius * m_radius > dx * dx + dy * dy;
}

template <typename T>
Rectangle<T> Circle<T>::getBoundingRectangle() const
{
    Rectangle<T> box;
    box.setPoundedPoints({PoundedPoint<T>(-m_radius, -m_radius), PoundedPoint<T>(m_radius, -m_radius),
                          PoundedPoint<T>(m_radius, m_radius), PoundedPoint<T>(-m_radius, m_radius)});
    // The corners are offsets from the center, so the box is placed by copying the center after
    // them, weight included.
    detail::ShapeAccess::centre(box) = this->m_center;
    return box;
}

template <typename T>
void Circle<T>::getSize(T& width, T& height) const
{
    width = m_radius;
    height = m_radius;
}

template <typename T>
void Circle<T>::setSize(const T& width, const T& height)
{
    this->stampWrite();
    // Same convention as getSize, so feeding its results back keeps the radius.
    m_radius = std::max(width, height);
}

template <typename T>
GeomShape<T>& Circle<T>::translate(const Vector2<T>& offset)
{
    this->stampWrite();
    this->m_center.x += offset.x;
    this->m_center.y += offset.y;
    return *this;
}

template <typename T>
GeomShape<T>& Circle<T>::scale(const Vector2<T>& factors)
{
    this->stampWrite();
    // Radius 4 scaled by (2, 3) becomes 12, as a circle cannot stretch along one axis.
    m_radius *= std::max(factors.x, factors.y);
    return *this;
}

// The template bodies exist only in this source file, so another element type needs its own
// instantiation here.
template class Circle<float>;
template class Circle<int>;

} // namespace kinra
