#ifndef KINRA_SENSOR_H
#define KINRA_SENSOR_H

#include "Physics/PhysicObject.h"

namespace kinra
{

/// A trigger area: a static body whose touches are reported through the collision callbacks. It can follow a
/// parent body at an offset given in the parent's unrotated frame.
class Sensor : public PhysicObject
{
public:
    Sensor();
    explicit Sensor(BoundingShape* shape);
    /// Keeps the source's parent, offset and angle offset.
    Sensor(const Sensor& other);
    ~Sensor() override;

    Sensor* clone() const override;
    void print(std::ostream& stream) const override;
    void setAttribute(const std::string& key, const std::string& value) override;

    int getType() const override;
    float getRadius() const override;
    /// The centre of the sensor's shape plus the rotated offset.
    Vector2<float> getPosition() const override;
    void getPositionTo(Vector2<float>& out) const override;
    std::string getTypeName() const override;
    /// Also takes the new shape's angle as the angle offset.
    void setBoundingShape(BoundingShape* shape) override;
    /// Follows the parent; dt is not used.
    void move(float dt) override;
    /// Places the shape on the parent and turns it by the parent's angle plus the angle offset.
    void followParent() override;
    bool isStatic() const override;
    Vector2<float> getOffset() const override;
    /// The offset turned by the parent's angle.
    Vector2<float> getRotatedOffset() const override;
    bool isSensor() const override;
    /// Also the parent's, whose angle turns the offset.
    std::uint64_t getWriteStamp() const override;

    PhysicObject* getParent() const { return m_parent; }

    /// Angle in degrees added to the parent's angle; owners may write it directly.
    float angleOffset;

protected:
    PhysicObject* m_parent;
    Vector2<float> m_offset;
};

} // namespace kinra

#endif
