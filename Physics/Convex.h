#ifndef KINRA_CONVEX_H
#define KINRA_CONVEX_H

#include "Physics/GeomShape.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kinra
{

/// Convex polygon: corners in order, stored relative to the center. Shapes built from absolute coordinates keep
/// the center at (0, 0).
template <typename T>
class Convex : public GeomShape<T>
{
public:
    /// No points; center (0, 0) with weight 1.
    Convex() = default;
    /// Corners (-w/2, -h/2), (w/2, -h/2), (w/2, h/2), (-w/2, h/2) around (0, 0); center weight 4.
    Convex(T width, T height);
    /// The x and y of count vectors, weight 1 each; the center stays at (0, 0).
    Convex(const Vector2<T>* points, unsigned count);
    explicit Convex(const std::vector<Point<T>>& points);
    Convex(const Convex& other);
    Convex& operator=(const Convex& other);
    ~Convex() override = default;

    Convex* clone() const override { return new Convex(*this); }

    /// Writes the "Convex" block.
    void print(std::ostream& stream) const override;
    /// "point" and "poundedPoint" append a point; other keys as for every shape.
    void setAttribute(const std::string& key, const std::string& value) override;

    using GeomShape<T>::contains;
    /// True when the point lies on the same side of every edge; a point on an edge line counts with the
    /// positive side. Edges of zero length are left out.
    bool contains(const Vector2<T>& point) const override;
    bool isConvex() const override { return true; }
    /// Four points and a right angle at the second.
    bool isRectangle() const override;
    bool isTriangle() const override { return m_points.size() == 3; }
    bool isSegment() const override { return m_points.size() == 2; }
    Rectangle<T> getBoundingRectangle() const override;
    unsigned getPointCount() const override { return static_cast<unsigned>(m_points.size()); }
    /// Marks the shape escaped.
    PoundedPoint<T>& getPoint(unsigned index) override
    {
        this->markEscaped();
        return m_points[index];
    }
    T getRadius() const override { return 0; }
    /// A rectangle gives the extent of its diagonal from the first to the third point; other polygons the
    /// largest positive offsets of their points from the center, or the passed values when larger.
    void getSize(T& width, T& height) const override;
    T getWidth() const override;
    T getHeight() const override;
    /// Moves each point to -w/2 when it lies right of the center, else to +w/2 (y likewise).
    void setSize(const T& width, const T& height) override;
    void setWidth(const T& width) override;
    void setHeight(const T& height) override;
    /// Rotates every point about pivot; the center stays.
    GeomShape<T>& rotateAround(const T& angle, const Vector2<T>& pivot) override;
    using GeomShape<T>::translate;
    GeomShape<T>& translate(const Vector2<T>& offset) override;
    using GeomShape<T>::movePoint;
    GeomShape<T>& movePoint(unsigned index, const Vector2<T>& offset) override;
    using GeomShape<T>::scale;
    GeomShape<T>& scale(const Vector2<T>& factors) override;
    /// Takes the other shape's points (when it is a polygon) and its center.
    GeomShape<T>& copyFrom(const GeomShape<T>& other) override;

    /// Replaces the points (weight 1 each) and recomputes the center's weight.
    virtual void setPoints(const std::vector<Point<T>>& points);
    /// Replaces the points and recomputes the center's weight.
    virtual void setPoundedPoints(const std::vector<PoundedPoint<T>>& points);
    /// Removes every point; the center becomes (0, 0) with weight 1.
    virtual void clear();
    /// The point list itself; marks the shape escaped.
    virtual std::vector<PoundedPoint<T>>& getPoints()
    {
        this->markEscaped();
        return m_points;
    }
    const std::vector<PoundedPoint<T>>& getPoints() const { return m_points; }
    /// Adds offset to every point.
    virtual void translatePoints(const Vector2<T>& offset);

    /// Stores the total weight of the points in the center's weight and returns their weighted centroid
    /// (weight 1); the center's position is not changed. Fewer than two points give (0, 0).
    PoundedPoint<T> computeCenter();
    /// Takes copies of the other's points and its center.
    void copyPoints(const Convex& other);

protected:
    friend class detail::ShapeAccess;
    std::vector<PoundedPoint<T>> m_points;
};

/// Writes the "pointList" block of the convex's points and its "center" line.
template <typename T>
void printPointList(std::ostream& stream, const Convex<T>& convex);

/// Word-based block reader, from just after the block's "{" to its "}" or the end of the input: a
/// "pointList" block of "poundedPoint" and "point" entries, then the "center".
template <typename T>
void readConvexWords(std::istream& stream, Convex<T>& convex);

/// Tail of the word-based reader: from the current word up to "}", reads a "center".
template <typename T>
void readCenterWords(std::istream& stream, std::string& word, Convex<T>& convex);

extern template class Convex<float>;
extern template class Convex<int>;

} // namespace kinra

#endif
