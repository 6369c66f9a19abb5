/*
 * Turns the outlines of an SVG drawing into static colliders. The walk in load hands elements to
 * readElement, which picks the shapes by tag and id and passes them to a reader for their kind.
 * Polygons, polylines and rects go as text through addCollidersFromPoints, which limits the points
 * to the canvas and builds one convex or a chain of segments; lines go straight to addSegment.
 * Both routes end in addCollider. The file name and canvas are members that load must set before
 * the walk, since the readers use them.
 */
#include "Physics/SvgShapeReader.h"

#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/Convex.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PolygonFunctions.h"
#include "Physics/PoundedPoint.h"
#include "Physics/Segment.h"
#include "Physics/detail/ShapeAccess.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"

#include <tinyxml.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ios>
#include <sstream>

namespace kinra
{

namespace
{

/// Side of the canvas when the drawing does not give both sizes.
constexpr float kDefaultCanvasSize = 1900.0f;

/// Squared distance below which two points count as one.
constexpr float kSamePointDistance = 0.0001f;

// Squared lengths are compared, which spares the root: a limit of 0.0001 means that points up to
// 0.01 apart count as one.
bool isSamePoint(const Point<float>& a, const Point<float>& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy <= kSamePointDistance;
}

/// A size attribute: the text before its first "px", parsed into size; size is kept when it does not parse.
void readSize(const char* text, float& size)
{
    std::string value(text);
    // "800px" becomes "800"; text without the unit is parsed whole.
    const std::string::size_type unit = value.find("px");
    if (unit != std::string::npos)
        value.erase(unit);
    tools::fromString(size, value, std::dec);
}

/// The whole text (blanks around it aside) as a finite float; false when it is no number or not finite.
bool parseFinite(const std::string& text, float& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const float parsed = std::strtof(start, &end);
    // When strtof reads no number it leaves end at the start of the text.
    if (end == start)
        return false;
    // Leading blanks are skipped by strtof itself. Trailing ones are stepped over here, so that
    // only a real remainder, as in "12abc", fails the test below.
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    // strtof also accepts "inf" and "nan" and turns an overflow such as "1e99" into infinity, so
    // the finite test is needed as well. On failure value stays unchanged.
    if (*end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

/// Why a points text cannot be a shape: a coordinate that is no finite number, or an odd count of them; "" when
/// neither. Coordinates are separated by commas and blanks.
std::string pointsProblem(const std::string& text)
{
    std::size_t count = 0;
    std::string::size_type start = 0;
    while (start < text.size())
    {
        const std::string::size_type end = text.find_first_of(", \t\n\r\f\v", start);
        const std::string token = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        // Neighbouring separators, as in "1, 2", leave empty tokens that are not coordinates.
        if (token.empty())
            continue;
        float ignored = 0;
        if (!parseFinite(token, ignored))
            return "coordinate \"" + token + "\" is not a finite number";
        ++count;
    }
    // "0,0 10" holds three coordinates, leaving the last x without a y. An empty text counts zero
    // and passes, but yields no points later.
    if (count % 2 != 0)
        return "an odd count of coordinates (" + std::to_string(count) + ")";
    return std::string();
}

// Each axis is limited on its own: on a 100 x 100 canvas (120, -5) becomes (100, 0).
Point<float> clampToCanvas(Point<float> point, const Vector2<float>& canvas)
{
    if (point.x < 0)
        point.x = 0;
    else if (point.x > canvas.x)
        point.x = canvas.x;
    if (point.y < 0)
        point.y = 0;
    else if (point.y > canvas.y)
        point.y = canvas.y;
    return point;
}

} // namespace

SvgShapeReader::SvgShapeReader(PhysicGroup& group, const std::string& filter)
    : m_group(group), m_filter(filter), m_canvas(kDefaultCanvasSize, kDefaultCanvasSize)
{
}

bool SvgShapeReader::load(const std::string& file)
{
    m_file = file;
    TiXmlDocument document;
    if (!document.LoadFile(file.c_str()))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr)
        return false;

    // Reset on each load, so that a reader used again does not keep the canvas of the previous
    // file. The default also remains for a size that does not parse.
    m_canvas = Vector2<float>(kDefaultCanvasSize, kDefaultCanvasSize);
    const char* width = root->Attribute("width");
    const char* height = root->Attribute("height");
    if (width != nullptr && height != nullptr)
    {
        readSize(width, m_canvas.x);
        readSize(height, m_canvas.y);
    }

    // Walks the elements without recursion. A "g" is entered down the chain of its first child elements; the
    // other children are reached as siblings, climbing back up as far as the walk went down.
    const TiXmlElement* current = root->FirstChildElement();
    // Levels below the root's children. For a "g" holding a and b, followed by c, the walk goes
    // down to a (depth 1), on to b, climbs to the "g" (depth 0) and moves on to c. Climbing stops
    // at 0, so the walk ends after the root's last child instead of leaving the root.
    int depth = 0;
    while (current != nullptr)
    {
        const char* display = current->Attribute("display");
        if (display == nullptr || std::string(display) != "none")
        {
            if (current->ValueStr() == "g")
            {
                while (const TiXmlElement* child = current->FirstChildElement())
                {
                    current = child;
                    ++depth;
                }
            }
            // An empty "g" arrives here too and is dropped by its name.
            readElement(*current);
        }

        const TiXmlElement* next = current->NextSiblingElement();
        while (next == nullptr && depth >= 1)
        {
            current = current->Parent()->ToElement();
            --depth;
            next = current->NextSiblingElement();
        }
        current = next;
    }
    return true;
}

void SvgShapeReader::readElement(const TiXmlElement& element)
{
    const std::string& name = element.ValueStr();
    if (name != "polygon" && name != "polyline" && name != "line" && name != "rect")
        return;
    // The filter may stand anywhere in the id: "wall" accepts "wall_3". A shape without an id is
    // passed over without a log line.
    const char* id = element.Attribute("id");
    if (id == nullptr || std::string(id).find(m_filter) == std::string::npos)
        return;

    if (name == "polygon")
        readPointsElement(element, true);
    else if (name == "polyline")
        readPointsElement(element, false);
    else if (name == "line")
        readLine(element);
    else
        readRect(element);
}

void SvgShapeReader::refuse(const TiXmlElement& element, const std::string& problem) const
{
    // A missing id is printed as empty text, since a null pointer must not reach "%s".
    const char* id = element.Attribute("id");
    tools::Logger::print(stderr, "%s: %s \"%s\" refused: %s\n", m_file.c_str(), element.Value(),
                         id != nullptr ? id : "", problem.c_str());
}

bool SvgShapeReader::numberAttribute(const TiXmlElement& element, const char* name, bool size, float& value) const
{
    // Set first, so that a missing attribute can return true with 0 already in place.
    value = 0;
    const char* text = element.Attribute(name);
    if (text == nullptr)
        return true;
    if (!parseFinite(text, value))
    {
        refuse(element, std::string(name) + " \"" + text + "\" is not a finite number");
        return false;
    }
    if (size && value < 0)
    {
        refuse(element, std::string(name) + " " + text + " is negative");
        return false;
    }
    return true;
}

void SvgShapeReader::readPointsElement(const TiXmlElement& element, bool closed)
{
    const char* points = element.Attribute("points");
    if (points == nullptr)
        return;
    // Checked before parsing, because parsePoints has no way to report bad text and would carry on
    // with the previous value.
    const std::string problem = pointsProblem(points);
    if (!problem.empty())
    {
        refuse(element, problem);
        return;
    }
    std::string text(points);
    eraseChar('\n', text);
    eraseChar('\t', text);
    addCollidersFromPoints(m_canvas, text, closed);
}

void SvgShapeReader::readLine(const TiXmlElement& element)
{
    // Line ends are not limited to the canvas; a missing coordinate is 0.
    Point<float> start;
    Point<float> end;
    // The chain stops at the first bad attribute, so an element is refused and logged once at
    // most.
    if (!numberAttribute(element, "x1", false, start.x) || !numberAttribute(element, "y1", false, start.y) ||
        !numberAttribute(element, "x2", false, end.x) || !numberAttribute(element, "y2", false, end.y))
        return;
    // Ends that coincide give the segment no direction, so nothing is added.
    if (!isSamePoint(start, end))
        addSegment(start, end);
}

void SvgShapeReader::readRect(const TiXmlElement& element)
{
    // Without both sizes there is no rectangle; a missing corner coordinate is 0.
    if (element.Attribute("width") == nullptr || element.Attribute("height") == nullptr)
        return;
    float width = 0;
    float height = 0;
    float x = 0;
    float y = 0;
    if (!numberAttribute(element, "width", true, width) || !numberAttribute(element, "height", true, height) ||
        !numberAttribute(element, "x", false, x) || !numberAttribute(element, "y", false, y))
        return;

    // The rectangle is written as a points text to share the polygon route, canvas limit included:
    // x 10, y 20, width 30, height 40 gives "10,20 40,20 40,60 10,60 ".
    std::ostringstream text;
    text << x << ',' << y << ' ' << x + width << ',' << y << ' ' << x + width << ',' << y + height << ' ' << x << ','
         << y + height << ' ';
    addCollidersFromPoints(m_canvas, text.str(), true);
}

std::vector<Point<float>> SvgShapeReader::parsePoints(const std::string& text)
{
    std::vector<Point<float>> points;
    // Declared outside the loop, so that a coordinate that does not parse keeps the value of the
    // pair before.
    Point<float> point;
    std::string rest = text;
    while (!rest.empty())
    {
        // A number without a comma after it cannot start a pair: the list ends there.
        const std::string::size_type comma = rest.find(',');
        if (comma == std::string::npos)
            break;
        // For "1,2 3,4" the first pass takes x = 1 up to the comma and y = 2 up to the blank,
        // leaving "3,4". The second finds no blank after "4", takes the whole rest as y and clears
        // it, which ends the loop.
        tools::fromString(point.x, rest.substr(0, comma), std::dec);
        rest.erase(0, comma + 1);

        const std::string::size_type blank = rest.find(' ');
        tools::fromString(point.y, rest.substr(0, blank), std::dec);
        if (blank == std::string::npos)
            rest.clear();
        else
            rest.erase(0, blank + 1);
        tools::trimLeft(rest);
        points.push_back(point);
    }
    return points;
}

int SvgShapeReader::addCollidersFromPoints(const Vector2<float>& canvas, const std::string& text, bool closed)
{
    std::vector<Point<float>> points = parsePoints(text);
    // Limiting comes before the convexity test, so the outline is judged in the form the collider
    // will have.
    for (Point<float>& point : points)
        point = clampToCanvas(point, canvas);
    const int pairs = static_cast<int>(points.size());

    if (closed && pairs >= 1 && isConvexPolygon(points))
    {
        // Points limited to the canvas may fall on one another; a corner is kept once.
        std::vector<Point<float>> corners;
        for (const Point<float>& point : points)
        {
            if (corners.empty() || !isSamePoint(corners.back(), point))
                corners.push_back(point);
        }
        // An outline may repeat its first point at the end; that copy goes too. The size check
        // keeps one corner when all of them coincide.
        while (corners.size() > 1 && isSamePoint(corners.back(), corners.front()))
            corners.pop_back();

        // Corners are stored relative to the center, so they are shifted back by the average,
        // which then becomes the center. The square (0, 0) to (10, 10) ends with center (5, 5) and
        // corners at ±5. Doing only one of the two steps would displace the shape.
        Convex<float> convex(corners);
        const PoundedPoint<float> average = convex.computeCenter();
        convex.translatePoints(Vector2<float>(-average.x, -average.y));
        detail::ShapeAccess::centre(convex) = PoundedPoint<float>(average.x, average.y, 1);
        addCollider(convex);
        // Counts the pairs read, not the corners kept after merging.
        return pairs;
    }

    // Starts at 1 because each segment joins a point to the one before it; a single pair therefore
    // adds nothing.
    for (int i = 1; i < pairs; ++i)
    {
        if (!isSamePoint(points[i - 1], points[i]))
            addSegment(points[i - 1], points[i]);
    }
    // Three pairs A, B, C give AB, BC and the closing CA. With two pairs the closing segment would
    // only retrace the first, and the count also keeps back and front off an empty list.
    if (pairs > 2 && !isSamePoint(points.back(), points.front()))
        addSegment(points.back(), points.front());
    return pairs;
}

void SvgShapeReader::addSegment(const Point<float>& a, const Point<float>& b)
{
    // The constructor leaves the center at (0, 0), so the ends are made relative to the middle and
    // the center is set afterwards. From (0, 0) to (10, 4) the middle is (5, 2) and the ends are
    // (-5, -2) and (5, 2).
    const PoundedPoint<float> middle = weightedCentroid({PoundedPoint<float>(a), PoundedPoint<float>(b)});
    Segment<float> segment(Point<float>(a.x - middle.x, a.y - middle.y), Point<float>(b.x - middle.x, b.y - middle.y));
    detail::ShapeAccess::centre(segment) = middle;
    addCollider(segment);
}

void SvgShapeReader::addCollider(const GeomShape<float>& shape)
{
    // The collider is fully set up before addObject, so the group receives it already active and
    // static. Nothing here deletes it or keeps the pointer.
    auto* collider = new ColliderObject(new BoundingConvex(shape));
    collider->setFromSvg(true);
    collider->setActive(true);
    collider->setStatic(true);
    collider->linearDamping = 1.0f;
    m_group.addObject(collider);
}

} // namespace kinra
