#ifndef KINRA_UNIFORMGRID_H
#define KINRA_UNIFORMGRID_H

#include "Physics/detail/GridRegion.h"
#include "Physics/Vector2.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kinra
{

class BoundingShape;
class PhysicGroup;
class PhysicObject;

/// Optional broad-phase grid of the physics world: columns × rows cells centred on the origin, each the root
/// of a region tree in which bodies are filed. Off until build is called; every operation does nothing while
/// it is off. Main thread only.
class UniformGrid
{
public:
    /// Receives a candidate pair: a (a moving body) and b (a body filed near it). eligible is true when both
    /// are active and b's group is listed for a's group; colliding is the flag listed with b's group.
    using PairVisitor = std::function<void(PhysicObject* a, PhysicObject* b, bool eligible, bool colliding)>;

    UniformGrid();
    UniformGrid(const UniformGrid&) = delete;
    UniformGrid& operator=(const UniformGrid&) = delete;
    ~UniformGrid();

    /// Makes gridSize.x columns and gridSize.y rows of cells of cellSize, each with a root region whose area
    /// is the cell's rectangle, and turns the grid on. A former grid is destroyed first; sizes that are not
    /// positive leave the grid off.
    void build(const Vector2<int>& gridSize, const Vector2<float>& cellSize);
    /// Deletes every region tree and turns the grid off; sizes back to (-1, -1).
    void destroy();

    bool isEnabled() const { return m_enabled; }
    Vector2<int> getGridSize() const { return m_gridSize; }
    Vector2<float> getCellSize() const { return m_cellSize; }
    /// Root region of a cell; null outside the grid or while there are no cells.
    GridRegion* getCell(int column, int row) const;
    /// Bodies tested against every moving body; nothing fills it.
    const std::map<int, PhysicObject*>& getOutsideObjects() const { return m_outsideObjects; }

    /// Files body in the region its tree finds in each cell (rows from 0, columns varying fastest); the
    /// body's grid cell becomes the last such cell.
    void add(PhysicObject* body);
    /// Takes body out of its current cell's tree and files it in the root region of newCell.
    void refile(const Vector2<int>& newCell, PhysicObject* body);
    /// Takes body out of every region of every cell.
    void remove(PhysicObject* body);

    /// The candidate search: for each group (ascending id), each active, non-static body a, the up to nine
    /// cells around a's cell, their trees' bodies then the outside bodies, each b other than a.
    void searchPairs(const std::map<int, PhysicGroup*>& groups, const PairVisitor& visit) const;

    /// Static overlap of two bounding shapes: bounding circles first, then the polygon-circle or
    /// polygon-polygon test at rest; false when either is missing.
    static bool shapesOverlap(BoundingShape* first, BoundingShape* second);

private:
    bool isInside(const Vector2<int>& cell) const;

    /// cells[column][row], the root region of each cell.
    std::vector<std::vector<std::unique_ptr<GridRegion>>> m_cells;
    bool m_enabled;
    Vector2<float> m_cellSize;
    Vector2<int> m_gridSize;
    std::map<int, PhysicObject*> m_outsideObjects;
    /// The areas of the root regions made by build.
    std::vector<std::unique_ptr<BoundingShape>> m_cellShapes;
};

} // namespace kinra

#endif
