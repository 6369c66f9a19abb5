/*
 * Loads bounding shapes from script text and checks what they hold, what they print and what a
 * reload of that print gives back. A table of block forms feeds several tests: a row's text is
 * written to a file, loaded through the script loader and flattened into a Snapshot, which is
 * compared with the row or with a second load. The fixture registers the geometry prototypes in
 * its constructor, before a test body loads anything. The tests at the end cut the text short and
 * check that reading stops and keeps the values already read.
 */
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/GeometryPrototypes.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "support/ScriptTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using kinra::BoundingCircle;
using kinra::BoundingConvex;
using kinra::BoundingShape;

/// What a bounding shape holds, in a form that compares as a whole.
struct Snapshot
{
    std::string className;
    // The kinds met in these tests are 0 for no shape, 1 for a convex, rectangle or segment, and 2
    // for a circle.
    int kind = -1;
    float angle = 0;
    // Radius of the bounding shape itself. It can differ from shapeRadius: a CircleFloat child of
    // radius 3 followed by circleRadius 9 in a BoundingConvex gives 9 here.
    float radius = 0;
    std::string shapeType;
    // Holds x, y and pound for one point after another, so its size is three times the point
    // count.
    std::vector<float> points;
    std::vector<float> center;
    float shapeRadius = 0;

    // Floats are compared exactly, so a round trip passes only if the printed text restores the
    // same values, not merely close ones.
    bool operator==(const Snapshot& other) const
    {
        return className == other.className && kind == other.kind && angle == other.angle && radius == other.radius &&
               shapeType == other.shapeType && points == other.points && center == other.center &&
               shapeRadius == other.shapeRadius;
    }
};

// GoogleTest uses this to show both snapshots when a comparison fails. It has to stay in
// Snapshot's namespace so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& stream, const Snapshot& snapshot)
{
    stream << snapshot.className << " kind " << snapshot.kind << " angle " << snapshot.angle << " radius "
           << snapshot.radius << " shape " << snapshot.shapeType << " points";
    for (float value : snapshot.points)
        stream << ' ' << value;
    stream << " center";
    for (float value : snapshot.center)
        stream << ' ' << value;
    return stream << " shape radius " << snapshot.shapeRadius;
}

// The first cast that succeeds decides the name, so a type has to be tested before any type it
// derives from. A null shape gives "none", which the round trip test uses to pick out shapeless
// results.
std::string shapeType(const kinra::GeomShape<float>* shape)
{
    if (!shape)
        return "none";
    if (dynamic_cast<const kinra::Segment<float>*>(shape))
        return "Segment";
    if (dynamic_cast<const kinra::Rectangle<float>*>(shape))
        return "Rectangle";
    if (dynamic_cast<const kinra::Convex<float>*>(shape))
        return "Convex";
    if (dynamic_cast<const kinra::Circle<float>*>(shape))
        return "Circle";
    return "other";
}

// Without a geometry the two vectors stay empty and shapeRadius stays 0, so a shapeless result
// still compares cleanly. Anything that is not a BoundingCircle is reported as a BoundingConvex.
Snapshot snapshotOf(const BoundingShape& shape)
{
    Snapshot snapshot;
    snapshot.className = dynamic_cast<const BoundingCircle*>(&shape) ? "BoundingCircle" : "BoundingConvex";
    snapshot.kind = shape.getKind();
    snapshot.angle = shape.getAngle();
    snapshot.radius = shape.getRadius();
    kinra::GeomShape<float>* geometry = shape.getShape();
    snapshot.shapeType = shapeType(geometry);
    if (geometry)
    {
        // A circle has a point count of 0, so this loop adds nothing for it and its size shows up
        // in shapeRadius instead.
        for (unsigned i = 0; i < geometry->getPointCount(); ++i)
        {
            const kinra::PoundedPoint<float>& point = geometry->getPoint(i);
            snapshot.points.insert(snapshot.points.end(), {point.x, point.y, point.pound});
        }
        const kinra::PoundedPoint<float>& center = geometry->getCenter();
        snapshot.center = {center.x, center.y, center.pound};
        snapshot.shapeRadius = geometry->getRadius();
    }
    return snapshot;
}

class BoundingShapeText : public ::testing::Test, protected testsupport::ScriptFixture
{
protected:
    // GoogleTest builds a new fixture for each test, so the registration is repeated within one
    // process and has to tolerate that.
    BoundingShapeText() { kinra::registerGeometryPrototypes(); }

    // Returns null both when the loader yields nothing and when the object is not a bounding
    // shape; in the second case the object is destroyed here.
    std::unique_ptr<BoundingShape> load(const std::string& path)
    {
        std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(path);
        auto* shape = dynamic_cast<BoundingShape*>(object.get());
        // Ownership moves to the returned pointer. Without the release both unique_ptrs would
        // delete the same object.
        if (shape)
            object.release();
        return std::unique_ptr<BoundingShape>(shape);
    }

    // The file name is the same on each call, so a test that loads several texts relies on each
    // write replacing the one before.
    std::unique_ptr<BoundingShape> loadText(const std::string& text) { return load(write("input.txt", text)); }
};

// ---- block forms and the round trip through the loader ----

struct FormCase
{
    const char* name;
    const char* text;
    const char* className;
    int kind;
    float angle;
    const char* shapeType;
    unsigned pointCount;
    // Expected radius of the bounding shape, not of the geometry inside it.
    float radius;
};

// Tests address rows 0 and 4 by index, so new rows belong at the end. In the BoundingConvex rows
// with points, the radius is the largest distance of a point from the local origin, and the center
// plays no part: the points (3, 0), (0, 4) and (-3, 0) give 4 even with the center at (10, 20),
// and a segment to (6, 8) gives 10.
const std::vector<FormCase>& formCases()
{
    static const std::vector<FormCase> cases = {
        {"convex child; the radius line is replaced by the computed one",
         "BoundingConvex\n{\nangle 30\n\tConvexFloat\n\t{\n\t\tpointList\n\t\t{\n"
         "\t\tpoundedPoint  {  pound 1 x 3 y 0 }\n\t\tpoundedPoint { pound 2 x 0 y 4 }\n"
         "\t\tpoundedPoint { x -3 y 0 }\n\t\t}\n\t\tcenter { pound 3 x 10 y 20 }\n\t}\n"
         "\tcircleRadius 99\n}\n",
         "BoundingConvex", 1, 30, "Convex", 3, 4},
        {"rectangle child",
         "BoundingConvex crate\n{\n\tangle -12.5\n\tRectangleFloat\n\t{\n\t\tpointList\n\t\t{\n"
         "\t\t\tpoundedPoint { x -3 y -4 }\n\t\t\tpoundedPoint { x 3 y -4 }\n"
         "\t\t\tpoundedPoint { x 3 y 4 }\n\t\t\tpoundedPoint { x -3 y 4 }\n\t\t}\n"
         "\t\tcenter { pound 4 x 100 y 50 }\n\t}\n}\n",
         "BoundingConvex", 1, -12.5f, "Rectangle", 4, 5},
        {"segment child",
         "BoundingConvex\n{\nangle 0\nSegmentFloat\n{\npointList\n{\npoundedPoint { x 0 y 0 }\n"
         "poundedPoint { x 6 y 8 }\n}\ncenter { x 1 y 1 }\n}\n}\n",
         "BoundingConvex", 1, 0, "Segment", 2, 10},
        {"inline rectangle",
         "BoundingConvex\n{\nangle 15\nRectangle Float\npoundedPoint { x -1 y -2 }\npoundedPoint { x 1 y -2 }\n"
         "poundedPoint { x 1 y 2 }\npoundedPoint { x -1 y 2 }\ncenter { pound 4 x 5 y 6 }\n}\n",
         "BoundingConvex", 1, 15, "Rectangle", 4, 2.23606801f},
        {"inline convex with plain and weighted points",
         "BoundingConvex\n{\nConvex float\npointList\npoint { x 5 y 0 }\npoint { pound 3 x 0 y 2 }\n"
         "poundedPoint { pound 2 x -1 y 0 }\n}\n",
         "BoundingConvex", 1, 0, "Convex", 3, 5},
        {"inline int declaration changes nothing",
         "BoundingConvex\n{\nRectangle Int\npoundedPoint { x -1 y -2 }\npoundedPoint { x 1 y -2 }\n"
         "poundedPoint { x 1 y 2 }\npoundedPoint { x -1 y 2 }\n}\n",
         "BoundingConvex", 1, 0, "Convex", 4, 2.23606801f},
        {"int child leaves no shape",
         "BoundingConvex\n{\nangle 8\nConvexInt\n{\npointList\n{\npoundedPoint { x 1 y 1 }\n}\n}\n"
         "circleRadius 7\n}\n",
         "BoundingConvex", 0, 8, "none", 0, 7},
        {"circle child in a bounding convex",
         "BoundingConvex\n{\nCircleFloat\n{\nradius 3\ncenter { x 1 y 2 }\n}\ncircleRadius 9\n}\n", "BoundingConvex", 2,
         0, "Circle", 0, 9},
        {"unknown child is not taken", "BoundingConvex\n{\nangle 2\nNode\n{\nspeed 3\n}\n}\n", "BoundingConvex", 1, 2,
         "Convex", 0, 0},
        {"circle child",
         "BoundingCircle wheel\n{\n\tangle 45\n\tCircleFloat\n\t{\n\t\tradius 3\n\t\tcenter { pound 1 x 1 y 2 }\n"
         "\t}\n\n}\n",
         "BoundingCircle", 2, 45, "Circle", 0, 3},
        {"inline circle", "BoundingCircle\n{\nCircle float\nradius 4\ncenter { x 7 y 8 }\n}\n", "BoundingCircle", 2, 0,
         "Circle", 0, 4},
        {"convex child in a bounding circle",
         "BoundingCircle\n{\nConvexFloat\n{\npointList\n{\npoundedPoint { x 1 y 0 }\npoundedPoint { x 0 y 1 }\n"
         "poundedPoint { x 0 y 0 }\n}\n}\n}\n",
         "BoundingCircle", 1, 0, "Convex", 3, 0},
        {"int circle leaves no shape", "BoundingCircle\n{\nangle 1\nCircleInt\n{\nradius 3\n}\n}\n", "BoundingCircle",
         0, 1, "none", 0, 0},
    };
    return cases;
}

TEST_F(BoundingShapeText, EveryBlockFormReadsAndSurvivesPrintSaveAndLoad)
{
    for (const FormCase& row : formCases())
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<BoundingShape> read = loadText(row.text);
        ASSERT_NE(nullptr, read);
        const Snapshot first = snapshotOf(*read);
        EXPECT_EQ(row.className, first.className);
        EXPECT_EQ(row.kind, first.kind);
        EXPECT_EQ(row.angle, first.angle);
        EXPECT_EQ(row.shapeType, first.shapeType);
        EXPECT_EQ(row.pointCount * 3, first.points.size());
        // Some radii come from a square root, such as 2.236 for the corner (1, 2), so a few units
        // in the last place are tolerated.
        EXPECT_FLOAT_EQ(row.radius, first.radius);

        // Called for the file it writes; the returned text is not needed. It must run before the
        // load below, which reads that file.
        testsupport::savedText(*read, path("saved.txt"));
        std::unique_ptr<BoundingShape> reread = load(path("saved.txt"));
        ASSERT_NE(nullptr, reread);
        const Snapshot second = snapshotOf(*reread);
        if (first.shapeType != "none")
        {
            EXPECT_EQ(first, second);
            continue;
        }
        // Without a shape only the angle is written, so the shape read back is the class's empty default.
        EXPECT_EQ(first.angle, second.angle);
        EXPECT_EQ(first.className == "BoundingCircle" ? "Circle" : "Convex", second.shapeType);
        // The kind was 0 before saving and becomes that of the default shape.
        EXPECT_EQ(first.className == "BoundingCircle" ? 2 : 1, second.kind);
        EXPECT_TRUE(second.points.empty());
        // The int child row had read circleRadius 7, and that value is lost as well.
        EXPECT_EQ(0, second.radius);
    }
}

TEST_F(BoundingShapeText, ReadsPointsWeightsAndCenterOfTheChild)
{
    std::unique_ptr<BoundingShape> shape = loadText(formCases()[0].text);
    ASSERT_NE(nullptr, shape);
    const Snapshot snapshot = snapshotOf(*shape);
    // The third point has no pound in the text and gets weight 1.
    EXPECT_EQ((std::vector<float>{3, 0, 1, 0, 4, 2, -3, 0, 1}), snapshot.points);
    EXPECT_EQ((std::vector<float>{10, 20, 3}), snapshot.center);

    std::unique_ptr<BoundingShape> inlined = loadText(formCases()[4].text);
    ASSERT_NE(nullptr, inlined);
    // The keyword does not decide the weight: a plain point line with pound 3 keeps the 3, and one
    // without pound gets 1.
    EXPECT_EQ((std::vector<float>{5, 0, 1, 0, 2, 3, -1, 0, 2}), snapshotOf(*inlined).points);
}

TEST_F(BoundingShapeText, WritersPutOutTheirLinesAroundTheShapeBlock)
{
    // Half the diagonal of a 6 by 8 box is 5, the value expected in the circleRadius line.
    BoundingConvex box(6, 8);
    box.setAngle(12.5f);
    std::ostringstream convexText;
    box.print(convexText);
    const std::string convex = convexText.str();
    EXPECT_EQ(0u,
              convex.find("\t\t\t\t\t\tBoundingConvex\n\t\t\t\t\t\t{\nangle 12.5\n\t\t\t\t\t\t\t\tRectangleFloat\n"))
        << convex;
    // Finding the head at 0 and the tail at the very end pins both without fixing the shape's own
    // lines in between.
    const std::string convexEnd = "\t\t\t\t\t\t\t\t}\n\t\t\t\t\t\t\t\tcircleRadius 5\n\t\t\t\t\t\t}\n";
    EXPECT_EQ(convex.size() - convexEnd.size(), convex.rfind(convexEnd)) << convex;

    BoundingCircle circle(3);
    std::ostringstream circleText;
    circle.print(circleText);
    const std::string round = circleText.str();
    EXPECT_EQ(0u, round.find("\t\t\t\t\t\tBoundingCircle\n\t\t\t\t\t\t{\nangle 0\n\t\t\t\t\t\t\tCircleFloat\n"))
        << round;
    // A bounding circle closes with an empty line and writes no circleRadius.
    const std::string roundEnd = "\t\t\t\t\t\t\t}\n\n\t\t\t\t\t\t}\n";
    EXPECT_EQ(round.size() - roundEnd.size(), round.rfind(roundEnd)) << round;
}

TEST_F(BoundingShapeText, KindFollowsEveryChangeOfShapeWhileReading)
{
    // The last shape read wins, and the kind always describes it.
    std::unique_ptr<BoundingShape> shape = loadText("BoundingConvex\n{\nCircleFloat\n{\nradius 2\n}\n"
                                                    "Convex float\npoint { x 3 y 4 }\n}\n");
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(1, shape->getKind());
    // The point (3, 4) lies 5 from the origin, so the radius of the earlier circle, 2, has been
    // replaced.
    EXPECT_EQ(5, shape->getRadius());

    shape = loadText("BoundingCircle\n{\nConvex float\nCircle Float\nradius 2\n}\n");
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(2, shape->getKind());
    EXPECT_EQ(2, shape->getRadius());

    // The int circle alone would leave kind 0; the float circle after it must bring the kind back
    // to 2.
    shape = loadText("BoundingCircle\n{\nCircleInt\n{\n}\nCircle float\n}\n");
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(2, shape->getKind());
}

// ---- truncated input ----

TEST_F(BoundingShapeText, EveryTruncationOfABlockEndsTheRead)
{
    for (const FormCase& row : formCases())
    {
        SCOPED_TRACE(row.name);
        const std::string text = row.text;
        // Both ends are included, so the empty text and the complete one are tried too. The test
        // has no expectations of its own: it passes if each load returns and whatever was loaded
        // can be printed.
        for (std::size_t length = 0; length <= text.size(); ++length)
        {
            SCOPED_TRACE(length);
            std::unique_ptr<BoundingShape> shape = loadText(text.substr(0, length));
            // A null result is accepted, since a short prefix may not even hold the class name.
            if (shape)
            {
                std::ostringstream printed;
                shape->print(printed);
            }
        }
    }
}

TEST_F(BoundingShapeText, UnclosedBlockKeepsWhatWasRead)
{
    std::unique_ptr<BoundingShape> shape =
        loadText("BoundingConvex\n{\nangle 12\nRectangle Float\npoundedPoint { x 1 y 2");
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(12, shape->getAngle());
    // The text stops right after the 2, which still counts as y, and the unnamed pound is 1.
    EXPECT_EQ((std::vector<float>{1, 2, 1}), snapshotOf(*shape).points);

    BoundingCircle circle;
    // The text starts inside the block, because read is called directly and the class name and
    // opening brace are not part of its input.
    std::istringstream unclosed("angle 3\nradius 5\nCircleFloat\n{\nradius 2");
    circle.read(unclosed);
    EXPECT_EQ(3, circle.getAngle());
    // The child's radius 2 counts here, not the 5 given on the line before it.
    EXPECT_EQ(2, circle.getRadius());
}

} // namespace
