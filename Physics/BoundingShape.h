#ifndef KINRA_BOUNDINGSHAPE_H
#define KINRA_BOUNDINGSHAPE_H

#include "Physics/GeomShape.h"
#include "Physics/Point.h"
#include "utils/Scriptable.h"
#include "utils/SharedCounted.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace kinra
{

/// The collision shape a physics body owns: one float geometric shape, its family (kind), the body's angle in
/// degrees, and the physical quantities the world step asks of it.
class BoundingShape : public tools::Scriptable
{
public:
    /// Shape families as the collision code tells them apart.
    enum Kind : std::uint8_t
    {
        OTHER = 0,
        CONVEX = 1,
        CIRCLE = 2
    };

    /// Takes ownership of shape (may be null); the kind follows the shape.
    explicit BoundingShape(GeomShape<float>* shape);
    /// Clones the shape and copies kind and angle; names and kept attributes are not copied.
    BoundingShape(const BoundingShape& other);
    BoundingShape& operator=(const BoundingShape&) = delete;
    /// Deletes the shape.
    ~BoundingShape() override;

    BoundingShape* clone() const override = 0;

    void onReadBegin() override {}
    void onReadEnd() override {}

    /// Writes the angle line and the shape's block.
    void print(std::ostream& stream) const override;
    /// Reads the block line by line up to its first "}" line or the end of the input; a nested shape block
    /// becomes the shape.
    void read(std::istream& stream) override;
    /// A shape block under one of the shape class keys replaces the shape; an int shape leaves none.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// "angle", the inline shape declarations ("Rectangle float" and the like), "point", "poundedPoint",
    /// "center" and "radius"; anything else goes to Scriptable.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Replaces (and deletes) the shape; the kind follows the new one.
    virtual void setShape(GeomShape<float>* shape);
    virtual void setRadius(float radius) = 0;
    /// Radius of the circle around the center that holds the shape.
    virtual float getRadius() const = 0;
    /// Moment of inertia about the shape's center for mass; 0 for a shape without area to turn.
    virtual float getMomentOfInertia(float mass) const = 0;
    /// Scales the shape, when there is one.
    virtual void scale(float sx, float sy);
    virtual void scale(const Point<float>& factors);

    /// 1 / the moment of inertia for mass; 0 when the moment is not a finite number above 0 (a shape that
    /// cannot turn).
    float getInverseInertia(float mass) const;

    /// The owned shape (not a copy); may be null.
    GeomShape<float>* getShape() const { return m_shape; }
    /// A new clone of the shape; empty without shape.
    tools::SharedCounted<GeomShape<float>> getShapeCopy() const;
    /// A new clone of the shape turned by the angle; empty without shape.
    tools::SharedCounted<GeomShape<float>> getRotatedShape() const;
    /// The shape's center; (0, 0) without shape.
    Point<float> getCenterPoint() const;

    std::uint8_t getKind() const { return m_kind; }
    /// The larger write stamp (WriteBarrier) of this shape and its geometric shape.
    std::uint64_t getWriteStamp() const
    {
        const std::uint64_t own = m_writeStamp;
        const std::uint64_t inner = m_shape != nullptr ? m_shape->getWriteStamp() : 0;
        return own > inner ? own : inner;
    }
    float getAngle() const { return m_angle; }
    void setAngle(float angle)
    {
        stampWrite();
        m_angle = angle;
    }

    /// The family of a shape: 1 for a polygon, 2 for a circle, 0 for anything else or no shape.
    static std::uint8_t kindOf(const GeomShape<float>* shape);

protected:
    /// Deletes the current shape, stores the new one and sets the kind from it.
    void replaceShape(GeomShape<float>* shape);
    void stampWrite() { m_writeStamp = detail::WriteBarrier::next(); }

    GeomShape<float>* m_shape;
    std::uint8_t m_kind;
    float m_angle = 0;

private:
    std::uint64_t m_writeStamp = detail::WriteBarrier::next();
};

} // namespace kinra

#endif
