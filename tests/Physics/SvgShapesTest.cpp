/*
 * Checks how SVG drawings and bare point texts become colliders in a PhysicGroup. Each test loads
 * a text into a fresh group, and most then reduce the group's bodies to Outline values, which are
 * compared with expected ones within a small tolerance. The same drawing and expected list serve
 * two filters, so a change to either touches both tests. The remaining tests cover unreadable
 * files, shapes refused with a logged line, and point texts that break the pattern.
 */
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/SvgShapeReader.h"
#include "support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using kinra::PhysicGroup;
using kinra::PhysicObject;
using kinra::Vector2;

/// One collider as the tests look at it: the kind of outline, its position and its corners in world
/// coordinates.
struct Outline
{
    // Stays 0 when the body's shape is not a BoundingConvex; corners is then empty too.
    int points;
    float x;
    float y;
    std::vector<float> corners;
};

// GoogleTest uses this operator to print an Outline when a comparison fails.
std::ostream& operator<<(std::ostream& stream, const Outline& outline)
{
    stream << outline.points << " points at (" << outline.x << ", " << outline.y << "):";
    for (float value : outline.corners)
        stream << ' ' << value;
    return stream;
}

// Corners must match in order as well, so the same outline begun at another corner is unequal.
bool operator==(const Outline& a, const Outline& b)
{
    // Equal sizes are settled first, because the loop below indexes both lists with one counter.
    if (a.points != b.points || a.corners.size() != b.corners.size())
        return false;
    const auto near = [](float u, float v) { return std::abs(u - v) < 0.01f; };
    if (!near(a.x, b.x) || !near(a.y, b.y))
        return false;
    for (std::size_t i = 0; i < a.corners.size(); ++i)
    {
        if (!near(a.corners[i], b.corners[i]))
            return false;
    }
    return true;
}

/// The group's colliders in the order they were made (ascending id).
std::vector<Outline> outlines(const PhysicGroup& group)
{
    std::vector<Outline> result;
    for (const auto& entry : group.getObjects())
    {
        const PhysicObject* body = entry.second;
        kinra::BoundingShape* shape = nullptr;
        body->getBoundingShapeTo(shape);
        // The cast gives null for another kind of shape, and the outline then keeps only its
        // position.
        auto* convex = dynamic_cast<kinra::BoundingConvex*>(shape);
        Outline outline{0, body->getPosition().x, body->getPosition().y, {}};
        if (convex)
        {
            std::vector<Vector2<float>> corners;
            convex->getWorldPoints(corners);
            outline.points = static_cast<int>(corners.size());
            for (const Vector2<float>& corner : corners)
            {
                outline.corners.push_back(corner.x);
                outline.corners.push_back(corner.y);
            }
        }
        result.push_back(outline);
    }
    return result;
}

// A segment's body sits at the midpoint: (5, 5) to (15, 5) gives (10, 5).
Outline segment(float x1, float y1, float x2, float y2)
{
    return {2, (x1 + x2) / 2, (y1 + y2) / 2, {x1, y1, x2, y2}};
}

// The position is the mean of the corners, not the centroid of the area. For (0, 700), (10, 720),
// (0, 720) it is about (3.33, 713.33). At least one corner is needed, or the division is 0 / 0.
Outline convex(std::vector<float> corners)
{
    float x = 0;
    float y = 0;
    const int count = static_cast<int>(corners.size() / 2);
    for (int i = 0; i < count; ++i)
    {
        x += corners[2 * i];
        y += corners[2 * i + 1];
    }
    return {count, x / count, y / count, corners};
}

// One drawing holding every kind of element the reader knows, and some it must pass over.
const char* const kDrawing = R"(<?xml version="1.0"?>
<svg width="1280px" height="720px">
  <polygon id="collider_box" points="0,0 100,0 
	100,50 0,50"/>
  <polygon id="collider_arrow" points="0,0 20,10 0,20 10,10"/>
  <polyline id="collider_hook" points="0,0 10,0 10,10"/>
  <polyline id="collider_stick" points="0,0 10,0"/>
  <line id="collider_line" x1="5" y1="5" x2="15" y2="5"/>
  <line id="collider_dot" x1="5" y1="5" x2="5" y2="5"/>
  <rect id="collider_rect" x="10" y="20" width="30" height="40"/>
  <g display="none"><polygon id="collider_hidden" points="0,0 5,0 5,5"/></g>
  <polygon points="0,0 5,0 5,5"/>
  <polygon id="decor" points="0,0 5,0 5,5"/>
  <circle id="collider_circle" cx="5" cy="5" r="5"/>
  <g><g><polygon id="collider_deep" points="0,700 10,800 0,800"/></g><rect id="collider_inner" width="2" height="2"/></g>
  <polygon id="collider_edge" points="1200,100 1280,100 1300,-5 1400,-10"/>
</svg>
)";

// The order follows the drawing. The box stays one convex, but the arrow is not convex and becomes
// four segments. The three-point hook is closed by a third segment, while the two-point stick
// gives just one. The dot of zero length, the hidden group, the circle and the elements without a
// matching id add nothing. The inner rect has no x or y and starts at 0.
const std::vector<Outline> kColliders{
    convex({0, 0, 100, 0, 100, 50, 0, 50}),
    segment(0, 0, 20, 10),
    segment(20, 10, 0, 20),
    segment(0, 20, 10, 10),
    segment(10, 10, 0, 0),
    segment(0, 0, 10, 0),
    segment(10, 0, 10, 10),
    segment(10, 10, 0, 0),
    segment(0, 0, 10, 0),
    segment(5, 5, 15, 5),
    convex({10, 20, 40, 20, 40, 60, 10, 60}),
    // Points limited to the 1280 by 720 canvas.
    convex({0, 700, 10, 720, 0, 720}),
    convex({0, 0, 2, 0, 2, 2, 0, 2}),
    // Two corners limited onto the same place count once.
    convex({1200, 100, 1280, 100, 1280, 0}),
};

class SvgShapes : public ::testing::Test
{
protected:
    testsupport::ScriptFixture fixture;
};

TEST_F(SvgShapes, DrawingGivesTheFilteredColliders)
{
    PhysicGroup group(5);
    ASSERT_TRUE(group.loadSvg("collider", fixture.write("level.svg", kDrawing)));
    EXPECT_EQ(outlines(group), kColliders);
    for (const auto& entry : group.getObjects())
    {
        const PhysicObject* body = entry.second;
        EXPECT_EQ(body->getType(), 3);
        EXPECT_TRUE(body->isFromSvg());
        EXPECT_TRUE(body->isActive());
        EXPECT_TRUE(body->isStatic());
        EXPECT_FLOAT_EQ(body->getLinearDamping(), 1.0f);
        EXPECT_EQ(body->getShapeKind(), 1);
        // The id handed to the group's constructor above.
        EXPECT_EQ(body->getPhysicGroupId(), 5);
        EXPECT_TRUE(body->isRegistered());
    }
}

TEST_F(SvgShapes, EmptyFilterTakesEveryElementWithAnId)
{
    PhysicGroup group(0);
    ASSERT_TRUE(group.loadSvg("", fixture.write("level.svg", kDrawing)));
    std::vector<Outline> expected = kColliders;
    // Ten colliders come from the box, arrow, hook, stick and line, and the rect is the eleventh,
    // so index 11 is where "decor" belongs. The hidden polygon has the same corners but stays out,
    // as does the polygon without an id.
    expected.insert(expected.begin() + 11, convex({0, 0, 5, 0, 5, 5}));
    EXPECT_EQ(outlines(group), expected);
}

TEST_F(SvgShapes, UnreadableFilesAddNothing)
{
    PhysicGroup group(0);
    EXPECT_FALSE(group.loadSvg("", fixture.path("missing.svg")));
    // The polygon itself is complete, but its tag and the svg tag are never closed, so a broken
    // document must not leave a collider behind.
    EXPECT_FALSE(group.loadSvg("", fixture.write("broken.svg", "<svg><polygon id=\"a\" points=\"0,0 1,0 1,1\">")));
    EXPECT_TRUE(group.getObjects().empty());
}

// A shape with a number that is not finite, a negative size or an odd count of coordinates adds no collider and
// is named in one line with its file; the shapes around it are read.
TEST_F(SvgShapes, ShapesWithBadNumbersAreRefusedByName)
{
    struct Case
    {
        const char* shape;
        const char* logged; ///< after "<file>: ", "" when the shape is taken
    };
    // Negative positions are taken; only a negative width or height is refused. The last two rows
    // show this with x -5 and with x1 and y1 -5.
    const Case cases[] = {
        {R"(<polygon id="p" points="0,0 10,0 nan,10"/>)", R"(polygon "p" refused: coordinate "nan" is not a finite number)"},
        {R"(<polygon id="p" points="0,0 10,0 10,inf"/>)", R"(polygon "p" refused: coordinate "inf" is not a finite number)"},
        {R"(<polyline id="p" points="0,0 1e999,0"/>)", R"(polyline "p" refused: coordinate "1e999" is not a finite number)"},
        {R"(<polygon id="p" points="0,0 10,0 10"/>)", R"(polygon "p" refused: an odd count of coordinates (5))"},
        {R"(<polyline id="p" points="0,0,10"/>)", R"(polyline "p" refused: an odd count of coordinates (3))"},
        {R"(<polygon id="p" points="0,0 x,0 10,10"/>)", R"(polygon "p" refused: coordinate "x" is not a finite number)"},
        {R"(<rect id="r" x="0" y="0" width="-30" height="40"/>)", R"(rect "r" refused: width -30 is negative)"},
        {R"(<rect id="r" x="0" y="0" width="30" height="-inf"/>)", R"(rect "r" refused: height "-inf" is not a finite number)"},
        {R"(<rect id="r" x="nan" y="0" width="30" height="40"/>)", R"(rect "r" refused: x "nan" is not a finite number)"},
        {R"(<line id="l" x1="0" y1="0" x2="1e999" y2="5"/>)", R"(line "l" refused: x2 "1e999" is not a finite number)"},
        {R"(<line id="l" x1="0" y1="-inf" x2="5" y2="5"/>)", R"(line "l" refused: y1 "-inf" is not a finite number)"},
        {R"(<rect id="r" x="-5" y="0" width="30" height="40"/>)", ""},
        {R"(<line id="l" x1="-5" y1="-5" x2="5" y2="5"/>)", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shape);
        // The shape stands between two good triangles, so the count shows whether reading went on
        // past a refusal.
        const std::string file = fixture.write("level.svg", std::string("<svg width=\"1280\" height=\"720\">") +
                                                                "<polygon id=\"a\" points=\"0,0 10,0 10,10\"/>" + c.shape +
                                                                "<polygon id=\"b\" points=\"0,0 20,0 20,20\"/></svg>");
        // Messages pile up over the rows, so only the text added after this mark belongs to the
        // current shape.
        const std::size_t before = testsupport::ScriptFixture::messages().size();
        PhysicGroup group(0);
        // A refused shape does not make the load fail; the result stays true.
        ASSERT_TRUE(group.loadSvg("", file));
        const bool refused = *c.logged != '\0';
        EXPECT_EQ(group.getObjects().size(), refused ? 2u : 3u);
        EXPECT_EQ(testsupport::ScriptFixture::messages().substr(before),
                  refused ? file + ": " + c.logged + "\n" : std::string());
    }
}

TEST(SvgPoints, CanvasLimitsEveryPoint)
{
    PhysicGroup group(0);
    // The result counts the points read, not the colliders: two points make one segment here. x
    // 2000 is limited to 1900 and y -5 to 0.
    EXPECT_EQ(group.addCollidersFromPoints(Vector2<float>(1900, 1900), "2000,-5 0,0", false), 2);
    EXPECT_EQ(outlines(group), std::vector<Outline>{segment(1900, 0, 0, 0)});
}

TEST(SvgPoints, NonConvexPolygonSkipsZeroLengthSegments)
{
    // (2000, -5) and (2100, -10) both land on (1900, 0): no segment of zero length is made.
    PhysicGroup group(0);
    // Four points are counted although the first two coincide after limiting. Of the four sides,
    // the first has no length and is dropped, and the last closes the outline back to (1900, 0).
    EXPECT_EQ(group.addCollidersFromPoints(Vector2<float>(1900, 1900), "2000,-5 2100,-10 1900,100 1800,100", true), 4);
    const std::vector<Outline> expected{segment(1900, 0, 1900, 100), segment(1900, 100, 1800, 100),
                                        segment(1800, 100, 1900, 0)};
    EXPECT_EQ(outlines(group), expected);
}

struct PointsCase
{
    const char* text;
    std::vector<float> coordinates;
};

// Texts that do not follow the "x,y x,y" pattern end the list instead of being read forever.
TEST(SvgPoints, MalformedTextEndsTheList)
{
    // This parser is more lenient than loading a file: "1,2,3" yields (1, 2) here, whereas an odd
    // count in a file refuses the whole shape. Letters repeat the pair before them, so "4,5 a,b"
    // gives (4, 5) twice, and "5, 6" ends as (5, 0) because a blank follows the comma.
    const std::vector<PointsCase> cases{
        {"", {}},
        {"10", {}},
        {"1 2 3", {}},
        {"0,0 10", {0, 0}},
        {"0,0 10 20", {0, 0}},
        {"0,0 10,5 ", {0, 0, 10, 5}},
        {"0,0     10,5", {0, 0, 10, 5}},
        {"1,2,3", {1, 2}},
        {"4,5 a,b", {4, 5, 4, 5}},
        {"0,0 ,", {0, 0, 0, 0}},
        {"5, 6", {5, 0}},
        {",,,,", {0, 0}},
    };
    for (const PointsCase& test : cases)
    {
        std::vector<float> coordinates;
        for (const kinra::Point<float>& point : kinra::SvgShapeReader::parsePoints(test.text))
        {
            coordinates.push_back(point.x);
            coordinates.push_back(point.y);
        }
        EXPECT_EQ(coordinates, test.coordinates) << '"' << test.text << '"';

        PhysicGroup group(0);
        // Points are counted even where they make no segment, as with the lone (1, 2) of "1,2,3".
        EXPECT_EQ(group.addCollidersFromPoints(Vector2<float>(1900, 1900), test.text, false),
                  static_cast<int>(test.coordinates.size() / 2))
            << '"' << test.text << '"';
    }
}

} // namespace
