#ifndef KINRA_SEGMENT_H
#define KINRA_SEGMENT_H

#include "Physics/Convex.h"

#include <istream>
#include <ostream>

namespace kinra
{

/// Two-point convex whose point test is closeness to the line through its end points.
template <typename T>
class Segment : public Convex<T>
{
public:
    /// No points; center (0, 0) with weight 1.
    Segment() = default;
    /// End points a and b, weight 1 each; the center stays (0, 0) with weight 1.
    Segment(const Point<T>& a, const Point<T>& b);
    Segment(const Segment& other) = default;
    Segment& operator=(const Segment& other) = default;
    ~Segment() override = default;

    Segment* clone() const override { return new Segment(*this); }

    /// Writes the "Segment" block.
    void print(std::ostream& stream) const override;
    /// Reads the block word by word.
    void read(std::istream& stream) override;

    using Convex<T>::contains;
    /// True within a band of squared half-width 10 around the whole line.
    bool contains(const Vector2<T>& point) const override;
    bool isSegment() const override { return true; }
    using Convex<T>::copyFrom;
    GeomShape<T>& copyFrom(const GeomShape<T>& other) override;

    /// Squared distance from point to the infinite line through both end points (to the point itself when they
    /// coincide); infinite while the segment has fewer than two points.
    float squaredDistanceToLine(const Vector2<T>& point) const;
    float squaredDistanceToLine(const Point<T>& point) const
    {
        return squaredDistanceToLine(Vector2<T>(point.x, point.y));
    }
    virtual float distanceToLine(const Vector2<T>& point) const;
};

extern template class Segment<float>;
extern template class Segment<int>;

} // namespace kinra

#endif
