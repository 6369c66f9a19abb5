/*
 * Turns a light and the obstacles around it into coloured triangles covering only what the light
 * reaches. An update gathers the obstacles' edges, keyed by the distance from the light to their
 * lines, cuts the disc into sectors and clips each sector against the edges in turn; whatever
 * remains becomes a Shape. The geometry is light-relative, so the light is the origin, until a
 * finished triangle is placed at the light's position. Drawing shows the triangles of the last
 * update, so a moved light or obstacle shows up only after another one. Shapes are recycled
 * between updates.
 */
#include "effects/PointLight.h"

#include "Physics/BoundingShape.h"
#include "Physics/GeomShape.h"
#include "Physics/PhysicObject.h"
#include "effects/LightManager.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <algorithm>
#include <cmath>

namespace ombel
{

namespace
{

using Vec = kinra::Vector2<float>;

/// A light-relative point in double precision, for the clipping arithmetic.
struct Point2
{
    double x;
    double y;
};

Point2 toPoint(const Vec& v)
{
    return {v.x, v.y};
}

Vec toVec(const Point2& p)
{
    return Vec(static_cast<float>(p.x), static_cast<float>(p.y));
}

// Positive when b lies counter-clockwise from a (x right, y up), 0 when both are on one line
// through the origin; its size is twice the area of the triangle (O, a, b).
double cross(const Point2& a, const Point2& b)
{
    return a.x * b.y - a.y * b.x;
}

Point2 minus(const Point2& a, const Point2& b)
{
    return {a.x - b.x, a.y - b.y};
}

Point2 along(const Point2& a, const Point2& b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

/// Distance from the origin to the line through a and b; 0 when they coincide.
float distanceToLine(const Vec& a, const Vec& b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Coinciding points give no direction and a zero divisor, so the distance from the origin to a
    // itself is returned.
    if (length == 0.0)
        return std::sqrt(static_cast<float>(static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y));
    // Parallelogram area over base: a = (5, -5) and b = (5, 5) give 50 / 10 = 5.
    return static_cast<float>(std::fabs(cross({a.x, a.y}, {dx, dy})) / length);
}

/// Below this, twice a sector's area counts as none.
constexpr double DegenerateSector = 1e-6;
/// An edge whose line passes this close to the light is seen edge-on and covers nothing.
constexpr double EdgeOnDistance = 0.0001;
/// Fraction of a sector's far side below which a covered or uncovered part counts as none.
constexpr double SideFraction = 1e-6;

/// The part of an edge inside the sector (O, a, b): the fractions along the far side ab at which the rays through
/// its ends meet it (from <= to), and those ends. Empty when the edge covers no angle of the sector.
struct Cover
{
    bool covers = false;
    double from = 0;
    double to = 0;
    // The end met at fraction from, with far the one at fraction to; the names follow the order
    // along ab, not the distance from the light.
    Point2 near;
    Point2 far;
};

// Clips the edge to the triangle (O, a, b), then projects the remaining ends from the light onto
// ab. With a = (10, 0), b = (0, 10) and an edge from (5, -5) to (5, 5), the part from (5, 0) to
// (5, 5) remains and covers the fractions 0 to 0.5.
Cover coverOf(const Point2& a, const Point2& b, const ShadowEdgeMap::Ends& edge)
{
    Cover cover;
    const Point2 e0{edge.x0, edge.y0};
    const Point2 e1{edge.x1, edge.y1};
    // Makes the three tests below work for either turning direction from a to b.
    const double sign = cross(a, b) > 0 ? 1.0 : -1.0;
    const Point2 side = minus(b, a);
    // The sector is where each of these is at least 0: beside ray a, beside ray b, on the light's side of ab.
    auto inside = [&](const Point2& p)
    {
        struct Values
        {
            double v[3];
        };
        return Values{{sign * cross(a, p), sign * cross(p, b), sign * cross(side, minus(p, a))}};
    };
    const auto start = inside(e0);
    const auto end = inside(e1);
    double low = 0.0;
    double high = 1.0;
    for (int k = 0; k < 3; ++k)
    {
        const double f0 = start.v[k];
        const double f1 = end.v[k];
        // Both ends are outside the same side of the triangle, so the whole edge is.
        if (f0 < 0 && f1 < 0)
            return cover;
        if (f0 >= 0 && f1 >= 0)
            continue;
        // Exactly one of the two values is negative here, so the divisor cannot be 0. u is where
        // the edge crosses this side: -50 at the start and 50 at the end give 0.5, and as the
        // start is outside, low rises to 0.5.
        const double u = f0 / (f0 - f1);
        if (f0 < 0)
            low = std::max(low, u);
        else
            high = std::min(high, u);
    }
    if (low >= high)
        return cover;
    const Point2 d = minus(e1, e0);
    const double lengthSquared = d.x * d.x + d.y * d.y;
    // A tiny edge, or one whose line nearly passes through the light, hides next to no angle.
    // Dividing the second test through by the edge length gives the distance from the light to the
    // line.
    if (lengthSquared <= 1e-12 || std::fabs(cross(e0, d)) <= EdgeOnDistance * std::sqrt(lengthSquared))
        return cover;
    Point2 p = along(e0, e1, low);
    Point2 q = along(e0, e1, high);
    // Where the ray through a point meets ab, as a fraction from a to b.
    auto fraction = [&](const Point2& point)
    {
        const double denominator = cross(point, side);
        // Solves cross(point, a + t * side) = 0 for t. For a = (10, 0), side = (-10, 10) and point
        // = (5, 5) that is 50 / 100 = 0.5. The clamp absorbs rounding at the sector's rays.
        return denominator == 0.0 ? 0.0 : std::clamp(cross(a, point) / denominator, 0.0, 1.0);
    };
    double tp = fraction(p);
    double tq = fraction(q);
    // Ordering the ends by fraction keeps (near, far) turning the same way as (a, b), so the pair
    // can serve as a sector itself.
    if (tp > tq)
    {
        std::swap(tp, tq);
        std::swap(p, q);
    }
    if (tq - tp <= SideFraction)
        return cover;
    cover.covers = true;
    cover.from = tp;
    cover.to = tq;
    cover.near = p;
    cover.far = q;
    return cover;
}

/// The colour of a corner at distance from the centre: the light colour scaled by the intensity, falling linearly
/// to black at the radius.
Color falloffColor(const Color& color, float intensity, float distance, float radius)
{
    // radius must be above 0. Intensity 255 and radius 100 give f = 127.5 at distance 50, so a
    // channel of 200 becomes 100. The clamp keeps rounding at the rim from making f negative
    // before the cast to a byte.
    const float f = std::clamp(intensity - distance * intensity / radius, 0.f, intensity);
    return Color(static_cast<sf::Uint8>(color.r * f / 255.f), static_cast<sf::Uint8>(color.g * f / 255.f),
                 static_cast<sf::Uint8>(color.b * f / 255.f), 255);
}

float clampIntensity(float intensity)
{
    // NaN would pass through std::clamp unchanged, as its comparisons are all false. The upper
    // limit of 255 keeps f / 255 in falloffColor at 1 or less.
    return std::isnan(intensity) ? 0.f : std::clamp(intensity, 0.f, 255.f);
}

} // namespace

PointLight::PointLight() : PointLight(-1) {}

// Intensity and ray count stay 0, so update returns before casting and such a light has no
// triangles.
PointLight::PointLight(int id) : Light(id) {}

PointLight::PointLight(const kinra::Vector2<float>& position, float intensity, float radius, int rayCount,
                       const Color& color)
    : PointLight(-1, position, intensity, radius, rayCount, color)
{
}

PointLight::PointLight(int id, const kinra::Vector2<float>& position, float intensity, float radius, int rayCount,
                       const Color& color)
    : Light(id, position, radius, color), m_intensity(clampIntensity(intensity)), m_rayCount(std::max(rayCount, 0))
{
}

PointLight::~PointLight() = default;

void PointLight::draw(sf::RenderTarget& target)
{
    Light::draw(target);
    const LightManager* manager = LightManager::getExistingInstance();
    const Vec offset = manager != nullptr ? manager->getLightmapPosition() : Vec();
    sf::RenderStates states;
    // The triangles sit at world positions; this shifts them into the light map. Without a manager
    // there is no shift.
    states.transform.translate(-offset.x, -offset.y);
    for (const std::unique_ptr<Shape>& polygon : m_polygons)
        target.draw(*polygon, states);
}

void PointLight::clearPolygons()
{
    for (std::unique_ptr<Shape>& polygon : m_polygons)
        m_spare.push_back(std::move(polygon));
    // Moving left null pointers behind, which draw would dereference; dropping them empties the
    // list.
    m_polygons.clear();
}

void PointLight::update(const ObstacleMap& obstacles)
{
    // Comes before the early return, so a light that can no longer shine loses its old triangles
    // too.
    clearPolygons();
    // Written as a negation so that a NaN radius is refused as well.
    if (m_rayCount <= 0 || !(m_radius > 0.f))
        return;
    const float step = 6.28318f / static_cast<float>(m_rayCount);
    ShadowEdgeMap edges;
    collectShadowEdges(obstacles, edges);
    // A key is the distance to the edge's whole line, which is never more than that to the edge
    // itself, so an edge reaching into the disc is not lost by comparing keys with the radius.
    edges.eraseBeyond(m_radius);
    // Each angle is multiplied out from i rather than summed, so rounding does not build up around
    // the circle.
    for (int i = 0; i < m_rayCount; ++i)
        castSector(static_cast<float>(i) * step, static_cast<float>(i + 1) * step, edges);
}

void PointLight::castSector(float from, float to, const ShadowEdgeMap& edges)
{
    auto corner = [this](float angle) { return Vec(m_radius * std::cos(angle), m_radius * std::sin(angle)); };
    float spread = std::clamp(to - from, -6.28318f, 6.28318f);
    // At 180 degrees the two corners and the light are in line, the cross product is about 0 and
    // castLightFan would drop the sector; wider ones would be taken for the opposite side.
    if (std::fabs(spread) < 3.14159f)
    {
        castLightFan(corner(from), corner(from + spread), 0, edges);
        return;
    }
    // A ray count of 1 gives a full turn and 4 parts; a ray count of 2 gives two half turns of 2
    // parts each.
    const int parts = static_cast<int>(std::ceil(std::fabs(spread) / (3.14159f / 2.f)));
    for (int i = 0; i < parts; ++i)
        castLightFan(corner(from + spread * static_cast<float>(i) / static_cast<float>(parts)),
                     corner(from + spread * static_cast<float>(i + 1) / static_cast<float>(parts)), 0, edges);
}

void PointLight::castLightFan(const kinra::Vector2<float>& a, const kinra::Vector2<float>& b, std::size_t index,
                              const ShadowEdgeMap& edges)
{
    struct Sector
    {
        Point2 a;
        Point2 b;
        std::size_t index;
    };
    const std::vector<ShadowEdgeMap::Ends>& ends = edges.ends();
    // Pending sectors, the next one on top: a split pushes the covered part first, then the uncovered parts, so
    // the uncovered parts are cast before the covered one goes on with the farther edges.
    std::vector<Sector> pending{{toPoint(a), toPoint(b), index}};
    while (!pending.empty())
    {
        const Sector sector = pending.back();
        pending.pop_back();
        if (std::fabs(cross(sector.a, sector.b)) <= DegenerateSector)
            continue;
        bool split = false;
        // Edges before sector.index need no second test: they were either used for a split or
        // found not to cover the sector this one was cut from. The index grows with every split,
        // so the loop ends.
        for (std::size_t i = sector.index; i < ends.size() && !split; ++i)
        {
            const Cover cover = coverOf(sector.a, sector.b, ends[i]);
            if (!cover.covers)
                continue;
            split = true;
            // The triangle now ends at the edge, which leaves everything behind it dark. It is
            // still tested against later edges, because the order by line distance does not rule
            // out that one of them lies in front of this part.
            pending.push_back({cover.near, cover.far, i + 1});
            if (cover.to < 1.0 - SideFraction)
                pending.push_back({along(sector.a, sector.b, cover.to), sector.b, i + 1});
            if (cover.from > SideFraction)
                pending.push_back({sector.a, along(sector.a, sector.b, cover.from), i + 1});
        }
        if (!split)
            emitTriangle(toVec(sector.a), toVec(sector.b));
    }
}

void PointLight::emitTriangle(const kinra::Vector2<float>& a, const kinra::Vector2<float>& b)
{
    std::unique_ptr<Shape> shape;
    if (!m_spare.empty())
    {
        shape = std::move(m_spare.back());
        m_spare.pop_back();
    }
    else
    {
        shape = std::make_unique<Shape>();
        // Point 0 remains at the origin, the light's centre; points 1 and 2 are placeholders that
        // are overwritten for each triangle.
        shape->addPoint(0.f, 0.f);
        shape->addPoint(0.f, 0.f);
        shape->addPoint(0.f, 0.f);
        shape->setAttribute("blendMode", "Add");
        shape->setOutlineEnabled(false);
    }
    const Color centre = falloffColor(m_color, m_intensity, 0.f, m_radius);
    Vec cornerA = a;
    Vec cornerB = b;
    shape->setFillColor(centre);
    shape->setPoint(1, a.x, a.y);
    shape->setPoint(2, b.x, b.y);
    shape->setPointFillColor(0, centre);
    // Brightness follows the corner's own distance, so a triangle cut short by an edge is still
    // partly lit there instead of fading to black.
    shape->setPointFillColor(1, falloffColor(m_color, m_intensity, cornerA.getLength(), m_radius));
    shape->setPointFillColor(2, falloffColor(m_color, m_intensity, cornerB.getLength(), m_radius));
    shape->sf::Shape::setPosition(m_position.x, m_position.y);
    m_polygons.push_back(std::move(shape));
}

void PointLight::collectShadowEdges(const ObstacleMap& obstacles, ShadowEdgeMap& edges) const
{
    const Vec light = m_position;
    for (const auto& entry : obstacles)
    {
        const kinra::PhysicObject* object = entry.second;
        if (object == nullptr)
            continue;
        kinra::BoundingShape* bounding = nullptr;
        object->getBoundingShapeTo(bounding);
        if (bounding == nullptr || bounding->getShape() == nullptr)
            continue;
        const int mode = object->shadowMode;
        const kinra::GeomShape<float>* shape = bounding->getShape();
        if (shape->isCircle())
        {
            // A circle turned about its own centre is itself.
            const kinra::PoundedPoint<float>& c = shape->getCenter();
            const double r = shape->getRadius();
            const double ux = static_cast<double>(c.x) - light.x;
            const double uy = static_cast<double>(c.y) - light.y;
            const double d = std::sqrt(ux * ux + uy * uy);
            const double reach = r + m_radius;
            // Out of reach, or holding the light (no tangent from inside).
            if (reach * reach <= d * d || d <= r || r <= 0.0)
                continue;
            // u points from the light to the circle's centre and n is perpendicular to it. In the
            // points below, alpha = 0 is the spot nearest the light and alpha = pi the farthest.
            const Point2 u{ux / d, uy / d};
            const Point2 n{u.y, -u.x};
            // Angle at the centre between the direction to the light and a tangent point. Both
            // arcs begin and end at the tangent points, so the chords hide the circle's full
            // angular width however few they are.
            const double a = std::acos(r / d);
            const bool far = mode == 2 || mode == 3;
            const double start = far ? a : -a;
            const double span = far ? 2.0 * 3.14159265358979 - 2.0 * a : 2.0 * a;
            const double tangentDistance = std::sqrt(d * d - r * r);
            std::vector<Point2> points;
            for (int j = 0; j <= m_circleChords; ++j)
            {
                const double alpha = start + span * j / m_circleChords;
                Point2 p{c.x + r * (-std::cos(alpha) * u.x + std::sin(alpha) * n.x),
                         c.y + r * (-std::cos(alpha) * u.y + std::sin(alpha) * n.y)};
                if (mode == 3)
                {
                    // Pulls points towards the centre, more so the farther they lie beyond the
                    // tangent points, which stay put. With r = 3 and d = 5 the tangent distance is
                    // 4, so the farthest point, at 8, moves by (8 - 4) / 6 of the way and ends at
                    // 6.
                    const double pull = (std::hypot(p.x - light.x, p.y - light.y) - tangentDistance) / (2.0 * r);
                    p = {p.x + (c.x - p.x) * pull, p.y + (c.y - p.y) * pull};
                }
                points.push_back({p.x - light.x, p.y - light.y});
            }
            for (int j = 0; j < m_circleChords; ++j)
            {
                ShadowEdge edge{toVec(points[j]), toVec(points[j + 1]), Vec()};
                edges.insert(distanceToLine(edge.first, edge.second), edge);
            }
            continue;
        }
        if (!shape->isConvex())
            continue;
        // Declared outside the if because shape points into it until the end of this pass; a
        // narrower scope would drop this reference too early.
        tools::SharedCounted<kinra::GeomShape<float>> rotated;
        if (bounding->getAngle() != 0.f)
        {
            rotated = bounding->getRotatedShape();
            shape = rotated.get();
        }
        const auto* convex = dynamic_cast<const kinra::Convex<float>*>(shape);
        if (convex == nullptr)
            continue;
        // The convex's points are relative to its centre, so adding this makes them
        // light-relative.
        const Vec offset(convex->getCenter().x - light.x, convex->getCenter().y - light.y);
        const auto& points = convex->getPoints();
        if (convex->isSegment())
        {
            // A segment has no inside, so it is taken whatever the shadow mode.
            ShadowEdge edge{Vec(points[0].x + offset.x, points[0].y + offset.y),
                            Vec(points[1].x + offset.x, points[1].y + offset.y), Vec()};
            edges.insert(distanceToLine(edge.first, edge.second), edge);
            continue;
        }
        for (unsigned i = 0; i < points.size(); ++i)
        {
            ShadowEdge edge = getEdgeSegment(*convex, i);
            edge.first = Vec(edge.first.x + offset.x, edge.first.y + offset.y);
            edge.second = Vec(edge.second.x + offset.x, edge.second.y + offset.y);
            const Vec nearest = closestPointOnSegment(edge.first, edge.second, Vec());
            // The normal points into the body, so a positive value means that going away from the
            // light leads inside: the edge faces the light. For a box from x = 5 to 15 the near
            // side gives 5 and the far side -15. An edge giving exactly 0 is taken in modes 0 to
            // 3.
            const float facing = edge.normal.x * nearest.x + edge.normal.y * nearest.y;
            const bool taken = mode == 0 || (mode == 1 && facing <= 0.f) || ((mode == 2 || mode == 3) && facing >= 0.f);
            if (!taken)
                continue;
            // |v|^2 - (v.e)^2 with v the first point and e the unit vector from the second point to the first.
            Vec e(edge.first.x - edge.second.x, edge.first.y - edge.second.y);
            e.normalize();
            const float along = edge.first.x * e.x + edge.first.y * e.y;
            const float squared = edge.first.x * edge.first.x + edge.first.y * edge.first.y;
            // Pythagoras gives the distance to the edge's line, the same kind of key as
            // distanceToLine. Rounding can push the difference just below 0, hence fabs before the
            // root.
            edges.insert(std::sqrt(std::fabs(squared - along * along)), edge);
        }
    }
}

kinra::Vector2<float> PointLight::segmentIntersection(const kinra::Vector2<float>& p1, const kinra::Vector2<float>& p2,
                                                      const kinra::Vector2<float>& p3, const kinra::Vector2<float>& p4)
{
    const Vec point = lineIntersection(p1, p2, p3, p4);
    constexpr float Margin = 0.001f;
    // The margin allows for rounding, above all where a segment is vertical or horizontal and its
    // range in one axis has no width.
    auto within = [&](float value, float a, float b)
    { return value >= std::min(a, b) - Margin && value <= std::max(a, b) + Margin; };
    if (within(point.x, p1.x, p2.x) && within(point.y, p1.y, p2.y) && within(point.x, p3.x, p4.x) &&
        within(point.y, p3.y, p4.y))
        return point;
    // The same value as a real crossing at the origin, so callers cannot tell the two apart.
    return Vec();
}

kinra::Vector2<float> PointLight::lineIntersection(const kinra::Vector2<float>& p1, const kinra::Vector2<float>& p2,
                                                   const kinra::Vector2<float>& p3, const kinra::Vector2<float>& p4)
{
    const float dx1 = p2.x - p1.x;
    const float dx2 = p4.x - p3.x;
    // A near-zero run would make the slope huge or infinite, so vertical lines are handled apart
    // by using their x directly.
    const bool vertical1 = std::fabs(dx1) < 0.0001f;
    const bool vertical2 = std::fabs(dx2) < 0.0001f;
    if (vertical1 && vertical2)
        return Vec();
    if (vertical1)
    {
        const float m2 = (p4.y - p3.y) / dx2;
        return Vec(p1.x, p3.y + m2 * (p1.x - p3.x));
    }
    if (vertical2)
    {
        const float m1 = (p2.y - p1.y) / dx1;
        return Vec(p3.x, p1.y + m1 * (p3.x - p1.x));
    }
    const float m1 = (p2.y - p1.y) / dx1;
    const float m2 = (p4.y - p3.y) / dx2;
    const float c1 = p1.y - m1 * p1.x;
    const float c2 = p3.y - m2 * p3.x;
    // From c1 + m1 * x = c2 + m2 * x. The lines (0, 0)-(4, 4) and (0, 4)-(4, 0) give (4 - 0) / (1
    // + 1) = 2, so they meet at (2, 2).
    const float x = (c2 - c1) / (m1 - m2);
    return Vec(x, c1 + m1 * x);
}

kinra::Vector2<float> PointLight::closestPointOnSegment(const kinra::Vector2<float>& p0,
                                                        const kinra::Vector2<float>& p1,
                                                        const kinra::Vector2<float>& point)
{
    const float dx = p1.x - p0.x;
    const float dy = p1.y - p0.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.f)
        return p0;
    // t is the projection onto the segment; the clamp holds it between the ends. For (0, 0)-(10,
    // 0) and the point (15, 3), 1.5 becomes 1 and the result is (10, 0).
    const float t = std::clamp(((point.x - p0.x) * dx + (point.y - p0.y) * dy) / lengthSquared, 0.f, 1.f);
    return Vec(p0.x + t * dx, p0.y + t * dy);
}

ShadowEdge PointLight::getEdgeSegment(const kinra::Convex<float>& convex, unsigned index)
{
    const auto& points = convex.getPoints();
    const kinra::PoundedPoint<float>& p = points[index];
    const kinra::PoundedPoint<float>& next = points[(index + 1) % points.size()];
    Vec normal(next.y - p.y, -(next.x - p.x));
    // The centre is the origin of the points: the normal must point towards it.
    if (normal.x * -p.x + normal.y * -p.y < 0.f)
        normal = Vec(-normal.x, -normal.y);
    normal.normalize();
    return ShadowEdge{Vec(p.x, p.y), Vec(next.x, next.y), normal};
}

} // namespace ombel
