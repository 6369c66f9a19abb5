#ifndef KINRA_GEOMSHAPE_H
#define KINRA_GEOMSHAPE_H

#include "Physics/Point.h"
#include "Physics/PoundedPoint.h"
#include "Physics/Vector2.h"
#include "Physics/detail/WriteBarrier.h"
#include "utils/Scriptable.h"

#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

namespace kinra
{

template <typename T>
class Rectangle;
namespace detail
{
class ShapeAccess;
}

/// The type word used in shape class keys: "Float", "Int", "Bool", "Long", "Double", else "void".
template <typename T>
std::string getTypeName()
{
    if constexpr (std::is_same_v<T, float>)
        return "Float";
    else if constexpr (std::is_same_v<T, int>)
        return "Int";
    else if constexpr (std::is_same_v<T, bool>)
        return "Bool";
    else if constexpr (std::is_same_v<T, long>)
        return "Long";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else
        return "void";
}

/// Abstract 2-D shape: a weighted center (the shape's position) and the operations every shape answers.
/// Polygon points are stored relative to the center. Angles are degrees, truncated to whole degrees.
///
/// The mutable getters (getCenter, getPoint and a polygon's getPoints) hand out the shape's own storage: the
/// shape is then "escaped" for good, and the world reads it afresh wherever it would otherwise rely on the
/// mutators having reported every change.
template <typename T>
class GeomShape : public tools::Scriptable
{
public:
    GeomShape() = default;
    /// Copies the center and the Scriptable part; the copy is not reading.
    GeomShape(const GeomShape& other);
    GeomShape& operator=(const GeomShape& other);
    ~GeomShape() override = default;

    GeomShape* clone() const override = 0;

    /// Writes a "GeomShape float" block with the center line.
    void print(std::ostream& stream) const override;
    /// Reads the block line by line up to its closing "}" (point lists nest) or the end of the input.
    void read(std::istream& stream) override;
    /// "pointList" opens a nested point list, "center" reads the center; other keys go to Scriptable.
    void setAttribute(const std::string& key, const std::string& value) override;

    virtual bool contains(const Vector2<T>& point) const = 0;
    bool contains(const Point<T>& point) const { return contains(Vector2<T>(point.x, point.y)); }

    virtual bool isConvex() const { return false; }
    virtual bool isCircle() const { return false; }
    virtual bool isRectangle() const { return false; }
    virtual bool isTriangle() const { return false; }
    virtual bool isSegment() const { return false; }

    /// Axis-aligned rectangle holding the shape, its center set to this shape's center.
    virtual Rectangle<T> getBoundingRectangle() const = 0;

    virtual unsigned getPointCount() const { return 0; }
    /// The point at index; the base gives the center. Marks the shape escaped.
    virtual PoundedPoint<T>& getPoint(unsigned index);
    virtual T getRadius() const { return 0; }
    virtual void getSize(T& width, T& height) const;
    virtual T getWidth() const { return 0; }
    virtual T getHeight() const { return 0; }
    virtual void setSize(const T& width, const T& height) = 0;
    virtual void setWidth(const T& width) = 0;
    virtual void setHeight(const T& height) = 0;

    /// Rotates the center about pivot.
    virtual GeomShape& rotateAround(const T& angle, const Vector2<T>& pivot);
    /// Rotates the center about (0, 0).
    virtual GeomShape& rotate(const T& angle);
    virtual GeomShape& translate(const Vector2<T>& offset) = 0;
    GeomShape& translate(const Point<T>& offset) { return translate(Vector2<T>(offset.x, offset.y)); }
    virtual GeomShape& movePoint(unsigned index, const Vector2<T>& offset);
    GeomShape& movePoint(unsigned index, const Point<T>& offset)
    {
        return movePoint(index, Vector2<T>(offset.x, offset.y));
    }
    /// Multiplies by the factors (x, y).
    virtual GeomShape& scale(const Vector2<T>& factors) = 0;
    GeomShape& scale(const Point<T>& factors) { return scale(Vector2<T>(factors.x, factors.y)); }
    /// Takes the other shape's center (x, y and weight).
    virtual GeomShape& copyFrom(const GeomShape& other);

    /// The centre itself; marks the shape escaped.
    PoundedPoint<T>& getCenter()
    {
        markEscaped();
        return m_center;
    }
    const PoundedPoint<T>& getCenter() const { return m_center; }
    /// Whether a mutable getter has handed out the shape's storage.
    bool isEscaped() const { return m_escaped; }
    /// The write count of the last change made through a mutator (WriteBarrier).
    std::uint64_t getWriteStamp() const { return m_writeStamp; }

protected:
    friend class detail::ShapeAccess;
    void markEscaped()
    {
        m_escaped = true;
        stampWrite();
    }
    void stampWrite() { m_writeStamp = detail::WriteBarrier::next(); }

    PoundedPoint<T> m_center;
    /// Point lists opened and not yet closed while reading.
    int m_readDepth = 0;

private:
    /// Not copied: a copy's storage has not been handed out.
    bool m_escaped = false;
    /// A new shape counts as written.
    std::uint64_t m_writeStamp = detail::WriteBarrier::next();
};

extern template class GeomShape<float>;
extern template class GeomShape<int>;

} // namespace kinra

#endif
