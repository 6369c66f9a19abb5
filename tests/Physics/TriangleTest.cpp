/*
 * Checks that a triangle answers like a convex with three weighted corners and survives being
 * written and read back. The tests share one sample shape, whose corners stay in local coordinates
 * while its centre carries the position. Text takes two routes: the general print yields a
 * ConvexFloat block, while the triangle's own write and read calls use a TriangleFloat block. The
 * script tests feed text to the loader through a file, or straight to the line reader.
 */
#include "Physics/Triangle.h"
#include "Physics/GeometryPrototypes.h"
#include "support/ScriptTestSupport.h"
#include "support/ShapeTestSupport.h"
#include "utils/ScriptLoader.h"
#include "utils/TextBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using kinra::Convex;
using kinra::PoundedPoint;
using kinra::Triangle;
using kinra::Vector2;
using shapetest::centerOf;
using shapetest::tabs;
using shapetest::weightedCorners;

// The corner weights 1, 2 and 1 give the centre a weight of 4. Translating moves the centre from
// (0, 0) to (1.5, -2) and leaves the corner coordinates as they were.
Triangle<float> makeTriangle()
{
    Triangle<float> triangle;
    triangle.setPoundedPoints({PoundedPoint<float>(0, 0), PoundedPoint<float>(4, 0, 2), PoundedPoint<float>(0, 4)});
    triangle.translate(Vector2<float>(1.5f, -2));
    return triangle;
}

TEST(TriangleShape, BehavesAsAThreePointConvex)
{
    const Triangle<float> triangle = makeTriangle();
    EXPECT_TRUE(triangle.isTriangle());
    EXPECT_TRUE(triangle.isConvex());
    EXPECT_FALSE(triangle.isRectangle());
    EXPECT_FALSE(triangle.isSegment());
    EXPECT_EQ(triangle.getPointCount(), 3u);
    // Taken from the centre, (2.5, -1) is local (1, 1), which is inside; (4.5, 1) is local (3, 3),
    // beyond the slanted side where x + y = 4.
    EXPECT_TRUE(triangle.contains(Vector2<float>(2.5f, -1)));
    EXPECT_FALSE(triangle.contains(Vector2<float>(4.5f, 1)));
    EXPECT_TRUE(Triangle<float>().isTriangle());

    // The caller owns the clone. A null result would fail the cast check as well, so the
    // comparison after it is not reached with an empty pointer.
    std::unique_ptr<kinra::GeomShape<float>> copy(triangle.clone());
    ASSERT_NE(dynamic_cast<Triangle<float>*>(copy.get()), nullptr);
    EXPECT_EQ(centerOf(*copy), centerOf(triangle));
}

TEST(TriangleText, WrittenAsAConvexBlock)
{
    const Triangle<float> triangle = makeTriangle();
    Convex<float> same;
    same.copyPoints(triangle);
    EXPECT_EQ(shapetest::printed(triangle), shapetest::printed(same));
    // Seven tabs, eleven letters and the newline make the 19 characters compared.
    EXPECT_EQ(shapetest::printed(triangle).substr(0, 19), tabs(7) + "ConvexFloat\n");
}

TEST(TriangleText, OwnBlockWritesAndReadsBack)
{
    const Triangle<float> triangle = makeTriangle();
    std::ostringstream out;
    triangle.printTriangle(out);
    const std::string expected = tabs(8) + "TriangleFloat\n" + tabs(8) + "{\n" + tabs(9) + "pointList\n" + tabs(9) +
                                 "{\n" + tabs(9) + "poundedPoint  {  pound 1 x 0 y 0 } \n" + tabs(9) +
                                 "poundedPoint  {  pound 2 x 4 y 0 } \n" + tabs(9) +
                                 "poundedPoint  {  pound 1 x 0 y 4 } \n" + tabs(8) + "}\n" + tabs(8) +
                                 "center  {  pound 4 x 1.5 y -2 } \n" + tabs(8) + "}\n";
    EXPECT_EQ(out.str(), expected);

    // readTriangle starts inside the block, so the name line and the opening brace are consumed
    // first.
    std::istringstream in(out.str());
    std::string header;
    std::getline(in, header);
    std::getline(in, header);
    Triangle<float> back;
    back.readTriangle(in);
    EXPECT_EQ(weightedCorners(back), weightedCorners(triangle));
    EXPECT_EQ(centerOf(back), centerOf(triangle));
}

class TriangleScript : public ::testing::Test, protected testsupport::ScriptFixture
{
};

TEST_F(TriangleScript, SavedTriangleLoadsBackAsAConvex)
{
    kinra::registerGeometryPrototypes();
    const Triangle<float> triangle = makeTriangle();
    std::ostringstream printed;
    triangle.print(printed);
    ASSERT_TRUE(tools::saveIndented(printed.str(), path("triangle.txt")));

    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile(path("triangle.txt"));
    // The saved block is named ConvexFloat, so the triangle type does not survive the file;
    // corners, weights and centre do.
    EXPECT_EQ(dynamic_cast<Triangle<float>*>(loaded.get()), nullptr);
    auto* convex = dynamic_cast<Convex<float>*>(loaded.get());
    ASSERT_NE(convex, nullptr);
    EXPECT_EQ(convex->getClassName(), "ConvexFloat");
    EXPECT_EQ(weightedCorners(*convex), weightedCorners(triangle));
    EXPECT_EQ(centerOf(*convex), centerOf(triangle));
}

TEST_F(TriangleScript, LineReaderReadsAConvexBody)
{
    // As with readTriangle, the text starts after the name and opening brace, and the last brace
    // closes the block.
    std::istringstream in("pointList\n{\npoundedPoint { pound 1 x 0 y 0 }\npoundedPoint { pound 1 x 4 y 0 }\n"
                          "poundedPoint { pound 1 x 0 y 4 }\n}\ncenter { pound 3 x 2 y 2 }\n}\n");
    Triangle<float> triangle;
    triangle.read(in);
    EXPECT_EQ(triangle.getPointCount(), 3u);
    EXPECT_EQ(centerOf(triangle), std::make_tuple(2.f, 2.f, 3.f));
}

} // namespace
