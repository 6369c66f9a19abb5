/*
 * Checks the polygon helpers: whether the corners turn one way only, where the weighted centroid
 * lies, and how characters are erased from text. The convexity test runs once for each named
 * polygon, the others are plain tests.
 */
#include "Physics/PolygonFunctions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using kinra::Point;
using kinra::PoundedPoint;

struct ConvexityCase
{
    const char* name;
    std::vector<Point<float>> points;
    bool convex;
};

// The test library finds this function through the namespace of its argument, so it must stay
// beside the type. Failures then show the polygon's name.
void PrintTo(const ConvexityCase& c, std::ostream* out)
{
    *out << c.name;
}

class PolygonConvexity : public ::testing::TestWithParam<ConvexityCase>
{
};

TEST_P(PolygonConvexity, TurnsOneWay)
{
    EXPECT_EQ(kinra::isConvexPolygon(GetParam().points), GetParam().convex);
}

// Either direction counts as convex, and so do points that make no turn at all. One dent sits at
// the first corner, so the check has to wrap around past the last point. The names become test
// names and must be unique, without blanks.
INSTANTIATE_TEST_SUITE_P(
    Polygons, PolygonConvexity,
    ::testing::Values(ConvexityCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
                      ConvexityCase{"squareOtherWay", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, true},
                      ConvexityCase{"threeInLine", {{0, 0}, {1, 0}, {2, 0}}, true}, ConvexityCase{"empty", {}, true},
                      ConvexityCase{"arrow", {{0, 0}, {2, 1}, {0, 2}, {1, 1}}, false},
                      ConvexityCase{"dentAtTheFirstCorner", {{1, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}, false},
                      ConvexityCase{"hexagon", {{2, 0}, {4, 1}, {4, 3}, {2, 4}, {0, 3}, {0, 1}}, true},
                      ConvexityCase{"bowTie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false}),
    [](const ::testing::TestParamInfo<ConvexityCase>& info) { return std::string(info.param.name); });

TEST(PolygonCentroid, WeightsPullTheCentroidAndAddUp)
{
    // The weights give x = (0 * 1 + 4 * 3) / (1 + 3) = 3, and the result carries their sum, 4.
    const PoundedPoint<float> centroid =
        kinra::weightedCentroid({PoundedPoint<float>(0, 0, 1), PoundedPoint<float>(4, 0, 3)});
    EXPECT_EQ(centroid.x, 3);
    EXPECT_EQ(centroid.y, 0);
    EXPECT_EQ(centroid.pound, 4);

    const PoundedPoint<float> middle =
        kinra::weightedCentroid({PoundedPoint<float>(2, 6), PoundedPoint<float>(4, 2), PoundedPoint<float>(6, 4)});
    EXPECT_FLOAT_EQ(middle.x, 4);
    EXPECT_FLOAT_EQ(middle.y, 4);
    EXPECT_EQ(middle.pound, 3);

    // Fewer than two points give the default point, so even a single point at (5, 5) isn't
    // returned.
    for (const auto& few : {std::vector<PoundedPoint<float>>{}, {PoundedPoint<float>(5, 5, 9)}})
    {
        const PoundedPoint<float> none = kinra::weightedCentroid(few);
        EXPECT_EQ(none.x, 0);
        EXPECT_EQ(none.y, 0);
        EXPECT_EQ(none.pound, 1);
    }
}

TEST(PolygonText, EraseCharRemovesEveryOccurrenceInPlace)
{
    std::string size = "12px";
    EXPECT_EQ(&kinra::eraseChar('p', size), &size);
    EXPECT_EQ(size, "12x");
    std::string points = "1,2\n\t3,4\n\t5,6\n";
    // The inner call returns the string itself, which lets the outer call continue on it.
    kinra::eraseChar('\t', kinra::eraseChar('\n', points));
    EXPECT_EQ(points, "1,23,45,6");
}

} // namespace
