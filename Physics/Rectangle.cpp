/*
 * Builds four-cornered shapes and measures them by their diagonal. The constructors either let
 * Convex place the corners around the center or list them in ring order. getSize relies on that
 * order: points 0 and 2 must be opposite corners.
 */
#include "Physics/Rectangle.h"

namespace kinra
{

template <typename T>
Rectangle<T>::Rectangle(T width, T height) : Convex<T>(width, height)
{
}

template <typename T>
Rectangle<T>::Rectangle(T x, T y, T width, T height)
{
    this->m_points.emplace_back(x, y);
    this->m_points.emplace_back(x + width, y);
    this->m_points.emplace_back(x + width, y + height);
    this->m_points.emplace_back(x, y + height);
    this->computeCenter();
}

template <typename T>
Rectangle<T>::Rectangle(const Vector2<T>& center, const Vector2<T>& size) : Convex<T>(size.x, size.y)
{
    // The base constructor laid the corners around (0, 0), and corners are relative to the center,
    // so setting it moves the whole rectangle.
    this->m_center = PoundedPoint<T>(center.x, center.y, 4);
}

template <typename T>
void Rectangle<T>::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\t\t\tRectangle" << getTypeName<T>() << "\n";
    stream << "\t\t\t\t\t\t\t\t{\n";
    printPointList(stream, *this);
    stream << "\t\t\t\t\t\t\t\t}\n";
}

template <typename T>
void Rectangle<T>::getSize(T& width, T& height) const
{
    // The diagonal needs a third corner; a rectangle still being filled is measured as any polygon.
    if (this->m_points.size() < 3)
    {
        Convex<T>::getSize(width, height);
        return;
    }
    const T dx = this->m_points[2].x - this->m_points[0].x;
    const T dy = this->m_points[2].y - this->m_points[0].y;
    // The sign is dropped because the corners may run either way: (4, 3) to (0, 0) still measures
    // 4 by 3.
    width = dx < 0 ? -dx : dx;
    height = dy < 0 ? -dy : dy;
}

template class Rectangle<float>;
template class Rectangle<int>;

} // namespace kinra
