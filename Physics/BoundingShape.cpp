/*
 * Holds one owned float shape together with an angle, built from script text or direct calls.
 * During reading, nested shape blocks arrive through addChild and single lines through
 * setAttribute; both swap shapes through replaceShape, which deletes the old one and derives the
 * kind again, so kind and shape stay in step. The angle is not applied to the owned shape:
 * getRotatedShape turns a clone instead.
 */
#include "Physics/BoundingShape.h"

#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/PoundedPoint.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "Physics/Triangle.h"
#include "Physics/detail/ShapeAccess.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <cmath>
#include <ios>
#include <sstream>

namespace kinra
{

namespace
{

/// Class keys of the shape blocks a bounding shape takes as its shape.
bool isShapeKey(const std::string& name)
{
    static const char* const keys[] = {"RectangleFloat", "RectangleInt",  "CircleFloat", "CircleInt",   "SegmentFloat",
                                       "SegmentInt",     "TriangleFloat", "TriangleInt", "ConvexFloat", "ConvexInt"};
    for (const char* key : keys)
    {
        if (name == key)
            return true;
    }
    return false;
}

/// A new default shape of an inline declaration's class word; null for any other word.
GeomShape<float>* makeInlineShape(const std::string& word)
{
    // The words here must cover those setAttribute accepts as declarations: one missing here would
    // yield null, and replaceShape would then delete the current shape and leave none.
    if (word == "Rectangle")
        return new Rectangle<float>();
    if (word == "Circle")
        return new Circle<float>();
    if (word == "Segment")
        return new Segment<float>();
    if (word == "Triangle")
        return new Triangle<float>();
    if (word == "Convex")
        return new Convex<float>();
    return nullptr;
}

PoundedPoint<float> readPoundedPoint(const std::string& value)
{
    PoundedPoint<float> point;
    std::istringstream text(value);
    text >> point;
    return point;
}

} // namespace

BoundingShape::BoundingShape(GeomShape<float>* shape) : m_shape(shape), m_kind(kindOf(shape)) {}

// Cloning gives each object its own shape to delete. The write stamp is not in the list, so its
// member initializer gives the copy a new one.
BoundingShape::BoundingShape(const BoundingShape& other)
    : tools::Scriptable(), m_shape(other.m_shape ? other.m_shape->clone() : nullptr), m_kind(other.m_kind),
      m_angle(other.m_angle)
{
}

BoundingShape::~BoundingShape()
{
    delete m_shape;
}

// A shape that reports itself as both convex and circle, or as neither, belongs to no family and
// gets OTHER.
std::uint8_t BoundingShape::kindOf(const GeomShape<float>* shape)
{
    if (!shape)
        return OTHER;
    if (shape->isConvex())
        return shape->isCircle() ? OTHER : CONVEX;
    return shape->isCircle() ? CIRCLE : OTHER;
}

void BoundingShape::replaceShape(GeomShape<float>* shape)
{
    stampWrite();
    // Passing in the shape already held must not delete it, or m_shape would dangle.
    if (shape != m_shape)
        delete m_shape;
    m_shape = shape;
    m_kind = kindOf(shape);
}

void BoundingShape::print(std::ostream& stream) const
{
    stream << "angle " << m_angle << "\n";
    if (m_shape)
        m_shape->print(stream);
}

void BoundingShape::read(std::istream& stream)
{
    stampWrite();
    // Nested shape blocks are consumed by the loader, so the first "}" line closes this block.
    tools::readBlockLines(stream, *this,
                          [](const std::string& line, bool atEnd) { return atEnd || tools::startsWith(line, "}"); });
}

void BoundingShape::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    stampWrite();
    if (!isShapeKey(childName))
        return;
    // An int shape is not a float shape: the bounding shape is left without one.
    auto* shape = dynamic_cast<GeomShape<float>*>(child.get());
    // Ownership leaves the unique_ptr only after a successful cast. Otherwise child destroys the
    // object, and the null passed on deletes the previous shape.
    if (shape)
        child.release();
    replaceShape(shape);
}

void BoundingShape::setAttribute(const std::string& key, const std::string& value)
{
    stampWrite();
    if (key == "angle")
    {
        tools::fromString(m_angle, value, std::dec);
    }
    else if (key == "Rectangle" || key == "Circle" || key == "Segment" || key == "Triangle" || key == "Convex")
    {
        // Other values keep the current shape. The declaration has to come before its point,
        // center or radius lines, because those change the shape held at that moment.
        if (value == "float" || value == "Float")
            replaceShape(makeInlineShape(key));
    }
    else if (key == "pointList")
    {
    }
    else if (key == "poundedPoint" || key == "point")
    {
        if (auto* convex = dynamic_cast<Convex<float>*>(m_shape))
            detail::ShapeAccess::points(*convex).push_back(readPoundedPoint(value));
    }
    else if (key == "center")
    {
        if (m_shape)
            detail::ShapeAccess::centre(*m_shape) = readPoundedPoint(value);
    }
    else if (key == "radius")
    {
        // Parsed into a local first, so a value that fails to parse leaves the radius as it was.
        float radius = 0;
        if (!tools::fromString(radius, value, std::dec))
            return;
        if (auto* circle = dynamic_cast<Circle<float>*>(m_shape))
            circle->setRadius(radius);
    }
    else
    {
        tools::Scriptable::setAttribute(key, value);
    }
}

void BoundingShape::setShape(GeomShape<float>* shape)
{
    replaceShape(shape);
}

void BoundingShape::scale(float sx, float sy)
{
    stampWrite();
    if (m_shape)
        m_shape->scale(Vector2<float>(sx, sy));
}

void BoundingShape::scale(const Point<float>& factors)
{
    stampWrite();
    if (m_shape)
        m_shape->scale(factors);
}

float BoundingShape::getInverseInertia(float mass) const
{
    const float moment = getMomentOfInertia(mass);
    // Zero, negative, infinite and NaN moments all give 0. The check after the division covers
    // moments so small that the reciprocal overflows: 1e-39 would give about 1e39, beyond the
    // float range.
    if (!std::isfinite(moment) || !(moment > 0))
        return 0;
    const float inverse = 1 / moment;
    return std::isfinite(inverse) ? inverse : 0;
}

tools::SharedCounted<GeomShape<float>> BoundingShape::getShapeCopy() const
{
    if (!m_shape)
        return tools::SharedCounted<GeomShape<float>>();
    return tools::SharedCounted<GeomShape<float>>(m_shape->clone());
}

tools::SharedCounted<GeomShape<float>> BoundingShape::getRotatedShape() const
{
    if (!m_shape)
        return tools::SharedCounted<GeomShape<float>>();
    // Only the clone is turned, so repeated calls do not add up.
    tools::SharedCounted<GeomShape<float>> copy(m_shape->clone());
    copy->rotate(m_angle);
    return copy;
}

Point<float> BoundingShape::getCenterPoint() const
{
    if (!m_shape)
        return Point<float>(0, 0);
    const PoundedPoint<float>& center = static_cast<const GeomShape<float>*>(m_shape)->getCenter();
    return Point<float>(center.x, center.y);
}

} // namespace kinra
