#ifndef KINRA_VECTOR2_H
#define KINRA_VECTOR2_H

#include "utils/StringFunctions.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

namespace kinra
{

/// 2-D vector with cached length and squared length (-1 while not computed).
/// Every in-place change resets both caches; normalize sets them to 1.
/// The copy constructor resets the caches, copy assignment copies them.
template <typename T>
class Vector2
{
public:
    T x;
    T y;
    float length;
    float squaredLength;

    Vector2() : x(0), y(0), length(-1), squaredLength(-1) {}
    Vector2(T x, T y) : x(x), y(y), length(-1), squaredLength(-1) {}
    Vector2(const Vector2& other) : x(other.x), y(other.y), length(-1), squaredLength(-1) {}
    /// The vector from `from` toward `to` of length speed: (to - from) x speed / L, L found by the inverse square
    /// root bit trick with one Newton step (about 0.2 % error). Coinciding points give (0, 0). Float vectors only.
    Vector2(const Vector2& from, const Vector2& to, float speed) : x(0), y(0), length(-1), squaredLength(-1)
    {
        static_assert(std::is_same_v<T, float>, "a speed toward a point is a float vector");
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float squared = dx * dx + dy * dy;
        if (!(squared > 0.f))
            return;
        const float distance = squared * fastInverseSqrt(squared);
        x = dx * speed / distance;
        y = dy * speed / distance;
    }
    virtual ~Vector2() = default;

    Vector2& operator=(const Vector2& other)
    {
        x = other.x;
        y = other.y;
        length = other.length;
        squaredLength = other.squaredLength;
        return *this;
    }

    /// x*x + y*y, computed once and cached (integers for int vectors, then converted).
    float getSquaredLength()
    {
        if (squaredLength < 0)
        {
            if constexpr (std::is_integral_v<T>)
            {
                const long long lx = x;
                const long long ly = y;
                squaredLength = static_cast<float>(lx * lx + ly * ly);
            }
            else
            {
                squaredLength = x * x + y * y;
            }
        }
        return squaredLength;
    }

    /// Square root of the squared length, computed once and cached.
    float getLength()
    {
        if (length < 0)
            length = std::sqrt(getSquaredLength());
        return length;
    }

    /// Scales the vector to unit length and returns the length it had; a zero vector is left unchanged
    /// and gives 0. Float components within (-0.0001, 0.0001) snap to 0; int components are divided by
    /// the truncated length. Both caches become 1.
    float normalize()
    {
        const float len = getLength();
        if (len == 0)
            return 0;
        if constexpr (std::is_integral_v<T>)
        {
            const T whole = static_cast<T>(len);
            x = x / whole;
            y = y / whole;
        }
        else
        {
            x = snapToZero(x / len);
            y = snapToZero(y / len);
        }
        length = 1;
        squaredLength = 1;
        return len;
    }

    /// The squared length is at most 0.0001.
    bool isNull() { return getSquaredLength() <= 0.0001f; }

    /// The length is at most 0.0001.
    bool isZero() { return getLength() <= 0.0001f; }

    /// Unsigned angle to other in degrees (0 to slightly above 180). Lengths are recomputed, the caches are
    /// left alone; a zero vector on either side gives 0.
    float getAngle(const Vector2& other) const
    {
        const float ownLength = std::sqrt(static_cast<float>(x * x + y * y));
        const float otherLength = std::sqrt(static_cast<float>(other.x * other.x + other.y * other.y));
        const float divisor = ownLength * otherLength;
        if (!(divisor != 0)) // zero, or not a number
            return 0;
        double cosine = static_cast<float>(x * other.x + y * other.y) / divisor;
        if (cosine > 1)
            cosine = 1;
        else if (cosine < -1)
            cosine = -1;
        return static_cast<float>(std::acos(cosine) * 180 / static_cast<double>(3.14159f));
    }

    /// (y, -x).
    Vector2 getNormal() const { return Vector2(y, -x); }

    Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
    Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
    Vector2 operator-() const { return Vector2(-x, -y); }

    /// Scaled copy; an int vector truncates the factor to an integer first.
    Vector2 operator*(float factor) const
    {
        if constexpr (std::is_integral_v<T>)
        {
            const T whole = static_cast<T>(factor);
            return Vector2(x * whole, y * whole);
        }
        else
        {
            return Vector2(x * factor, y * factor);
        }
    }

    /// Component-wise product.
    Vector2 operator*(const Vector2& other) const { return Vector2(x * other.x, y * other.y); }

    Vector2 operator/(float divisor) const { return Vector2(static_cast<T>(x / divisor), static_cast<T>(y / divisor)); }

    /// Adds the x and y of a point or vector in place.
    template <typename P>
    Vector2& operator+=(const P& other)
    {
        x = static_cast<T>(x + other.x);
        y = static_cast<T>(y + other.y);
        resetCaches();
        return *this;
    }

    /// Marks both caches as not computed; for code that changes x or y directly.
    void resetCaches()
    {
        length = -1;
        squaredLength = -1;
    }

    /// Exact comparison of x and y; the caches are ignored.
    bool operator==(const Vector2& other) const { return x == other.x && y == other.y; }

    /// 1 / sqrt(s) by the bit trick (0x5f3759df less half the bits) and one Newton step; s above 0.
    static float fastInverseSqrt(float s)
    {
        std::int32_t bits = 0;
        std::memcpy(&bits, &s, sizeof bits);
        bits = 0x5f3759df - (bits >> 1);
        float r = 0.f;
        std::memcpy(&r, &bits, sizeof r);
        return r * (1.5f - (0.5f * s) * r * r);
    }

private:
    static T snapToZero(T value) { return value > -0.0001f && value < 0.0001f ? T(0) : value; }
};

template <typename T>
Vector2<T> operator*(float factor, const Vector2<T>& vector)
{
    return vector * factor;
}

/// Writes "{ x <x> y <y> }".
template <typename T>
std::ostream& operator<<(std::ostream& stream, const Vector2<T>& vector)
{
    static_assert(!std::is_same_v<T, bool>, "flag vectors have no text form of their own");
    return stream << "{ x " << vector.x << " y " << vector.y << " }";
}

/// Reads words up to "}" or the end of the input: the word after "x" sets x, the word after "y" sets y,
/// anything else is skipped.
template <typename T>
std::istream& operator>>(std::istream& stream, Vector2<T>& vector)
{
    static_assert(!std::is_same_v<T, bool>, "flag vectors have no text form of their own");
    std::string word;
    while (stream >> word && word != "}")
    {
        T* target = word == "x" ? &vector.x : word == "y" ? &vector.y : nullptr;
        if (target == nullptr)
            continue;
        if (!(stream >> word))
            break;
        if (tools::fromString(*target, word, std::dec))
            vector.resetCaches();
    }
    return stream;
}

} // namespace kinra

#endif
