#ifndef KINRA_DETAIL_GRIDREGION_H
#define KINRA_DETAIL_GRIDREGION_H

#include "Physics/Vector2.h"

#include <map>
#include <memory>

namespace kinra
{

class BoundingShape;
class PhysicObject;

/// One node of a grid cell's region tree: an area, the bodies filed in it and its owned sub-regions.
class GridRegion
{
public:
    /// By object id; bodies that share an id keep their own entries.
    using Objects = std::multimap<int, PhysicObject*>;

    /// shape is the region's area; it is not owned. cell is the (column, row) of the cell the tree belongs to.
    GridRegion(BoundingShape* shape, const Vector2<int>& cell);
    GridRegion(const GridRegion&) = delete;
    GridRegion& operator=(const GridRegion&) = delete;
    ~GridRegion();

    /// The deepest region of this tree whose area overlaps the body's shape: null when this region's does
    /// not, else the first child (in key order) that finds one, else this region.
    GridRegion* findRegion(PhysicObject* body);

    /// Files body under its id; a body already filed here is not filed twice.
    void addObject(PhysicObject* body);
    /// Unfiles body (the pointer itself, whatever its id now is); false when it was not filed here.
    bool removeObject(PhysicObject* body);
    /// Unfiles body from this region and every region below; true when some region held it.
    bool removeFromTree(PhysicObject* body);
    bool contains(const PhysicObject* body) const;
    /// A copy of the bodies filed here.
    Objects getObjects() const { return m_objects; }
    /// The bodies filed here, without copy (valid until the region changes).
    const Objects& viewObjects() const { return m_objects; }

    /// Takes ownership of child under key (a key in use is replaced); returns the child.
    GridRegion* addChild(int key, std::unique_ptr<GridRegion> child);
    const std::map<int, std::unique_ptr<GridRegion>>& getChildren() const { return m_children; }

    BoundingShape* getShape() const { return m_shape; }
    Vector2<int> getCell() const { return m_cell; }

private:
    std::map<int, std::unique_ptr<GridRegion>> m_children;
    Objects m_objects;
    Vector2<int> m_cell;
    BoundingShape* m_shape;
};

} // namespace kinra

#endif
