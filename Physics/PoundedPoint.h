#ifndef KINRA_POUNDEDPOINT_H
#define KINRA_POUNDEDPOINT_H

#include "Physics/Point.h"
#include "Physics/RotationMatrix.h"
#include "Physics/Vector2.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>

namespace kinra
{

/// Point with a weight (pound), 1 unless set. Shapes keep their corners and center as pounded points.
template <typename T>
class PoundedPoint : public Point<T>
{
public:
    T pound;

    PoundedPoint() : Point<T>(), pound(1) {}
    PoundedPoint(T x, T y, T pound = 1) : Point<T>(x, y), pound(pound) {}
    explicit PoundedPoint(const Point<T>& point, T pound = 1) : Point<T>(point.x, point.y), pound(pound) {}

    /// Writes " {  pound <pound> x <x> y <y> } "; int coordinates are written as floats, an int weight as an
    /// integer.
    std::ostream& print(std::ostream& stream) const override
    {
        return stream << " { "
                      << " pound " << pound << " "
                      << "x " << static_cast<float>(this->x) << " y " << static_cast<float>(this->y) << " } ";
    }

    /// Reads the text form written by print (see the stream reader).
    std::istream& read(std::istream& stream) override;

    virtual ~PoundedPoint() = default;

    /// Rotates the point by angle degrees about pivot; the weight is kept.
    void rotateAround(const T& angle, const Vector2<T>& pivot)
    {
        const RotationMatrix<T> rotation(angle);
        const Vector2<T> turned = rotation * Vector2<T>(this->x - pivot.x, this->y - pivot.y);
        this->x = turned.x + pivot.x;
        this->y = turned.y + pivot.y;
    }
};

namespace detail
{

/// The decimal value of a word as atof gives it; int targets take it truncated toward zero, saturated to the
/// int range (0 for a word that is not a number).
template <typename T>
T wordValue(const std::string& word)
{
    const double value = std::atof(word.c_str());
    if constexpr (std::is_integral_v<T>)
    {
        if (std::isnan(value))
            return 0;
        if (value >= static_cast<double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        if (value <= static_cast<double>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        return static_cast<T>(value);
    }
    else
    {
        return static_cast<T>(value);
    }
}

} // namespace detail

/// Coordinate loop of the pounded-point reader: until the current word is "}" (or the input ends), skips a
/// "{", sets x or y from the word after "x" or "y", then reads the next word into word.
template <typename T>
std::istream& readCoordinates(std::istream& stream, std::string& word, PoundedPoint<T>& point)
{
    while (word != "}")
    {
        if (word == "{" && !(stream >> word))
            return stream;
        if (word == "x" || word == "y")
        {
            T& target = word == "x" ? point.x : point.y;
            if (!(stream >> word))
                return stream;
            target = detail::wordValue<T>(word);
        }
        if (!(stream >> word))
            return stream;
    }
    return stream;
}

/// Reads " { pound <w> x <x> y <y> } ". The weight is read only when "pound" comes first after the opening
/// brace; a later "pound" is skipped together with its value. Stops at "}" or at the end of the input.
template <typename T>
std::istream& operator>>(std::istream& stream, PoundedPoint<T>& point)
{
    std::string word;
    while (word != "}")
    {
        if (!(stream >> word))
            return stream;
        if (word == "{" && !(stream >> word))
            return stream;
        if (word == "pound")
        {
            stream >> point.pound;
            continue;
        }
        readCoordinates(stream, word, point);
        if (!stream)
            return stream;
    }
    return stream;
}

template <typename T>
std::istream& PoundedPoint<T>::read(std::istream& stream)
{
    return stream >> *this;
}

} // namespace kinra

#endif
