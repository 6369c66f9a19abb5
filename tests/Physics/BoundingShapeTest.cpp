/*
 * Pins down what BoundingCircle and BoundingConvex share: the kind derived from the shape they
 * hold, moment of inertia, copying, scaling, and behaviour without a shape. Kinds and moments run
 * as tables whose rows hold factories, so each holder gets a new shape of its own. Either class
 * may hold a shape of the other family or none, and many rows exist for these mixed and degenerate
 * cases. Tests of copies change one object and look at the other, because equal values alone would
 * not show that the two are separate.
 */
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "Physics/Triangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using kinra::BoundingCircle;
using kinra::BoundingConvex;
using kinra::BoundingShape;
using kinra::GeomShape;
using kinra::Vector2;

/// A shape that answers the two family questions as told.
class FamilyShape : public GeomShape<float>
{
public:
    // Lets a test build the two combinations the table needs beyond the real shapes: convex and
    // circle at once, and neither.
    FamilyShape(bool convex, bool circle) : m_convex(convex), m_circle(circle) {}
    // The copy carries both flags, so it answers the family questions as its source does.
    FamilyShape* clone() const override { return new FamilyShape(*this); }
    bool contains(const Vector2<float>&) const override { return false; }
    bool isConvex() const override { return m_convex; }
    bool isCircle() const override { return m_circle; }
    kinra::Rectangle<float> getBoundingRectangle() const override { return kinra::Rectangle<float>(); }
    void setSize(const float&, const float&) override {}
    void setWidth(const float&) override {}
    void setHeight(const float&) override {}
    GeomShape& translate(const Vector2<float>&) override { return *this; }
    using GeomShape<float>::scale;
    // Declaring scale here would hide the base class's other overloads; the using-declaration
    // above keeps them callable.
    GeomShape& scale(const Vector2<float>&) override { return *this; }

private:
    bool m_convex;
    bool m_circle;
};

// The caller owns the result; the tests put it straight into a unique_ptr.
BoundingConvex* boundingOf(const std::vector<Vector2<float>>& points)
{
    return new BoundingConvex(points.data(), static_cast<unsigned>(points.size()));
}

// ---- kind rule ----

struct KindCase
{
    const char* name;
    // A factory instead of a pointer, because one row needs several separate shapes, one for each
    // holder.
    std::function<GeomShape<float>*()> make;
    // 1 for convex only, 2 for circle only, and 0 when both, neither or no shape applies.
    int kind;
};

TEST(BoundingShapeKind, FollowsTheShapeFamilyThroughConstructionAndReplacement)
{
    const std::vector<KindCase> cases = {
        {"convex", [] { return new kinra::Convex<float>(); }, 1},
        {"rectangle", [] { return new kinra::Rectangle<float>(2, 2); }, 1},
        {"segment", [] { return new kinra::Segment<float>(); }, 1},
        {"triangle", [] { return new kinra::Triangle<float>(); }, 1},
        {"circle", [] { return new kinra::Circle<float>(); }, 2},
        {"convex and circle", [] { return new FamilyShape(true, true); }, 0},
        {"neither", [] { return new FamilyShape(false, false); }, 0},
        {"no shape", []() -> GeomShape<float>* { return nullptr; }, 0},
    };
    for (const KindCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // kindOf is only asked about this shape, so the test keeps ownership of it.
        std::unique_ptr<GeomShape<float>> shape(row.make());
        EXPECT_EQ(row.kind, BoundingShape::kindOf(shape.get()));

        // The kind must come from the held shape, not from the class holding it: a BoundingCircle
        // given a rectangle reports 1.
        BoundingCircle circle;
        circle.setShape(row.make());
        EXPECT_EQ(row.kind, circle.getKind());

        BoundingConvex convex;
        convex.setShape(row.make());
        EXPECT_EQ(row.kind, convex.getKind());
        EXPECT_EQ(row.kind, std::unique_ptr<BoundingShape>(convex.clone())->getKind());

        // The constructor takes a reference, so the row without a shape has nothing to pass.
        if (shape)
        {
            EXPECT_EQ(row.kind, BoundingConvex(*shape).getKind());
        }
    }
    // Without any setShape call the kind is already set, even for a convex that has no points yet.
    EXPECT_EQ(1, BoundingConvex().getKind());
    EXPECT_EQ(1, BoundingConvex(6, 8).getKind());
    EXPECT_EQ(2, BoundingCircle().getKind());
    EXPECT_EQ(2, BoundingCircle(3).getKind());
}

// ---- moment of inertia ----

struct MomentCase
{
    const char* name;
    std::function<BoundingShape*()> make;
    float mass;
    // Polygons and circles are measured about their own origin, a segment about its midpoint.
    float moment;
};

TEST(BoundingShapeMoment, TableIncludingDegenerateShapesGivesFiniteInverseInertia)
{
    // The box row follows m (w² + h²) / 12 = 12 * (36 + 64) / 12 = 100, and the circle row m r² /
    // 2 = 2 * 9 / 2 = 9.
    const std::vector<MomentCase> cases = {
        {"box 6 x 8", [] { return new BoundingConvex(6, 8); }, 12, 100},
        {"circle of radius 3", [] { return new BoundingCircle(3); }, 2, 9},
        {"triangle about its corner",
         [] {
             // For a triangle with one corner at the origin and the others at a and b, the moment
             // is m (a·a + a·b + b·b) / 6, here 6 * (9 + 0 + 16) / 6 = 25.
             return boundingOf({{0, 0}, {3, 0}, {0, 4}});
         },
         6, 25},
        {"segment from the origin",
         [] {
             // The result is 3 * 10² / 12 = 25; measured about the end at the origin it would be
             // 100.
             return boundingOf({{0, 0}, {10, 0}});
         },
         3, 25},
        // Half the distance between the ends, even when they sum to zero.
        {"segment about its middle",
         [] {
             return boundingOf({{-5, 0}, {5, 0}});
         },
         3, 25},
        // A square of side 2 with a point in the middle of one side: the fan gives the square's moment.
        {"five-point square",
         [] {
             // By hand, summing the triangles from the origin: each half side has cross product 1
             // and adds 4, each full side has 2 and adds 8, so 3 * 32 / (6 * 8) = 2.
             return boundingOf({{-1, -1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}});
         },
         3, 2},
        {"segment of coincident ends",
         [] {
             return boundingOf({{2, 2}, {2, 2}});
         },
         3, 0},
        {"collinear points through the center",
         [] {
             // All triangles from the center have area 0, so a mean weighted by area would be 0 /
             // 0; the expected answer is 0, not NaN.
             return boundingOf({{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}});
         },
         3, 0},
        {"no points", [] { return new BoundingConvex(); }, 3, 0},
        {"one point",
         [] {
             return boundingOf({{4, 4}});
         },
         3, 0},
        {"convex without shape",
         []
         {
             auto* bounding = new BoundingConvex(6, 8);
             bounding->setShape(nullptr);
             return bounding;
         },
         3, 0},
        {"convex holding a circle",
         []
         {
             auto* bounding = new BoundingConvex(6, 8);
             // A BoundingCircle of this radius would have 3 * 25 / 2 = 37.5, but a convex does not
             // take over the circle's formula.
             bounding->setShape(new kinra::Circle<float>(kinra::Point<float>(0, 0), 5));
             return bounding;
         },
         3, 0},
        {"circle of radius 0", [] { return new BoundingCircle(); }, 3, 0},
        {"circle without shape",
         []
         {
             auto* bounding = new BoundingCircle(3);
             bounding->setShape(nullptr);
             return bounding;
         },
         3, 0},
        {"box of mass 0", [] { return new BoundingConvex(6, 8); }, 0, 0},
    };
    for (const MomentCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<BoundingShape> shape(row.make());
        const float moment = shape->getMomentOfInertia(row.mass);
        EXPECT_NEAR(row.moment, moment, 1e-4f);

        const float inverse = shape->getInverseInertia(row.mass);
        EXPECT_TRUE(std::isfinite(inverse));
        // A moment of 0 must give an inverse of exactly 0, since 1 / 0 would put infinity into
        // whatever is multiplied by it.
        if (row.moment > 0)
            EXPECT_FLOAT_EQ(1 / row.moment, inverse);
        else
            EXPECT_EQ(0, inverse);
    }
}

// ---- a bounding shape without geometric shape ----

TEST(BoundingShapeWithoutShape, AnswersEveryQueryWithoutTouchingAShape)
{
    std::vector<std::unique_ptr<BoundingShape>> shapes;
    shapes.emplace_back(new BoundingConvex(6, 8));
    shapes.emplace_back(new BoundingCircle(3));
    for (auto& shape : shapes)
    {
        // The message is built here, while the shape is still present, so the trace shows 5 for
        // the box and 3 for the circle.
        SCOPED_TRACE(shape->getRadius());
        // Set before the shape goes, to show that the angle belongs to the bounding shape and
        // survives both the removal and the clone below.
        shape->setAngle(30);
        shape->setShape(nullptr);

        EXPECT_EQ(nullptr, shape->getShape());
        EXPECT_EQ(0, shape->getKind());
        EXPECT_EQ(0, shape->getRadius());
        EXPECT_EQ(0, shape->getCenterPoint().x);
        EXPECT_EQ(0, shape->getCenterPoint().y);
        EXPECT_FALSE(shape->getShapeCopy());
        EXPECT_FALSE(shape->getRotatedShape());
        EXPECT_EQ(0, shape->getInverseInertia(1));
        // From here on the calls try to change a shape that does not exist; they must neither fail
        // nor create one.
        shape->scale(2, 3);
        shape->scale(kinra::Point<float>(2, 3));
        shape->setRadius(4);
        // One text serves all the keys, as only the missing shape matters here, not whether the
        // value suits the key.
        for (const char* key : {"point", "poundedPoint", "center", "radius", "pointList", "Rectangle"})
            shape->setAttribute(key, "{ x 1 y 2 }");
        EXPECT_EQ(nullptr, shape->getShape());

        std::unique_ptr<BoundingShape> copy(shape->clone());
        EXPECT_EQ(nullptr, copy->getShape());
        EXPECT_EQ(30, copy->getAngle());

        std::ostringstream printed;
        copy->print(printed);
        EXPECT_EQ(std::string::npos, printed.str().find("Float")) << printed.str();
        // The angle is still printed although there is no shape to describe.
        EXPECT_NE(std::string::npos, printed.str().find("angle 30\n")) << printed.str();
    }

    BoundingConvex convex;
    convex.setShape(nullptr);
    std::vector<Vector2<float>> axes;
    std::vector<Vector2<float>> work;
    // The same vector then goes to collectAxes, so the check below shows that neither call added a
    // point.
    convex.getWorldPoints(work);
    convex.collectAxes(axes, work);
    convex.computeCircleRadius();
    EXPECT_TRUE(work.empty());
    EXPECT_TRUE(axes.empty());
    EXPECT_EQ(0, convex.getRadius());
}

// ---- copies ----

TEST(BoundingShapeCopy, ClonesTheShapeAndKeepsAngleAndRadiusButNotTheNames)
{
    BoundingConvex source(6, 8);
    source.setAngle(45);
    source.setAttribute("objectName", "crate");
    std::unique_ptr<BoundingShape> copy(source.clone());

    ASSERT_NE(nullptr, copy->getShape());
    EXPECT_NE(source.getShape(), copy->getShape());
    EXPECT_EQ(45, copy->getAngle());
    // The radius is half the diagonal of the box, the square root of 3² + 4².
    EXPECT_EQ(5, copy->getRadius());
    EXPECT_EQ(1, copy->getKind());
    EXPECT_EQ("", copy->getObjectName());

    // Moving a point of the source shows that the copy has its own points: its first corner stays
    // at x = -3.
    source.getShape()->getPoint(0).x = 100;
    EXPECT_EQ(-3, copy->getShape()->getPoint(0).x);

    BoundingCircle circle(3);
    circle.setAngle(10);
    std::unique_ptr<BoundingShape> circleCopy(circle.clone());
    EXPECT_EQ(3, circleCopy->getRadius());
    EXPECT_EQ(10, circleCopy->getAngle());
    EXPECT_EQ(2, circleCopy->getKind());
    EXPECT_NE(circle.getShape(), circleCopy->getShape());
}

TEST(BoundingShapeCopy, ShapeCopiesAreIndependentAndTheRotatedOneIsTurned)
{
    BoundingConvex box(6, 8);
    box.getShape()->getCenter() = kinra::PoundedPoint<float>(100, 50);
    box.setAngle(90);

    // The plain copy ignores the angle, so its first corner is still (-3, -4).
    tools::SharedCounted<GeomShape<float>> copy = box.getShapeCopy();
    ASSERT_TRUE(copy);
    EXPECT_NE(box.getShape(), copy.get());
    EXPECT_EQ(-3, copy->getPoint(0).x);

    tools::SharedCounted<GeomShape<float>> rotated = box.getRotatedShape();
    ASSERT_TRUE(rotated);
    // Turning (-3, -4) by 90 degrees gives (4, -3). A polygon's points are relative to its center,
    // which stays where it was.
    EXPECT_EQ(4, rotated->getPoint(0).x);
    EXPECT_EQ(-3, rotated->getPoint(0).y);
    EXPECT_EQ(100, rotated->getCenter().x);
    EXPECT_EQ(-3, box.getShape()->getPoint(0).x);

    // A circle's clone turns its center about the origin.
    BoundingCircle circle(2);
    circle.getShape()->getCenter() = kinra::PoundedPoint<float>(10, 0);
    circle.setAngle(90);
    tools::SharedCounted<GeomShape<float>> turned = circle.getRotatedShape();
    // The comparison with 0 is exact, so the cosine used for 90 degrees must be exactly 0.
    EXPECT_EQ(0, turned->getCenter().x);
    EXPECT_EQ(10, turned->getCenter().y);
    EXPECT_EQ(10, circle.getCenterPoint().x);
}

// ---- scaling and radii ----

TEST(BoundingShapeScale, RecomputesTheConvexRadiusAndGrowsTheCircle)
{
    // The radius goes from 5 to 10 and back to 5, so the box has its first size again for the
    // checks at the end of this test.
    BoundingConvex box(6, 8);
    box.scale(2, 2);
    EXPECT_EQ(10, box.getRadius());
    box.scale(kinra::Point<float>(0.5f, 0.5f));
    EXPECT_EQ(5, box.getRadius());

    BoundingCircle circle(3);
    // The factor 2 decides and the 0.5 does not shrink the result: 3 becomes 6.
    circle.scale(2, 0.5f);
    EXPECT_EQ(6, circle.getRadius());
    circle.setRadius(1.5f);
    EXPECT_EQ(1.5f, circle.getRadius());

    // The convex's radius is only what it was told until the next change of its shape.
    box.setRadius(42);
    EXPECT_EQ(42, box.getRadius());
    // Measures the points again and so replaces the 42 with half the diagonal, 5.
    box.computeCircleRadius();
    EXPECT_EQ(5, box.getRadius());
}

TEST(BoundingShapeScale, CircleRadiusIsTheFarthestPointFromTheCenter)
{
    EXPECT_EQ(5, BoundingConvex(6, 8).getRadius());
    // Distances are taken from the shape's center at the origin, not from the triangle's centroid,
    // so (0, 4) decides.
    EXPECT_EQ(4, std::unique_ptr<BoundingConvex>(boundingOf({{0, 0}, {3, 0}, {0, 4}}))->getRadius());
    const Vector2<float> four[] = {{1, 0}, {0, 2}, {-3, 0}, {0, -1}};
    // The farthest point is the third one, (-3, 0), and its distance counts although its
    // coordinate is negative.
    EXPECT_EQ(3, BoundingConvex(four).getRadius());
    EXPECT_EQ(0, BoundingConvex().getRadius());
}

} // namespace
