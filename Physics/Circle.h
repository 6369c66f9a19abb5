#ifndef KINRA_CIRCLE_H
#define KINRA_CIRCLE_H

#include "Physics/GeomShape.h"

#include <ostream>
#include <string>

namespace kinra
{

/// Circle of a radius around the shape's center.
template <typename T>
class Circle : public GeomShape<T>
{
public:
    /// Center (0, 0) with weight 1, radius 0.
    Circle() = default;
    /// Center c with weight 1, radius r.
    Circle(const Point<T>& center, T radius);
    Circle(const Circle& other) = default;
    Circle& operator=(const Circle& other) = default;
    ~Circle() override = default;

    Circle* clone() const override { return new Circle(*this); }

    /// Writes the "Circle" block.
    void print(std::ostream& stream) const override;
    /// "radius" sets the radius; other keys as for every shape.
    void setAttribute(const std::string& key, const std::string& value) override;

    using GeomShape<T>::contains;
    /// Strictly inside: the squared distance from the center is below the squared radius.
    bool contains(const Vector2<T>& point) const override;
    bool isCircle() const override { return true; }
    /// The square of side twice the radius around the center.
    Rectangle<T> getBoundingRectangle() const override;
    T getRadius() const override { return m_radius; }
    /// Gives the radius for both.
    void getSize(T& width, T& height) const override;
    T getWidth() const override { return m_radius; }
    T getHeight() const override { return m_radius; }
    /// The radius becomes the larger of the two.
    void setSize(const T& width, const T& height) override;
    void setWidth(const T& width) override
    {
        this->stampWrite();
        m_radius = width;
    }
    void setHeight(const T& height) override
    {
        this->stampWrite();
        m_radius = height;
    }
    using GeomShape<T>::translate;
    GeomShape<T>& translate(const Vector2<T>& offset) override;
    using GeomShape<T>::scale;
    /// The radius grows by the larger factor.
    GeomShape<T>& scale(const Vector2<T>& factors) override;

    void setRadius(T radius)
    {
        this->stampWrite();
        m_radius = radius;
    }

protected:
    T m_radius = 0;
};

extern template class Circle<float>;
extern template class Circle<int>;

} // namespace kinra

#endif
