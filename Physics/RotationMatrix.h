#ifndef KINRA_ROTATIONMATRIX_H
#define KINRA_ROTATIONMATRIX_H

#include "Physics/TrigTable.h"
#include "Physics/Vector2.h"

#include <type_traits>

namespace kinra
{

/// 2 x 2 rotation by whole degrees, sine and cosine taken from the cosine table. With y pointing down a positive
/// angle turns clockwise. The int matrix keeps each entry truncated toward zero (-1, 0 or 1).
template <typename T>
class RotationMatrix
{
public:
    T m00;
    T m01;
    T m10;
    T m11;

    explicit RotationMatrix(T angle) { setAngle(angle); }

    void setAngle(T angle)
    {
        TrigTable::getInstance();
        const float cosine = TrigTable::cos(static_cast<float>(angle));
        const float sine = TrigTable::sin(static_cast<float>(angle));
        if constexpr (std::is_integral_v<T>)
        {
            m00 = static_cast<T>(cosine);
            m10 = static_cast<T>(sine);
            m01 = -m10;
            m11 = m00;
        }
        else
        {
            m00 = cosine;
            m01 = -sine;
            m10 = sine;
            m11 = cosine;
        }
    }

    /// The rotated x and y of a point or vector.
    template <typename P>
    Vector2<T> operator*(const P& point) const
    {
        const T px = static_cast<T>(point.x);
        const T py = static_cast<T>(point.y);
        return Vector2<T>(m00 * px + m01 * py, m10 * px + m11 * py);
    }
};

} // namespace kinra

#endif
