#ifndef KINRA_RECTANGLE_H
#define KINRA_RECTANGLE_H

#include "Physics/Convex.h"

#include <ostream>

namespace kinra
{

/// Four-cornered convex: corners in order around the rectangle, the first and third diagonally opposite.
template <typename T>
class Rectangle : public Convex<T>
{
public:
    /// No points; center (0, 0) with weight 1.
    Rectangle() = default;
    /// Corners at (±w/2, ±h/2) around (0, 0); center weight 4.
    Rectangle(T width, T height);
    /// Corners (x, y), (x + w, y), (x + w, y + h), (x, y + h) kept absolute; the center stays at (0, 0).
    Rectangle(T x, T y, T width, T height);
    /// Corners at (±size/2) around center, which takes weight 4.
    Rectangle(const Vector2<T>& center, const Vector2<T>& size);
    Rectangle(const Rectangle& other) = default;
    Rectangle& operator=(const Rectangle& other) = default;
    ~Rectangle() override = default;

    Rectangle* clone() const override { return new Rectangle(*this); }

    /// Writes the "Rectangle" block.
    void print(std::ostream& stream) const override;

    bool isRectangle() const override { return true; }
    /// Extent of the diagonal from the first to the third corner.
    void getSize(T& width, T& height) const override;
};

extern template class Rectangle<float>;
extern template class Rectangle<int>;

} // namespace kinra

#endif
