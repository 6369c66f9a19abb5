/*
 * Checks a shape's geometry, colours, switches, copying and text form without opening a window.
 * Most tests build a shape through a factory or point by point and compare its points, position
 * and colours with values worked out by hand. The reading tests pass a text block through the
 * script loader, which can make a Shape because SetUp registers one under that name. Log output
 * goes to a shared string through a print hook, so a test can check the exact message or that
 * there was none.
 */
#include "graphics/Shape.h"

#include "Core/MapManager.h"
#include "Physics/Circle.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "graphics/Graphic.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"
#include "utils/TextBlock.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::Color;
using ombel::Shape;
using Points = std::vector<sf::Vector2f>;

const Color Red(255, 0, 0, 255);
const Color Green(0, 255, 0, 255);
const Color Blue(0, 0, 255, 255);
const Color White(255, 255, 255, 255);

std::string channels(const sf::Color& c)
{
    std::ostringstream text;
    text << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a);
    return text.str();
}

Points pointsOf(const Shape& shape)
{
    Points points;
    for (std::size_t i = 0; i < shape.getPointCount(); ++i)
        points.push_back(shape.getPoint(i));
    return points;
}

// Compares the counts first and returns on a mismatch, so that the loop does not index past the
// shorter list. The return leaves this helper only; the calling test goes on. A tolerance of 0
// asks for exact equality, used where both sides come from the same computation or from plain
// whole numbers.
void expectPoints(const Points& actual, const Points& expected, float tolerance, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << what << ", point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << what << ", point " << i;
    }
}

sf::Vector2f positionOf(const Shape& shape)
{
    const kinra::Vector2<float> position = shape.getPosition(1);
    return sf::Vector2f(position.x, position.y);
}

std::string collected;

// Stands in for the logger's output and appends the formatted message to collected. A message
// longer than 511 characters is cut to the buffer, while the returned count is still its full
// length, as vsnprintf gives it.
int collect(std::FILE*, const char* format, std::va_list arguments)
{
    char buffer[512];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    collected += buffer;
    return written;
}

class ShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        collected.clear();
        tools::Logger::getInstance()->setPrintHook(collect);
        // The loader makes objects by class name, so without this entry readShape could not get a
        // Shape from a block headed "Shape".
        tools::ScriptLoader::getInstance()->getClassFactory().add("Shape", std::make_unique<Shape>(), true);
    }
    void TearDown() override
    {
        // The logger is not destroyed here, unlike the two singletons below, so the hook has to be
        // taken off by hand or it would stay set after the test.
        tools::Logger::getInstance()->setPrintHook(nullptr);
        tools::ScriptLoader::destroyInstance();
        ombel::MapManager::destroyInstance();
    }

    /// Reads the block at the start of text through the loader; rest receives the next line with text on it.
    static std::unique_ptr<Shape> readShape(const std::string& text, std::string* rest = nullptr)
    {
        std::istringstream in(text);
        tools::ScriptLoader& loader = *tools::ScriptLoader::getInstance();
        std::unique_ptr<tools::Scriptable> object;
        // Reading takes two calls: the first, given no header, returns the header line it met, and
        // the second gets that line back and fills object from the block that follows.
        const std::string header = loader.readObject(in, object, std::string());
        loader.readObject(in, object, header);
        if (rest != nullptr)
        {
            std::unique_ptr<tools::Scriptable> none;
            // The loader can hand back an empty string before it reaches a line with text, so the
            // loop goes on until it has one or the input ends. Tests use the result to show that
            // the block's reader stopped right after its own closing brace.
            do
                *rest = loader.readObject(in, none, std::string());
            while (rest->empty() && tools::hasMoreLines(in));
        }
        // Gives null when no object was made or it is not a Shape, which is why the callers check
        // the result with ASSERT_NE before using it.
        return std::unique_ptr<Shape>(dynamic_cast<Shape*>(object.release()));
    }
};

// Every point lies on the circle; the first is (0, r) turned by 8 whole degrees, the angle grows by 360/41.
TEST_F(ShapeTest, CircleOutlineHas41PointsOnTheCircle)
{
    const float pi = 3.14159f;
    const struct
    {
        float radius;
        // Differs from radius in the case of 0 alone: a circle without a radius is laid out with
        // radius 2 instead of collapsing to a point.
        float expectedRadius;
    } cases[] = {{10.f, 10.f}, {0.f, 2.f}, {250.f, 250.f}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        const Points points = Shape::circlePoints(c.radius);
        ASSERT_EQ(points.size(), 41u) << "radius " << c.radius;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            // The angle is cut to whole degrees after the multiplication, not before, so the steps
            // are uneven: 8.78 gives 8, 17.56 gives 17 and 26.34 gives 26. For radius 10 the first
            // point is therefore about (-1.39, 9.90).
            const float degrees = std::trunc(8.780488f * static_cast<float>(i + 1));
            const float radians = degrees * pi / 180.f;
            // Scales with the radius. A point one degree off moves by about 0.0175 of the radius,
            // well above this tolerance, so rounding the angle instead of cutting it would be
            // noticed.
            const float tolerance = 0.002f * c.expectedRadius;
            EXPECT_NEAR(points[i].x, -c.expectedRadius * std::sin(radians), tolerance) << c.radius << " #" << i;
            EXPECT_NEAR(points[i].y, c.expectedRadius * std::cos(radians), tolerance) << c.radius << " #" << i;
        }
        // The 41st angle lies so close to 360 that float rounding can cut it to 359. The sine of
        // one degree is 0.0175, so the wider tolerance of 0.04 accepts both results.
        EXPECT_NEAR(points.back().x, 0.f, 0.04f * c.expectedRadius) << "the last point closes the turn";
        EXPECT_NEAR(points.back().y, c.expectedRadius, 0.002f * c.expectedRadius);
    }
}

TEST_F(ShapeTest, LineIsABandOfWidthOneAlongTheSegment)
{
    const struct
    {
        // The corners are the ends moved half a unit to either side, across the direction. For (5,
        // 5) to (8, 9) the length is 5 and the direction (0.6, 0.8), so the offset is (0.4, -0.3)
        // and the first corner (5.4, 4.7). The order is start, end, then back along the other
        // side.
        float x1, y1, x2, y2;
        Points expected;
    } cases[] = {
        {0, 0, 10, 0, {{0, -0.5f}, {10, -0.5f}, {10, 0.5f}, {0, 0.5f}}},
        {0, 0, 0, 10, {{0.5f, 0}, {0.5f, 10}, {-0.5f, 10}, {-0.5f, 0}}},
        {5, 5, 8, 9, {{5.4f, 4.7f}, {8.4f, 8.7f}, {7.6f, 9.3f}, {4.6f, 5.3f}}},
        // A segment of length 0 collapses to its point instead of dividing by zero.
        {3, 4, 3, 4, {{3, 4}, {3, 4}, {3, 4}, {3, 4}}},
    };
    for (const auto& c : cases)
    {
        const std::unique_ptr<Shape> line = Shape::makeLine(c.x1, c.y1, c.x2, c.y2);
        expectPoints(pointsOf(*line), c.expected, 1e-5f, "line");
        // A line made without a width keeps its points in the caller's coordinates and stays at
        // the origin, unlike the one with a width, which moves to its middle.
        EXPECT_EQ(positionOf(*line), sf::Vector2f(0, 0));
    }
}

TEST_F(ShapeTest, AThickLineIsABandOfThatWidthInItsColour)
{
    const std::unique_ptr<Shape> line = Shape::makeLine(0, 0, 10, 0, 4, Red);
    // Around the middle, so that the fill's fan around the local origin stays inside the band.
    expectPoints(pointsOf(*line), {{-5, -2}, {5, -2}, {5, 2}, {-5, 2}}, 1e-5f, "thick line");
    EXPECT_EQ(positionOf(*line), sf::Vector2f(5, 0));
    EXPECT_TRUE(line->isFillEnabled());
    EXPECT_TRUE(line->isOutlineEnabled());
    EXPECT_EQ(channels(line->getDefaultFillColor()), "255 0 0 255");
    EXPECT_EQ(channels(line->getDefaultOutlineColor()), "255 0 0 255");
    // Equal ends have no direction to set the width across, so the band shrinks to one point at
    // the local origin and the position alone says where it is.
    const std::unique_ptr<Shape> point = Shape::makeLine(3, 4, 3, 4, 4, Red);
    expectPoints(pointsOf(*point), {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0.f, "point");
    EXPECT_EQ(positionOf(*point), sf::Vector2f(3, 4));
}

TEST_F(ShapeTest, CircleAndRectangleFactoriesPlaceAndColourTheShape)
{
    const std::unique_ptr<Shape> circle = Shape::makeCircle(100, 50, 10, Red, true);
    expectPoints(pointsOf(*circle), Shape::circlePoints(10), 0.f, "circle");
    EXPECT_EQ(positionOf(*circle), sf::Vector2f(100, 50));
    EXPECT_TRUE(circle->isFillEnabled());
    EXPECT_EQ(channels(circle->getDefaultFillColor()), "255 0 0 255");
    // No point was given a colour of its own, so each index falls back to the default fill.
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(channels(circle->getPointFillColor(i)), "255 0 0 255") << i;
    // The factory's colour goes to the fill alone; the outline keeps its white default.
    EXPECT_EQ(channels(circle->getDefaultOutlineColor()), "255 255 255 255");
    EXPECT_FALSE(Shape::makeCircle(0, 0, 5, Red, false)->isFillEnabled());

    const std::unique_ptr<Shape> rectangle = Shape::makeRectangle(7, 8, 30, 20, Green, Blue, false);
    expectPoints(pointsOf(*rectangle), {{0, 0}, {30, 0}, {30, 20}, {0, 20}}, 0.f, "rectangle");
    EXPECT_EQ(positionOf(*rectangle), sf::Vector2f(7, 8));
    EXPECT_FALSE(rectangle->isFillEnabled());
    EXPECT_TRUE(rectangle->isOutlineEnabled());
    EXPECT_EQ(channels(rectangle->getPointFillColor(2)), "0 255 0 255");
    EXPECT_EQ(channels(rectangle->getPointOutlineColor(2)), "0 0 255 255");
}

// The outline is laid out around the geometric shape's centre, which becomes the position.
TEST_F(ShapeTest, GeometricShapesGiveTheirOutlineAroundTheirCentre)
{
    kinra::Circle<float> circle(kinra::Point<float>(5, 6), 0);
    const Shape fromCircle(circle);
    expectPoints(pointsOf(fromCircle), Shape::circlePoints(2), 0.f, "circle of radius 0");
    EXPECT_EQ(positionOf(fromCircle), sf::Vector2f(5, 6));

    // Seen through the base type the circle must still give a circle's outline, so the constructor
    // has to find the actual kind of shape behind the reference.
    const kinra::GeomShape<float>& asGeom = circle;
    expectPoints(pointsOf(Shape(asGeom)), Shape::circlePoints(2), 0.f, "circle as a geometric shape");

    // The second vector is the full size, not half of it: 4 x 2 gives corners 2 and 1 away from
    // the centre.
    const kinra::Rectangle<float> box(kinra::Vector2<float>(40, 30), kinra::Vector2<float>(4, 2));
    const Shape fromBox(box);
    expectPoints(pointsOf(fromBox), {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, 0.f, "rectangle");
    EXPECT_EQ(positionOf(fromBox), sf::Vector2f(40, 30));

    const kinra::Segment<float> segment(kinra::Point<float>(0, 0), kinra::Point<float>(10, 0));
    // The cast selects the constructor for convex shapes. A segment has no area, so it is given
    // the same band of width one that makeLine builds for these ends.
    const Shape fromSegment(static_cast<const kinra::Convex<float>&>(segment));
    expectPoints(pointsOf(fromSegment), {{0, -0.5f}, {10, -0.5f}, {10, 0.5f}, {0, 0.5f}}, 1e-5f, "segment");

    expectPoints(pointsOf(Shape(kinra::Convex<float>())), {}, 0.f, "empty convex");
}

TEST_F(ShapeTest, PointsOwnColoursOutliveDefaultChanges)
{
    Shape shape;
    shape.addPoint(0, 0);
    shape.addPoint(10, 0, Red);
    shape.addPoint(10, 10);
    shape.setPointOutlineColor(2, Blue);
    // Defaults are changed after the points exist, to show that points without an own colour look
    // the default up when asked instead of keeping the one from when they were added.
    shape.setFillColor(Green);
    shape.setOutlineColor(Red);

    EXPECT_EQ(channels(shape.getPointFillColor(0)), "0 255 0 255");
    EXPECT_EQ(channels(shape.getPointFillColor(1)), "255 0 0 255");
    EXPECT_EQ(channels(shape.getPointOutlineColor(1)), "255 0 0 255");
    EXPECT_EQ(channels(shape.getPointOutlineColor(2)), "0 0 255 255");

    // Own colours are keyed by index: they stay when points are changed.
    shape.setPoint(1, 5, 5);
    EXPECT_EQ(channels(shape.getPointFillColor(1)), "255 0 0 255");

    // With the own colours gone, the points show the present defaults, green fill and red outline,
    // and not the colours from before the own ones were set.
    shape.clearPointFillColors();
    shape.clearPointOutlineColors();
    EXPECT_EQ(channels(shape.getPointFillColor(1)), "0 255 0 255");
    EXPECT_EQ(channels(shape.getPointOutlineColor(2)), "255 0 0 255");
}

TEST_F(ShapeTest, OutOfRangeIndexesAndEmptyShapes)
{
    Shape shape;
    EXPECT_FALSE(shape.getBounds());
    // An index past the end gives (0, 0) instead of reading outside the list, on an empty shape as
    // well as on one with points.
    EXPECT_EQ(shape.getPoint(0), sf::Vector2f(0, 0));

    shape.addPoint(1, 2);
    shape.addPoint(3, 4);
    shape.addPoint(5, 0);
    // Index 3 is the first one past three points. Setting it must neither append a point nor
    // change an existing one.
    shape.setPoint(3, 9, 9);
    expectPoints(pointsOf(shape), {{1, 2}, {3, 4}, {5, 0}}, 0.f, "setPoint past the end is ignored");
    EXPECT_EQ(shape.getPoint(7), sf::Vector2f(0, 0));

    const auto bounds = shape.getBounds();
    // These stop the test on failure, since the lines after them dereference the bounds and read
    // its third point.
    ASSERT_TRUE(bounds);
    ASSERT_TRUE(bounds->isConvex());
    ASSERT_EQ(bounds->getPointCount(), 3u);
    EXPECT_EQ(bounds->getPoint(2).x, 5.f);
}

TEST_F(ShapeTest, OutlineSwitchSetsTheBaseThickness)
{
    Shape shape;
    shape.setOutlineEnabled(false);
    EXPECT_FALSE(shape.isOutlineEnabled());
    EXPECT_EQ(shape.getOutlineThickness(), 0.f);
    shape.setOutlineEnabled(true);
    // Switching on sets the thickness to 1; switching off sets it to 0, which is how the base
    // class draws no outline.
    EXPECT_EQ(shape.getOutlineThickness(), 1.f);
}

// A copy takes over points, position, both switches and the colours, own ones included. Id, z
// order and visibility belong to the single object and start afresh, so two shapes never share an
// id here.
TEST_F(ShapeTest, CopyAndCloneKeepGeometryAndColoursWithAFreshGraphicPart)
{
    const std::unique_ptr<Shape> original = Shape::makeRectangle(3, 4, 2, 2, Green, Blue, false);
    original->setPointFillColor(1, Red);
    original->setOutlineEnabled(false);
    // Values other than the defaults, so that a copy which wrongly took them over would be seen
    // below.
    original->setZOrder(5);
    original->setVisible(false);

    const Shape copy(*original);
    const std::unique_ptr<Shape> clone(original->clone());
    // The casts give both entries the same type, which the braced list needs. The clone is a raw
    // pointer from the call, owned by the unique_ptr.
    for (const Shape* made : {static_cast<const Shape*>(&copy), static_cast<const Shape*>(clone.get())})
    {
        EXPECT_NE(made->getId(), original->getId());
        expectPoints(pointsOf(*made), pointsOf(*original), 0.f, "copy");
        EXPECT_EQ(positionOf(*made), sf::Vector2f(3, 4));
        EXPECT_FALSE(made->isFillEnabled());
        EXPECT_FALSE(made->isOutlineEnabled());
        EXPECT_EQ(channels(made->getPointFillColor(0)), "0 255 0 255");
        EXPECT_EQ(channels(made->getPointFillColor(1)), "255 0 0 255");
        EXPECT_EQ(channels(made->getPointOutlineColor(1)), "0 0 255 255");
        EXPECT_EQ(made->getZOrder(), 0);
        EXPECT_TRUE(made->isVisible());
    }
    EXPECT_NE(copy.getId(), clone->getId());
}

TEST_F(ShapeTest, DrawOrderUsesTheShapesZOrder)
{
    Shape back, front;
    back.setZOrder(-2);
    front.setZOrder(4);
    EXPECT_TRUE(ombel::Graphic::compareZOrder(&back, &front));
    EXPECT_FALSE(ombel::Graphic::compareZOrder(&front, &back));
    // Equal elements must not count as ordered before each other, or the comparison could not be
    // used for sorting.
    EXPECT_FALSE(ombel::Graphic::compareZOrder(&front, &front));
}

// The writer puts out the colour a point is drawn with, own or default. Point 0 has no own fill
// and gets the green default; point 1 has no own outline and gets the white one. The comparison
// covers the whitespace too, including the lines that start without tabs.
TEST_F(ShapeTest, WriterLaysOutTheBlockWithPointsAsDrawn)
{
    Shape shape;
    shape.addPoint(1, 2);
    shape.addPoint(3.5f, -4, Red);
    shape.setPointOutlineColor(0, Blue);
    shape.setFillColor(Green);
    shape.setFillEnabled(false);

    std::ostringstream out;
    shape.print(out);
    // The id is handed out at run time, so the expected text takes it from the shape.
    const std::string expected = "\t\t\tShape\n\t\t\t{\nid " + std::to_string(shape.getId()) +
                                 "\n"
                                 "\t\t\t\tGraphicPoint 0\n"
                                 "\t\t\t\t{ \n"
                                 "\t\t\t\t\tposition { x 1 y 2 }\n"
                                 "\t\t\t\t\tcolor { r 0 g 255 b 0 a 255 }\n"
                                 "\t\t\t\t\toutlineColor { r 0 g 0 b 255 a 255 }\n"
                                 "\t\t\t\t}\n"
                                 "\t\t\t\tGraphicPoint 1\n"
                                 "\t\t\t\t{ \n"
                                 "\t\t\t\t\tposition { x 3.5 y -4 }\n"
                                 "\t\t\t\t\tcolor { r 255 g 0 b 0 a 255 }\n"
                                 "\t\t\t\t\toutlineColor { r 255 g 255 b 255 a 255 }\n"
                                 "\t\t\t\t}\n"
                                 "\t\t\t\tenableFill 0\n"
                                 "\t\t\t\tenableOutline 1\n"
                                 "position { x 0 y 0 }\n"
                                 "scale { x 1 y 1 }\n"
                                 "origin { x 0 y 0 }\n"
                                 "rotation 0\n"
                                 "blendMode Alpha\n"
                                 "\t\t\t}\n";
    EXPECT_EQ(out.str(), expected);
}

// Points come back in order with the colours they were drawn in (own or default) as their own colours.
TEST_F(ShapeTest, BlockRoundTripKeepsPointsColoursSwitchesAndId)
{
    const std::unique_ptr<Shape> original = Shape::makeCircle(0, 0, 10, Green, false);
    original->setOutlineColor(Blue);
    original->setPointFillColor(3, Red);
    // Index 40 is the last of the circle's 41 points, so an own colour at the very end is covered
    // as well.
    original->setPointOutlineColor(40, Red);
    original->setOutlineEnabled(false);
    original->setZOrder(2);

    std::ostringstream out;
    original->print(out);
    std::string rest;
    const std::unique_ptr<Shape> read = readShape(out.str() + "after\n", &rest);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(rest, "after");

    // The coordinates went through decimal text, which keeps fewer digits than a float, so exact
    // equality cannot be asked for.
    expectPoints(pointsOf(*read), pointsOf(*original), 1e-4f, "points");
    for (int i = 0; i < 41; ++i)
    {
        EXPECT_EQ(channels(read->getPointFillColor(i)), channels(original->getPointFillColor(i))) << i;
        EXPECT_EQ(channels(read->getPointOutlineColor(i)), channels(original->getPointOutlineColor(i))) << i;
    }
    EXPECT_FALSE(read->isFillEnabled());
    EXPECT_FALSE(read->isOutlineEnabled());
    EXPECT_EQ(read->getOutlineThickness(), 0.f);
    // A shape that is read takes the id from its block, whereas a copy gets a new one.
    EXPECT_EQ(read->getId(), original->getId());
    EXPECT_TRUE(collected.empty()) << collected;
}

TEST_F(ShapeTest, ReaderHandlesMissingBracesNestedBlocksAndLooseKeys)
{
    const std::string text = "Shape\n{\n"
                             "id 77123\n"
                             "thickness 3.5\n"
                             "GraphicPoint 0\n"
                             "enableFill no\n"
                             "GraphicPoint 1\n{\nposition { x 4 y 5 }\nsize 3\ncolor { g 9 }\n}\n"
                             "rotation 30\n"
                             "Unknown child\n{\nkey value\n}\n"
                             "blendMode Add\n"
                             "}\n"
                             "after\n";
    std::string rest;
    const std::unique_ptr<Shape> shape = readShape(text, &rest);
    ASSERT_NE(shape, nullptr);
    // The whole log is compared, so the point without a brace must be the sole complaint: the key
    // size inside a point and the unknown nested block pass without a message.
    EXPECT_EQ(collected, "Error while loading Shape : invalid syntax near GraphicPoint, '{' missing\n");
    EXPECT_EQ(shape->getId(), 77123u);
    EXPECT_EQ(shape->getOutlineThickness(), 3.5f);
    expectPoints(pointsOf(*shape), {{4, 5}}, 0.f, "only the point with its block");
    // Channels the block leaves out read as 0, except alpha, which is 255. The point has no
    // outlineColor line at all and so shows the white default.
    EXPECT_EQ(channels(shape->getPointFillColor(0)), "0 9 0 255");
    EXPECT_EQ(channels(shape->getPointOutlineColor(0)), "255 255 255 255");
    // Fill stays on although the line after the point without a brace says enableFill no.
    EXPECT_TRUE(shape->isFillEnabled());
    EXPECT_TRUE(shape->isOutlineEnabled());
    EXPECT_EQ(shape->getRotation(), 30.f);
    // The nested block's "}" does not end the shape's block: the lines after it are still the shape's.
    std::ostringstream out;
    // The blend mode is checked by writing the shape out again and looking for its line.
    shape->print(out);
    EXPECT_NE(out.str().find("blendMode Add"), std::string::npos);
    EXPECT_EQ(rest, "after");
}

TEST_F(ShapeTest, ReaderStopsAtTheBlocksEndEvenInsideABrokenPoint)
{
    // The input ends inside the point. The shape itself still comes back, but a point whose block
    // was not closed is not added.
    const std::unique_ptr<Shape> unclosed = readShape("Shape\n{\nGraphicPoint 0\n{\nposition { x 1 y 1 }\n");
    ASSERT_NE(unclosed, nullptr);
    EXPECT_EQ(unclosed->getPointCount(), 0u);

    // A point key right before the block's "}" does not take that brace as its own.
    std::string rest;
    const std::unique_ptr<Shape> cut = readShape("Shape\n{\nGraphicPoint 0\n}\nafter\n", &rest);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getPointCount(), 0u);
    EXPECT_EQ(rest, "after");
}

} // namespace
