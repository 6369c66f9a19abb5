#ifndef KINRA_VECTOR3_H
#define KINRA_VECTOR3_H

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>

namespace kinra
{

/// 3-D vector with cached length and squared length (-1 while not computed). Every in-place change of a
/// component through the operations below resets both caches; code writing x, y or z directly calls
/// resetCaches. Copies keep the caches of their source.
template <typename T>
class Vector3
{
public:
    T x;
    T y;
    T z;
    float length;
    float squaredLength;

    Vector3() : x(0), y(0), z(0), length(-1), squaredLength(-1) {}
    Vector3(T x, T y, T z) : x(x), y(y), z(z), length(-1), squaredLength(-1) {}

    /// x*x + y*y + z*z, computed once and cached.
    float getSquaredLength()
    {
        if (squaredLength < 0)
            squaredLength = static_cast<float>(x * x + y * y + z * z);
        return squaredLength;
    }

    /// Square root of the squared length, computed once and cached.
    float getLength()
    {
        if (length < 0)
            length = std::sqrt(getSquaredLength());
        return length;
    }

    /// Scales the vector to unit length and returns the length it had; a zero vector is left unchanged and
    /// gives 0. Both caches become 1 otherwise.
    float normalize()
    {
        const float len = getLength();
        if (len == 0)
            return 0;
        x = static_cast<T>(x / len);
        y = static_cast<T>(y / len);
        z = static_cast<T>(z / len);
        length = 1;
        squaredLength = 1;
        return len;
    }

    void set(T newX, T newY, T newZ)
    {
        x = newX;
        y = newY;
        z = newZ;
        resetCaches();
    }

    /// Marks both caches as not computed.
    void resetCaches()
    {
        length = -1;
        squaredLength = -1;
    }

    /// Cross product (this × other).
    Vector3 cross(const Vector3& other) const
    {
        return Vector3(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
    }

    Vector3 operator+(const Vector3& other) const { return Vector3(x + other.x, y + other.y, z + other.z); }
    Vector3 operator-(const Vector3& other) const { return Vector3(x - other.x, y - other.y, z - other.z); }
    Vector3 operator*(T factor) const { return Vector3(x * factor, y * factor, z * factor); }
    Vector3 operator/(T divisor) const { return Vector3(x / divisor, y / divisor, z / divisor); }

    Vector3& operator+=(const Vector3& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        resetCaches();
        return *this;
    }
    Vector3& operator-=(const Vector3& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        resetCaches();
        return *this;
    }
    Vector3& operator*=(T factor)
    {
        x *= factor;
        y *= factor;
        z *= factor;
        resetCaches();
        return *this;
    }

    /// Exact comparison of the components; the caches are ignored.
    bool operator==(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator!=(const Vector3& other) const { return !(*this == other); }
};

/// Writes "{ x <x> y <y> z <z> }" in the stream's current number format.
template <typename T>
std::ostream& operator<<(std::ostream& stream, const Vector3<T>& vector)
{
    return stream << "{ x " << vector.x << " y " << vector.y << " z " << vector.z << " }";
}

/// Reads words up to "}" or the end of the input: the word after "x", "y" or "z" sets that component (read as
/// with atof; a value that is not finite leaves the component as it was); other words are skipped.
template <typename T>
std::istream& operator>>(std::istream& stream, Vector3<T>& vector)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        T* target = word == "x" ? &vector.x : word == "y" ? &vector.y : word == "z" ? &vector.z : nullptr;
        if (target == nullptr)
            continue;
        if (!(stream >> word))
            break;
        const double value = std::atof(word.c_str());
        if (std::isfinite(value) && std::fabs(value) <= 3.4e38)
        {
            *target = static_cast<T>(value);
            vector.resetCaches();
        }
    }
    return stream;
}

} // namespace kinra

#endif
