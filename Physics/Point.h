#ifndef KINRA_POINT_H
#define KINRA_POINT_H

#include "utils/StringFunctions.h"

#include <istream>
#include <ostream>
#include <string>

namespace kinra
{

/// Plain 2-D point with a text form of its own.
template <typename T>
class Point
{
public:
    T x;
    T y;

    Point() : x(0), y(0) {}
    Point(T x, T y) : x(x), y(y) {}

    /// Writes " { x <x> y <y> }"; int coordinates are written as floats.
    virtual std::ostream& print(std::ostream& stream) const
    {
        return stream << " { "
                      << "x " << static_cast<float>(x) << " y " << static_cast<float>(y) << " }";
    }

    /// Reads the text form written by print (see the stream reader).
    virtual std::istream& read(std::istream& stream);
};

/// Reads one word, one more when it was "{"; when that word is "x" the next word sets x. Then reads one more
/// word; when it is "y" the next word sets y. The closing "}" is left in the stream.
template <typename T>
std::istream& operator>>(std::istream& stream, Point<T>& point)
{
    std::string word;
    if (!(stream >> word))
        return stream;
    if (word == "{" && !(stream >> word))
        return stream;
    if (word == "x")
    {
        if (!(stream >> word))
            return stream;
        tools::fromString(point.x, word, std::dec);
    }
    if (!(stream >> word))
        return stream;
    if (word == "y")
    {
        if (!(stream >> word))
            return stream;
        tools::fromString(point.y, word, std::dec);
    }
    return stream;
}

template <typename T>
std::istream& Point<T>::read(std::istream& stream)
{
    return stream >> *this;
}

} // namespace kinra

#endif
