/*
 * Writes and reads the triangle's own text block through the point list helpers that other convex
 * shapes use.
 */
#include "Physics/Triangle.h"

namespace kinra
{

template <typename T>
std::ostream& Triangle<T>::printTriangle(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\t\t\tTriangle" << getTypeName<T>() << "\n";
    stream << "\t\t\t\t\t\t\t\t{\n";
    printPointList(stream, *this);
    stream << "\t\t\t\t\t\t\t\t}\n";
    return stream;
}

template <typename T>
void Triangle<T>::readTriangle(std::istream& stream)
{
    // Stamped because reading changes the shape.
    this->stampWrite();
    readConvexWords(stream, *this);
}

template class Triangle<float>;

} // namespace kinra
