/*
 * Gives shapes their common base: a center, its text form, and default answers that concrete
 * shapes override. Reading passes the block's entries to setAttribute, which shares m_readDepth
 * with read so that nested point lists do not end the block early.
 */
#include "Physics/GeomShape.h"

#include "Physics/Rectangle.h"
#include "utils/TextBlock.h"

#include <memory>
#include <sstream>

namespace kinra
{

template <typename T>
GeomShape<T>::GeomShape(const GeomShape& other) : tools::Scriptable(other), m_center(other.m_center)
{
}

template <typename T>
GeomShape<T>& GeomShape<T>::operator=(const GeomShape& other)
{
    this->stampWrite();
    tools::Scriptable::operator=(other);
    m_center = other.m_center;
    m_readDepth = 0;
    return *this;
}

template <typename T>
void GeomShape<T>::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\t\t\tGeomShape float\n";
    stream << "{\n";
    stream << "\t\t\t\t\t\t\t\tcenter ";
    m_center.print(stream);
    stream << "\n";
    stream << "\t\t\t\t\t\t\t\t}\n";
}

template <typename T>
void GeomShape<T>::read(std::istream& stream)
{
    this->stampWrite();
    // A "pointList" line opens a list whose "}" is not this block's.
    tools::readBlockLines(stream, *this,
                          [this](const std::string& line, bool atEnd)
                          {
                              // With depth 0 a "}" ends the block. After a "pointList" entry the
                              // depth is 1, so the next "}" only lowers it to 0 and the one after
                              // that ends the reading.
                              if (tools::startsWith(line, "}"))
                              {
                                  if (m_readDepth < 1)
                                      return true;
                                  --m_readDepth;
                              }
                              if (atEnd)
                              {
                                  // Input that ends inside a list must not leave a depth behind
                                  // for the next read.
                                  m_readDepth = 0;
                                  return true;
                              }
                              return false;
                          });
}

template <typename T>
void GeomShape<T>::setAttribute(const std::string& key, const std::string& value)
{
    this->stampWrite();
    if (key == "pointList")
    {
        ++m_readDepth;
    }
    else if (key == "center")
    {
        std::istringstream text(value);
        text >> m_center;
    }
    else
    {
        tools::Scriptable::setAttribute(key, value);
    }
}

template <typename T>
PoundedPoint<T>& GeomShape<T>::getPoint(unsigned)
{
    markEscaped();
    return m_center;
}

template <typename T>
void GeomShape<T>::getSize(T& width, T& height) const
{
    // A bare center has no extent; -1 marks that.
    width = -1;
    height = -1;
}

template <typename T>
GeomShape<T>& GeomShape<T>::rotateAround(const T& angle, const Vector2<T>& pivot)
{
    this->stampWrite();
    m_center.rotateAround(angle, pivot);
    return *this;
}

template <typename T>
GeomShape<T>& GeomShape<T>::rotate(const T& angle)
{
    // The pivot is a default-constructed vector, not the shape's center, so the center itself can
    // move.
    return rotateAround(angle, Vector2<T>());
}

template <typename T>
GeomShape<T>& GeomShape<T>::movePoint(unsigned, const Vector2<T>&)
{
    return *this;
}

template <typename T>
GeomShape<T>& GeomShape<T>::copyFrom(const GeomShape& other)
{
    this->stampWrite();
    m_center = other.m_center;
    return *this;
}

// The template bodies are defined here, so other element types would need their own instantiation
// to link.
template class GeomShape<float>;
template class GeomShape<int>;

} // namespace kinra
