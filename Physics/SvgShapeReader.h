#ifndef KINRA_SVGSHAPEREADER_H
#define KINRA_SVGSHAPEREADER_H

#include "Physics/Point.h"
#include "Physics/Vector2.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace kinra
{

template <typename T>
class GeomShape;
class PhysicGroup;

/// Reads the collision outlines of an SVG drawing into a physics group as static colliders.
///
/// The subset read: the root's width and height (a "px" suffix cut; kDefaultCanvasSize square unless both are given)
/// bound every point; "g" elements are entered, elements whose "display" is "none" are skipped; "polygon",
/// "polyline", "line" and "rect" elements whose "id" contains the filter become convex polygons or chains of
/// segments. Transforms, styles and paths are not read; coordinates are used as they stand, y downward.
/// A shape whose numbers are not all finite, whose width or height is negative, or whose points text holds an
/// odd count of coordinates is refused: it adds no collider, and one line naming the file and the shape is
/// logged.
class SvgShapeReader
{
public:
    SvgShapeReader(PhysicGroup& group, const std::string& filter);

    /// Adds the colliders of the file to the group; false when the file cannot be loaded or parsed.
    [[nodiscard]] bool load(const std::string& file);

    /// Adds the colliders of a points text ("x,y x,y ..."), each point limited to canvas (corner at the
    /// origin). Closed convex outlines give one convex; anything else a chain of segments, closed when more
    /// than two pairs were read. Returns the number of pairs read.
    int addCollidersFromPoints(const Vector2<float>& canvas, const std::string& text, bool closed);

    /// The coordinate pairs of a points text: each x is followed by a comma, each y by blanks. Reading stops
    /// at the end of the text, or where no comma follows a number. Coordinates that do not parse keep the
    /// value of the previous pair (0 for the first).
    static std::vector<Point<float>> parsePoints(const std::string& text);

private:
    void readElement(const TiXmlElement& element);
    void readPointsElement(const TiXmlElement& element, bool closed);
    void readLine(const TiXmlElement& element);
    void readRect(const TiXmlElement& element);
    /// Logs that the shape element is refused, and why.
    void refuse(const TiXmlElement& element, const std::string& problem) const;
    /// The attribute name as a finite number (a size: not negative) into value, 0 when it is missing; false,
    /// with the shape refused, when it is present but not such a number.
    bool numberAttribute(const TiXmlElement& element, const char* name, bool size, float& value) const;

    /// A segment collider from a to b, centred on their midpoint.
    void addSegment(const Point<float>& a, const Point<float>& b);
    /// A static collider holding a copy of shape, added to the group.
    void addCollider(const GeomShape<float>& shape);

    PhysicGroup& m_group;
    std::string m_filter;
    /// The file being loaded, for the refusal lines.
    std::string m_file;
    Vector2<float> m_canvas;
};

} // namespace kinra

#endif
