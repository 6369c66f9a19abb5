#ifndef KINRA_BOUNDINGCIRCLE_H
#define KINRA_BOUNDINGCIRCLE_H

#include "Physics/BoundingShape.h"

#include <ostream>

namespace kinra
{

/// Bounding shape holding a circle.
class BoundingCircle : public BoundingShape
{
public:
    /// A circle of radius 0 at (0, 0).
    BoundingCircle();
    /// A circle of radius at (0, 0).
    explicit BoundingCircle(float radius);
    BoundingCircle(const BoundingCircle& other) = default;
    ~BoundingCircle() override = default;

    BoundingCircle* clone() const override { return new BoundingCircle(*this); }

    void print(std::ostream& stream) const override;

    /// Sets the circle's radius (when the shape is a circle).
    void setRadius(float radius) override;
    /// The shape's radius; 0 without shape.
    float getRadius() const override;
    /// mass · r² / 2.
    float getMomentOfInertia(float mass) const override;
};

} // namespace kinra

#endif
