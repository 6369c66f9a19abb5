/*
 * Files bodies in a grid of region trees, offers pairs of nearby bodies to a visitor, and tests
 * two bounding shapes for overlap at rest. Building comes first: it creates the cells and their
 * areas, and filing and searching do nothing until it has succeeded. Filing ties a body to the
 * grid twice, through the region holding its pointer and through the cell index stored on the
 * body. The pair search starts from that index, so the two must agree for neighbours to be found.
 * The overlap test is static and uses no grid state.
 */
#include "Physics/UniformGrid.h"

#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "Physics/detail/ShapeAccess.h"

#include <algorithm>
#include <vector>

namespace kinra
{

namespace
{

using Points = std::vector<Vector2<float>>;

Vector2<float> centreOf(const BoundingShape& shape)
{
    const Point<float> centre = shape.getCenterPoint();
    return Vector2<float>(centre.x, centre.y);
}

float dot(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

// Gives an empty list for a shape that is not a polygon; both overlap tests take that as no
// overlap.
Points worldPointsOf(const BoundingShape& shape)
{
    Points points;
    if (const auto* convex = BoundingConvex::asConvex(&shape))
        convex->getWorldPoints(points);
    return points;
}

// Candidate separating axes of both shapes in one list. They need not have unit length, since a
// longer axis scales both projections alike and leaves their order unchanged.
Points axesOf(const BoundingShape& first, const BoundingShape& second)
{
    Points axes;
    for (const BoundingShape* shape : {&first, &second})
    {
        if (const auto* convex = BoundingConvex::asConvex(shape))
        {
            Points work;
            convex->collectAxes(axes, work);
        }
    }
    return axes;
}

// Interval that the points cover along axis. The points must not be empty, because the first one
// seeds both bounds.
void project(const Points& points, const Vector2<float>& axis, float& low, float& high)
{
    low = high = dot(points.front(), axis);
    for (const Vector2<float>& point : points)
    {
        const float value = dot(point, axis);
        low = std::min(low, value);
        high = std::max(high, value);
    }
}

/// Two polygons at rest overlap unless some axis strictly separates their projections (touching counts).
bool convexesOverlap(const BoundingShape& first, const BoundingShape& second)
{
    const Points a = worldPointsOf(first);
    const Points b = worldPointsOf(second);
    if (a.empty() || b.empty())
        return false;
    for (const Vector2<float>& axis : axesOf(first, second))
    {
        float minA, maxA, minB, maxB;
        project(a, axis, minA, maxA);
        project(b, axis, minB, maxB);
        // Strict comparison keeps touching shapes overlapping: intervals 0..4 and 4..6 are not
        // separated, 0..4 and 5..6 are. One separating axis settles the answer, so the loop stops
        // there.
        if (minA > maxB || minB > maxA)
            return false;
    }
    return true;
}

Vector2<float> closestPointOnSegment(const Vector2<float>& p, const Vector2<float>& a, const Vector2<float>& b)
{
    const Vector2<float> edge = b - a;
    const float squared = dot(edge, edge);
    // Position along the edge, 0 at a and 1 at b; an edge of no length gives a itself. For a (0,
    // 0), b (4, 0) and p (5, 3), t is 20 / 16 = 1.25, clamped to 1, so the closest point is b.
    float t = squared > 0 ? dot(p - a, edge) / squared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return a + edge * t;
}

/// A circle at rest meets a polygon at rest when its centre lies inside the polygon (on the same side of every
/// edge) or within the radius of the polygon's closest point.
bool convexCircleOverlap(const BoundingShape& convex, const BoundingShape& circle)
{
    const Points points = worldPointsOf(convex);
    if (points.empty())
        return false;
    const Vector2<float> centre = centreOf(circle);
    const float radius = circle.getRadius();

    Vector2<float> closest;
    float best = 0;
    bool onRightSide = false;
    bool onLeftSide = false;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Adding count before the modulo pairs point 0 with the last point, which closes the
        // outline without a negative index.
        const Vector2<float>& start = points[(i + count - 1) % count];
        const Vector2<float>& end = points[i];
        const Vector2<float> candidate = closestPointOnSegment(centre, start, end);
        const Vector2<float> fromStart = centre - start;
        const Vector2<float> edge = end - start;
        // The cross product's sign tells the side of the edge. Only agreement between edges
        // matters, so either winding works. A centre exactly on an edge gives 0 and may set both
        // flags; the distance test then decides.
        const float side = fromStart.x * edge.y - fromStart.y * edge.x;
        if (side <= 0)
            onRightSide = true;
        else
            onLeftSide = true;
        Vector2<float> offset = candidate - centre;
        const float distance = offset.getSquaredLength();
        if (i == 0 || distance < best)
        {
            best = distance;
            closest = candidate;
        }
    }
    const bool inside = !(onRightSide && onLeftSide);
    return inside || best <= radius * radius;
}

} // namespace

UniformGrid::UniformGrid() : m_enabled(false), m_cellSize(-1.0f, -1.0f), m_gridSize(-1, -1) {}

// Members are destroyed in reverse order of declaration, which would free the areas before the
// regions pointing to them; destroying explicitly reverses that.
UniformGrid::~UniformGrid()
{
    destroy();
}

void UniformGrid::build(const Vector2<int>& gridSize, const Vector2<float>& cellSize)
{
    destroy();
    // The negated comparisons also refuse cell sizes that are not a number.
    if (gridSize.x <= 0 || gridSize.y <= 0 || !(cellSize.x > 0) || !(cellSize.y > 0))
        return;

    m_gridSize = gridSize;
    m_cellSize = cellSize;
    // Centres the grid on the origin: 4 columns of width 10 give left = -20 and column centres at
    // -15, -5, 5 and 15.
    const float left = -static_cast<float>(gridSize.x) * cellSize.x / 2;
    const float top = -static_cast<float>(gridSize.y) * cellSize.y / 2;
    m_cells.resize(static_cast<std::size_t>(gridSize.x));
    for (int column = 0; column < gridSize.x; ++column)
    {
        m_cells[column].resize(static_cast<std::size_t>(gridSize.y));
        for (int row = 0; row < gridSize.y; ++row)
        {
            auto area = std::make_unique<BoundingConvex>(cellSize.x, cellSize.y);
            PoundedPoint<float>& centre = detail::ShapeAccess::centre(*area->getShape());
            centre.x = left + (static_cast<float>(column) + 0.5f) * cellSize.x;
            centre.y = top + (static_cast<float>(row) + 0.5f) * cellSize.y;
            centre.pound = 1;
            // The region gets a plain pointer while m_cellShapes takes ownership; moving the
            // unique_ptr leaves the shape at the same address.
            m_cells[column][row] = std::make_unique<GridRegion>(area.get(), Vector2<int>(column, row));
            m_cellShapes.push_back(std::move(area));
        }
    }
    m_enabled = true;
}

void UniformGrid::destroy()
{
    m_enabled = false;
    // Regions go before the areas they were given pointers to.
    m_cells.clear();
    m_cellShapes.clear();
    m_outsideObjects.clear();
    m_cellSize = Vector2<float>(-1.0f, -1.0f);
    m_gridSize = Vector2<int>(-1, -1);
}

// With the sizes at -1 no index passes, so this also refuses every cell while the grid is off.
bool UniformGrid::isInside(const Vector2<int>& cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_gridSize.x && cell.y < m_gridSize.y &&
           static_cast<std::size_t>(cell.x) < m_cells.size();
}

GridRegion* UniformGrid::getCell(int column, int row) const
{
    if (!isInside(Vector2<int>(column, row)))
        return nullptr;
    return m_cells[column][row].get();
}

// A body accepted by several cells is filed in each of them; one accepted by none stays unfiled
// and keeps its former grid cell.
void UniformGrid::add(PhysicObject* body)
{
    if (!m_enabled || body == nullptr)
        return;
    for (int row = 0; row < m_gridSize.y; ++row)
    {
        for (int column = 0; column < m_gridSize.x; ++column)
        {
            if (GridRegion* region = m_cells[column][row]->findRegion(body))
            {
                region->addObject(body);
                body->setGridCell(Vector2<int>(column, row));
            }
        }
    }
}

void UniformGrid::refile(const Vector2<int>& newCell, PhysicObject* body)
{
    if (!m_enabled || body == nullptr || !isInside(newCell))
        return;
    // The old cell is read from the body, so call this before storing the new one there; otherwise
    // the old tree would keep its entry.
    const Vector2<int> oldCell = body->getGridCell();
    // The whole tree of the old cell is searched: the body may sit in a sub-region.
    if (isInside(oldCell))
        m_cells[oldCell.x][oldCell.y]->removeFromTree(body);
    m_cells[newCell.x][newCell.y]->addObject(body);
}

// Needs no enabled check, as the containers are empty while the grid is off. The cell index stored
// on the body is left alone.
void UniformGrid::remove(PhysicObject* body)
{
    if (body == nullptr)
        return;
    // Every region of every tree: bodies are filed in the deepest region that holds them.
    for (auto& column : m_cells)
    {
        for (auto& cell : column)
            cell->removeFromTree(body);
    }
    for (auto it = m_outsideObjects.begin(); it != m_outsideObjects.end();)
    {
        if (it->second == body)
            it = m_outsideObjects.erase(it);
        else
            ++it;
    }
}

namespace
{

/// Appends the bodies of a region tree, the region's own first, then its children in key order.
void collectTree(const GridRegion& region, std::vector<PhysicObject*>& bodies)
{
    for (const auto& entry : region.viewObjects())
        bodies.push_back(entry.second);
    for (const auto& child : region.getChildren())
        collectTree(*child.second, bodies);
}

/// Whether group lists groupId, and with which colliding flag. An empty list lists nothing, not even the
/// group itself.
bool isListed(const PhysicGroup& group, int groupId, bool& colliding)
{
    colliding = false;
    for (const PhysicGroup::Interaction& interaction : group.getInteractingGroups())
    {
        if (interaction.first == groupId)
        {
            colliding = interaction.second;
            return true;
        }
    }
    // Reached only when no entry names groupId. A self-testing group 3 listing only group 5 still
    // lists itself, but with colliding false.
    return !group.getInteractingGroups().empty() && group.isSelfTesting() && groupId == group.getId();
}

} // namespace

// The same pair can arrive more than once: from both sides when both bodies move, or when b is
// filed in several cells. The visitor must not rebuild or destroy the grid, since the cell ranges
// and trees are still in use.
void UniformGrid::searchPairs(const std::map<int, PhysicGroup*>& groups, const PairVisitor& visit) const
{
    if (!m_enabled || m_cells.empty())
        return;
    // Work lists, filled afresh for each group and cell, reusing their storage.
    std::vector<PhysicObject*> objects;
    std::vector<PhysicObject*> candidates;
    for (const auto& groupEntry : groups)
    {
        const PhysicGroup& group = *groupEntry.second;
        // A copy: the visitor may run callbacks that change the group.
        objects.clear();
        for (const auto& objectEntry : group.getObjects())
            objects.push_back(objectEntry.second);
        for (PhysicObject* a : objects)
        {
            // Checked on reaching each body, so one deactivated by an earlier callback is skipped.
            if (a->isStatic() || !a->isActive())
                continue;
            const Vector2<int> cell = a->getGridCell();
            // Clamping trims the neighbourhood at the border: cell (0, 0) of a 4 by 3 grid
            // searches columns 0..1 and rows 0..1. A cell far outside gives an empty range, hence
            // no pairs.
            const int firstColumn = std::max(cell.x - 1, 0);
            const int lastColumn = std::min(cell.x + 1, m_gridSize.x - 1);
            const int firstRow = std::max(cell.y - 1, 0);
            const int lastRow = std::min(cell.y + 1, m_gridSize.y - 1);
            for (int column = firstColumn; column <= lastColumn; ++column)
            {
                for (int row = firstRow; row <= lastRow; ++row)
                {
                    candidates.clear();
                    // Pointers are gathered before any visit, so callbacks may refile bodies
                    // without disturbing the loop below; the bodies themselves must stay alive.
                    collectTree(*m_cells[column][row], candidates);
                    for (const auto& outside : m_outsideObjects)
                        candidates.push_back(outside.second);
                    for (PhysicObject* b : candidates)
                    {
                        if (b == a)
                            continue;
                        bool colliding = false;
                        const bool listed = isListed(group, b->physicGroupId, colliding);
                        // Ineligible pairs are delivered too. Activity is read again here because
                        // an earlier visit may have changed it.
                        visit(a, b, listed && a->isActive() && b->isActive(), colliding);
                    }
                }
            }
        }
    }
}

bool UniformGrid::shapesOverlap(BoundingShape* first, BoundingShape* second)
{
    if (first == nullptr || second == nullptr)
        return false;
    Vector2<float> d = centreOf(*second) - centreOf(*first);
    const float reach = first->getRadius() + second->getRadius();
    // Squares are compared to avoid a root. Polygons rely on their radius enclosing all their
    // points, or real overlaps would be dropped here.
    if (reach * reach < d.getSquaredLength())
        return false;
    const int firstKind = first->getKind();
    const int secondKind = second->getKind();
    // The kinds differ, so exactly one can be the polygon, and it is passed first.
    if (firstKind != secondKind)
    {
        if (secondKind == BoundingShape::CONVEX)
            return convexCircleOverlap(*second, *first);
        return convexCircleOverlap(*first, *second);
    }
    if (firstKind == BoundingShape::CONVEX)
        return convexesOverlap(*first, *second);
    // Touching circles do not overlap, unlike touching polygons: radii 3 and 2 with centres 5
    // apart compare 25 < 25.
    return d.getSquaredLength() < reach * reach;
}

} // namespace kinra
