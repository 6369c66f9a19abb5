#ifndef OMBEL_SHAPE_H
#define OMBEL_SHAPE_H

#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/GeomShape.h"
#include "Physics/Vector2.h"
#include "graphics/Color.h"
#include "graphics/Graphic.h"

#include <SFML/Graphics/Shape.hpp>

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ombel
{

/// A drawable polygon: points in local coordinates drawn as a filled triangle fan around the local origin and as a
/// closed one-pixel outline, each point in a colour of its own or the shape's default. The geometry, colours and
/// thickness kept by the sf::Shape base are not used for drawing. Written and read as a "Shape" block. Reference
/// parameters are read during the call only: the shape keeps copies.
class Shape : public sf::Shape, public Graphic
{
public:
    /// Number of points of a circle outline.
    static constexpr int CirclePointCount = 41;

    /// No points, fill and outline on, white default colours.
    Shape();
    /// Copies the transform, switches, points and colours; the graphic part is fresh (new id, default flags).
    Shape(const Shape& other);
    /// Copies the transform only.
    explicit Shape(const sf::Shape& other);
    /// Outline of a geometric shape placed at its centre: a circle's outline, a two-point convex's band, another
    /// convex's points; any other shape gives no points.
    explicit Shape(const kinra::GeomShape<float>& shape);
    explicit Shape(const kinra::Circle<float>& circle);
    explicit Shape(const kinra::Convex<float>& convex);
    Shape& operator=(const Shape&) = delete;
    ~Shape() override;

    /// A new copy, owned by the caller.
    Shape* clone() const override;

    using Graphic::update;

    std::size_t getPointCount() const override;
    /// (0, 0) when index is out of range.
    sf::Vector2f getPoint(std::size_t index) const override;
    /// Ignored when index is out of range.
    virtual void setPoint(std::size_t index, float x, float y);
    void addPoint(float x, float y);
    /// Appends a point with a fill colour of its own.
    void addPoint(float x, float y, const Color& fill);

    // Transform changes through the graphic interface; none raises an event but setPosition's.
    using Graphic::getPosition;
    /// The z-order.
    int getDrawOrder() const override { return m_zOrder; }
    using Graphic::move;
    using Graphic::setPosition;
    using Graphic::setScale;
    /// A convex of the points in local coordinates; an empty handle when there are none.
    tools::SharedCounted<kinra::GeomShape<float>> getBounds() const override;
    void animate() override {}
    void onActivate() override {}

    bool isFillEnabled() const { return m_fillEnabled; }
    void setFillEnabled(bool enabled) { m_fillEnabled = enabled; }
    bool isOutlineEnabled() const { return m_outlineEnabled; }
    /// Also sets the base's outline thickness to 1 or 0.
    void setOutlineEnabled(bool enabled);

    /// The default fill colour: points without their own, and the fan's centre.
    void setFillColor(const Color& color) { m_defaultFillColor = color; }
    /// The default outline colour of points without their own.
    void setOutlineColor(const Color& color) { m_defaultOutlineColor = color; }
    Color getDefaultFillColor() const { return m_defaultFillColor; }
    Color getDefaultOutlineColor() const { return m_defaultOutlineColor; }

    /// Gives the point at index a colour of its own; own colours stay keyed by index when points change.
    void setPointFillColor(int index, const Color& color);
    void setPointOutlineColor(int index, const Color& color);
    /// The point's own colour, or the default one.
    Color getPointFillColor(int index) const;
    Color getPointOutlineColor(int index) const;
    void clearPointFillColors() { m_pointFillColors.clear(); }
    void clearPointOutlineColors() { m_pointOutlineColors.clear(); }

    /// Called with each shape drawn (visible, with points) and the transform it is drawn under (its own within the
    /// target's states), before its vertices go out; empty: none. Main thread only; a checker's, never the game's.
    using DrawObserver = std::function<void(const Shape&, const sf::Transform&)>;
    static void setDrawObserver(DrawObserver observer);

    /// Writes the "Shape" block; every point block carries the point's colours as drawn.
    void print(std::ostream& stream) const override;
    /// Reads the block from after its "{" line to its "}" or the end of the stream. Point blocks append points, in
    /// the order of the blocks; their colours become the points' own.
    void read(std::istream& stream) override;

    /// The band of width 1 from (x1, y1) to (x2, y2), in world coordinates at transform position (0, 0).
    static std::unique_ptr<Shape> makeLine(float x1, float y1, float x2, float y2);
    /// The band of width thickness (half on each side) from (x1, y1) to (x2, y2), filled and outlined in colour;
    /// its points lie around the segment's middle, which is the transform position.
    static std::unique_ptr<Shape> makeLine(float x1, float y1, float x2, float y2, float thickness,
                                           const Color& colour);
    /// A circle outline around (x, y) filled with fill.
    static std::unique_ptr<Shape> makeCircle(float x, float y, float radius, const Color& fill, bool fillEnabled);
    /// The rectangle (0, 0) to (width, height) placed at (x, y).
    static std::unique_ptr<Shape> makeRectangle(float x, float y, float width, float height, const Color& fill,
                                                const Color& outline, bool fillEnabled);

    /// The four corners of the band of width 1 along p0 to p1: p0 + n/2, p1 + n/2, p1 - n/2, p0 - n/2 with n the
    /// unit normal (d.y, -d.x) of d = p1 - p0. A segment of length 0 gives four times p0.
    static std::vector<sf::Vector2f> bandPoints(const sf::Vector2f& p0, const sf::Vector2f& p1);
    /// The same band thickness wide: the normal is scaled by thickness.
    static std::vector<sf::Vector2f> bandPoints(const sf::Vector2f& p0, const sf::Vector2f& p1, float thickness);
    /// The CirclePointCount points of a circle outline of radius (2 when radius is 0) around the origin: (0, radius)
    /// turned by a full turn over CirclePointCount at a time through the cosine table, which works in whole degrees.
    static std::vector<sf::Vector2f> circlePoints(float radius);

protected:
    sf::Transformable* transformable() override { return this; }
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    void setFromGeomShape(const kinra::GeomShape<float>& shape);
    /// Reads a point block after its "GraphicPoint" key. Returns false when the block has no "{": word then holds
    /// the word read in its place.
    [[nodiscard]] bool readPoint(std::istream& stream, std::string& word);

    bool m_fillEnabled;
    bool m_outlineEnabled;
    std::vector<sf::Vector2f> m_points;
    std::map<int, Color> m_pointFillColors;
    std::map<int, Color> m_pointOutlineColors;
    Color m_defaultFillColor;
    Color m_defaultOutlineColor;
};

} // namespace ombel

#endif
