// Point and Vecteur: a step between two points, read as a point.
#include "game/common/Vecteur.h"

#include <gtest/gtest.h>

namespace
{

TEST(GeometryHelpersTest, AVecteurReadsAndWritesItsStep)
{
    Vecteur step(Point(1.f, 2.f), Point(4.f, 6.f));
    const Point& asPoint = step;
    EXPECT_EQ(asPoint.getX(), 3.f);
    EXPECT_EQ(asPoint.getY(), 4.f);
    step.setX(-1.f);
    EXPECT_EQ(step.dx, -1.f);
    EXPECT_EQ(step.start.getX(), 1.f);
    EXPECT_EQ(step.end.getY(), 6.f);
    // The points are copied as points first: a Vecteur given as the end point counts by its x and y.
    Vecteur nested(Point(0.f, 0.f), step);
    EXPECT_EQ(nested.dx, step.x);
}

} // namespace
