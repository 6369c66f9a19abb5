/*
 * Builds, draws, saves and loads polygons made of local points. The constructors and make
 * functions fill the point list, using shared helpers for circles and bands, and place the shape
 * through its transform; drawing turns that list into a triangle fan and a closed line. Own
 * colours sit in maps keyed by point index, and lookups fall back to the defaults. The text form
 * depends on order: point blocks must come before keys left to the shared attribute reader, since
 * that reader takes the rest of the block.
 */
#include "graphics/Shape.h"

#include "Physics/Point.h"
#include "Physics/RotationMatrix.h"
#include "utils/Logger.h"
#include "utils/StreamFunctions.h"

#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cstdlib>
#include <string>
#include <utility>

namespace ombel
{

namespace
{

const Color White(255, 255, 255, 255);

// A miss adds no entry to the map, so a point without its own colour keeps following later changes
// of the default.
Color colorOf(const std::map<int, Color>& own, int index, const Color& fallback)
{
    const auto found = own.find(index);
    return found != own.end() ? found->second : fallback;
}

/// The observer of every shape drawn, empty unless a checker set one.
Shape::DrawObserver& shapeDrawObserver()
{
    static Shape::DrawObserver observer;
    return observer;
}

} // namespace

Shape::Shape() : m_fillEnabled(true), m_outlineEnabled(true), m_defaultFillColor(White), m_defaultOutlineColor(White) {}

Shape::Shape(const Shape& other)
    : sf::Shape(other), Graphic(), m_fillEnabled(other.m_fillEnabled), m_outlineEnabled(other.m_outlineEnabled),
      m_points(other.m_points), m_pointFillColors(other.m_pointFillColors),
      m_pointOutlineColors(other.m_pointOutlineColors), m_defaultFillColor(other.m_defaultFillColor),
      m_defaultOutlineColor(other.m_defaultOutlineColor)
{
}

Shape::Shape(const sf::Shape& other)
    : sf::Shape(other), Graphic(), m_fillEnabled(true), m_outlineEnabled(true), m_defaultFillColor(White),
      m_defaultOutlineColor(White)
{
}

Shape::Shape(const kinra::GeomShape<float>& shape) : Shape()
{
    setFromGeomShape(shape);
}

Shape::Shape(const kinra::Circle<float>& circle) : Shape()
{
    setFromGeomShape(circle);
}

Shape::Shape(const kinra::Convex<float>& convex) : Shape()
{
    setFromGeomShape(convex);
}

Shape::~Shape() = default;

Shape* Shape::clone() const
{
    return new Shape(*this);
}

// Expects a shape that has no points yet, because the convex branch appends. The points are stored
// as the geometry gives them, and the centre goes into the transform alone.
void Shape::setFromGeomShape(const kinra::GeomShape<float>& shape)
{
    if (shape.isCircle())
    {
        m_points = circlePoints(shape.getRadius());
    }
    else if (shape.isConvex())
    {
        if (const auto* convex = dynamic_cast<const kinra::Convex<float>*>(&shape))
        {
            const auto& points = convex->getPoints();
            // Two points enclose no area to fill, so they are widened into a four-cornered band.
            if (points.size() == 2)
            {
                m_points = bandPoints(sf::Vector2f(points[0].x, points[0].y), sf::Vector2f(points[1].x, points[1].y));
            }
            else
            {
                for (const auto& point : points)
                    m_points.emplace_back(point.x, point.y);
            }
        }
    }
    // Sets the position on the SFML base directly, so the event of the graphic interface's
    // setPosition is not raised.
    sf::Transformable::setPosition(shape.getCenter().x, shape.getCenter().y);
}

std::size_t Shape::getPointCount() const
{
    return m_points.size();
}

sf::Vector2f Shape::getPoint(std::size_t index) const
{
    return index < m_points.size() ? m_points[index] : sf::Vector2f(0.f, 0.f);
}

void Shape::setPoint(std::size_t index, float x, float y)
{
    if (index < m_points.size())
        m_points[index] = sf::Vector2f(x, y);
}

void Shape::addPoint(float x, float y)
{
    m_points.emplace_back(x, y);
}

void Shape::addPoint(float x, float y, const Color& fill)
{
    m_points.emplace_back(x, y);
    // The new point's index is the size after appending, less one: the fourth point gets key 3.
    m_pointFillColors[static_cast<int>(m_points.size()) - 1] = fill;
}

// Each call builds a new convex, so points changed later do not reach a handle given out earlier.
// The transform is not applied.
tools::SharedCounted<kinra::GeomShape<float>> Shape::getBounds() const
{
    if (m_points.empty())
        return {};
    std::vector<kinra::Point<float>> points;
    points.reserve(m_points.size());
    for (const sf::Vector2f& point : m_points)
        points.emplace_back(point.x, point.y);
    return tools::SharedCounted<kinra::GeomShape<float>>(new kinra::Convex<float>(points));
}

void Shape::setOutlineEnabled(bool enabled)
{
    m_outlineEnabled = enabled;
    setOutlineThickness(enabled ? 1.f : 0.f);
}

// The index is not checked against the points: a colour set for index 3 on a three-point shape
// waits in the map and applies once a fourth point is added.
void Shape::setPointFillColor(int index, const Color& color)
{
    m_pointFillColors[index] = color;
}

void Shape::setPointOutlineColor(int index, const Color& color)
{
    m_pointOutlineColors[index] = color;
}

Color Shape::getPointFillColor(int index) const
{
    return colorOf(m_pointFillColors, index, m_defaultFillColor);
}

Color Shape::getPointOutlineColor(int index) const
{
    return colorOf(m_pointOutlineColors, index, m_defaultOutlineColor);
}

// Replaces the previous observer. An empty function switches observing off, since draw tests it
// before calling.
void Shape::setDrawObserver(DrawObserver observer)
{
    shapeDrawObserver() = std::move(observer);
}

void Shape::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    // Drawing runs the per-frame gate whether or not the shape is on a layer; the shape itself is not const.
    const_cast<Shape*>(this)->Graphic::update();
    // Tested after the update, so hidden and empty shapes still get theirs. Past this line there
    // is at least one point, which the closing vertices fan[1] and strip[0] rely on.
    if (!m_visible || m_points.empty())
        return;

    states.blendMode = toSfBlendMode(m_blendMode);
    // The shape's own transform is multiplied on the right, so it acts on the local points first
    // and the one passed in by the target acts on the result.
    states.transform *= getTransform();
    if (shapeDrawObserver())
        shapeDrawObserver()(*this, states.transform);
    states.texture = nullptr;

    const std::size_t count = m_points.size();
    if (m_fillEnabled)
    {
        // The fan holds the local origin, each point, then the first point again to close the last
        // gap. Four points give 6 vertices and so 4 triangles. Without the repeat, the wedge
        // between the last and the first point would stay open. Polygons need to surround or touch
        // the origin for the fan to match their outline.
        std::vector<sf::Vertex> fan;
        fan.reserve(count + 2);
        fan.emplace_back(sf::Vector2f(0.f, 0.f), m_defaultFillColor);
        for (std::size_t i = 0; i < count; ++i)
            fan.emplace_back(m_points[i], getPointFillColor(static_cast<int>(i)));
        fan.push_back(fan[1]);
        target.draw(fan.data(), fan.size(), sf::TriangleFan, states);
    }
    if (m_outlineEnabled)
    {
        // A line strip does not close itself, so the first point is repeated with its colour: four
        // points give 5 vertices and 4 edges.
        std::vector<sf::Vertex> strip;
        strip.reserve(count + 1);
        for (std::size_t i = 0; i < count; ++i)
            strip.emplace_back(m_points[i], getPointOutlineColor(static_cast<int>(i)));
        strip.push_back(strip[0]);
        target.draw(strip.data(), strip.size(), sf::LineStrip, states);
    }
}

// The order of the parts matters to read: the id, the point blocks and the two switches are keys
// it handles itself, whereas the first key it does not know passes the rest of the block to
// readAttributes. Point blocks written after the shared attributes would not come back through
// readPoint.
void Shape::print(std::ostream& stream) const
{
    stream << "\t\t\tShape\n";
    stream << "\t\t\t{\n";
    // The cast selects the Identifiable writer, which puts out just the id line.
    stream << static_cast<const Identifiable&>(*this);
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        const int index = static_cast<int>(i);
        stream << "\t\t\t\tGraphicPoint " << index << '\n';
        stream << "\t\t\t\t{ \n";
        stream << "\t\t\t\t\tposition " << kinra::Vector2<float>(m_points[i].x, m_points[i].y) << '\n';
        stream << "\t\t\t\t\tcolor " << getPointFillColor(index) << '\n';
        stream << "\t\t\t\t\toutlineColor " << getPointOutlineColor(index) << '\n';
        stream << "\t\t\t\t}\n";
    }
    stream << "\t\t\t\tenableFill ";
    writeBool(stream, m_fillEnabled) << '\n';
    stream << "\t\t\t\tenableOutline ";
    writeBool(stream, m_outlineEnabled) << '\n';
    writeAttributes(stream, this);
    stream << "\t\t\t}\n";
}

// Takes one key at a time, and each branch consumes its own value before the next key is fetched
// at the bottom of the loop. Reading adds to the points already present and does not clear them
// first.
void Shape::read(std::istream& stream)
{
    std::string word;
    bool more = static_cast<bool>(stream >> word);
    while (more && word != "}")
    {
        if (word == "thickness")
        {
            std::string value;
            stream >> value;
            // atof yields 0 for a word that is not a number. A later enableOutline key replaces
            // this thickness with 1 or 0.
            setOutlineThickness(static_cast<float>(std::atof(value.c_str())));
        }
        else if (word == "GraphicPoint")
        {
            // Without its "{" the word read in its place is the next key: it may be the block's "}".
            if (!readPoint(stream, word))
                continue;
        }
        else if (word == "enableFill")
        {
            readBool(stream, m_fillEnabled);
        }
        else if (word == "enableOutline")
        {
            bool enabled = true;
            readBool(stream, enabled);
            // Goes through the setter, so the base's outline thickness follows the switch.
            setOutlineEnabled(enabled);
        }
        else if (word == "id")
        {
            // The writer puts the id first: handled here, so that the point blocks after it are still ours.
            std::string value;
            stream >> value;
            setAttribute(word, value);
        }
        else
        {
            // The shared reader takes the rest of the block, nested child blocks included.
            readAttributes(stream, this, word);
            return;
        }
        more = static_cast<bool>(stream >> word);
    }
}

bool Shape::readPoint(std::istream& stream, std::string& word)
{
    stream >> word; // the point's number: points keep the order of their blocks
    // When the stream ends here, true sends the caller on to its next read, which fails and ends
    // its loop.
    if (!(stream >> word))
        return true;
    if (word != "{")
    {
        tools::Logger::print(stderr, "Error while loading Shape : invalid syntax near %s, '{' missing\n",
                             "GraphicPoint");
        return false;
    }

    kinra::Vector2<float> position;
    Color fill;
    Color outline;
    bool hasFill = false;
    bool hasOutline = false;
    // Keys may come in any order, and unknown words are passed over one by one. The point is
    // appended only at the closing brace, once its values are gathered.
    while (stream >> word)
    {
        if (word == "}")
        {
            // The size before appending is the index the new point will have. Only colours that
            // the block named are stored, so a point without them keeps using the defaults.
            const int index = static_cast<int>(m_points.size());
            m_points.emplace_back(position.x, position.y);
            if (hasFill)
                m_pointFillColors[index] = fill;
            if (hasOutline)
                m_pointOutlineColors[index] = outline;
            return true;
        }
        if (word == "position")
        {
            stream >> position;
        }
        else if (word == "color")
        {
            stream >> fill;
            hasFill = true;
        }
        else if (word == "outlineColor")
        {
            stream >> outline;
            hasOutline = true;
        }
    }
    // The stream ended before the closing brace: the unfinished point is dropped.
    return true;
}

std::unique_ptr<Shape> Shape::makeLine(float x1, float y1, float x2, float y2)
{
    auto shape = std::make_unique<Shape>();
    shape->m_points = bandPoints(sf::Vector2f(x1, y1), sf::Vector2f(x2, y2));
    return shape;
}

std::unique_ptr<Shape> Shape::makeLine(float x1, float y1, float x2, float y2, float thickness, const Color& colour)
{
    // The fill is a fan around the local origin: the band is placed around its middle.
    const sf::Vector2f middle((x1 + x2) / 2.f, (y1 + y2) / 2.f);
    auto shape = std::make_unique<Shape>();
    shape->m_points = bandPoints(sf::Vector2f(x1, y1) - middle, sf::Vector2f(x2, y2) - middle, thickness);
    // A new shape sits at (0, 0), so moving it by the middle places it there. For a line from (0,
    // 0) to (10, 0) the points run from x = -5 to 5 and the position is (5, 0).
    shape->sf::Transformable::move(middle);
    shape->m_defaultFillColor = colour;
    shape->m_defaultOutlineColor = colour;
    return shape;
}

// Only the fill is set from the arguments: the outline stays on and white, so the circle shows
// even with its fill disabled.
std::unique_ptr<Shape> Shape::makeCircle(float x, float y, float radius, const Color& fill, bool fillEnabled)
{
    auto shape = std::make_unique<Shape>();
    shape->m_points = circlePoints(radius);
    shape->sf::Transformable::move(x, y);
    shape->m_fillEnabled = fillEnabled;
    shape->m_defaultFillColor = fill;
    return shape;
}

std::unique_ptr<Shape> Shape::makeRectangle(float x, float y, float width, float height, const Color& fill,
                                            const Color& outline, bool fillEnabled)
{
    auto shape = std::make_unique<Shape>();
    // The first corner is also the fan's centre. The first and last of the fan's four triangles
    // therefore have no area, and the two between them cover the rectangle.
    shape->m_points = {sf::Vector2f(0.f, 0.f), sf::Vector2f(width, 0.f), sf::Vector2f(width, height),
                       sf::Vector2f(0.f, height)};
    shape->sf::Transformable::move(x, y);
    shape->m_fillEnabled = fillEnabled;
    shape->m_defaultFillColor = fill;
    shape->m_defaultOutlineColor = outline;
    return shape;
}

std::vector<sf::Vector2f> Shape::bandPoints(const sf::Vector2f& p0, const sf::Vector2f& p1)
{
    return bandPoints(p0, p1, 1.f);
}

// From (0, 0) to (10, 0) with thickness 2 the normal is (0, -10), normalised to (0, -1), and half
// is (0, -1). The corners are (0, -1), (10, -1), (10, 1) and (0, 1), in order around the band, so
// the outline does not cross itself.
std::vector<sf::Vector2f> Shape::bandPoints(const sf::Vector2f& p0, const sf::Vector2f& p1, float thickness)
{
    // normalize leaves a zero vector as it is, so a segment of length 0 collapses to its point.
    kinra::Vector2<float> normal(p1.y - p0.y, -(p1.x - p0.x));
    normal.normalize();
    const sf::Vector2f half(normal.x * thickness / 2.f, normal.y * thickness / 2.f);
    return {p0 + half, p1 + half, p1 - half, p0 - half};
}

std::vector<sf::Vector2f> Shape::circlePoints(float radius)
{
    const float r = radius == 0.f ? 2.f : radius;
    const kinra::Vector2<float> start(0.f, r);
    std::vector<sf::Vector2f> points;
    points.reserve(CirclePointCount);
    float angle = 0.f;
    for (int i = 0; i < CirclePointCount; ++i)
    {
        // The step is 360 / 41 degrees. It is added before the point is made, so the first point
        // lies one step away from the start and the 41st comes back to it at about 360.
        angle += 8.780488f;
        const kinra::Vector2<float> point = kinra::RotationMatrix<float>(angle) * start;
        points.emplace_back(point.x, point.y);
    }
    return points;
}

} // namespace ombel
