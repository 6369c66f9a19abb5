/*
 * Finds the region of a tree that a body's shape falls in, and files or unfiles bodies per region.
 * Identity is the body pointer; the id only orders the entries. Destroying a region destroys its
 * subtree, but neither bodies nor shape.
 */
#include "Physics/detail/GridRegion.h"

#include "Physics/PhysicObject.h"
#include "Physics/UniformGrid.h"

namespace kinra
{

GridRegion::GridRegion(BoundingShape* shape, const Vector2<int>& cell) : m_cell(cell), m_shape(shape) {}

GridRegion::~GridRegion() = default;

GridRegion* GridRegion::findRegion(PhysicObject* body)
{
    BoundingShape* bodyShape = nullptr;
    body->getBoundingShapeTo(bodyShape);
    if (!UniformGrid::shapesOverlap(m_shape, bodyShape))
        return nullptr;
    for (auto& child : m_children)
    {
        if (GridRegion* found = child.second->findRegion(body))
            return found;
    }
    return this;
}

void GridRegion::addObject(PhysicObject* body)
{
    // The multimap would accept a second entry, so the pointer is searched for first, which also
    // catches a body renumbered since filing.
    if (!contains(body))
        m_objects.emplace(body->getPhysicObjectId(), body);
}

bool GridRegion::removeObject(PhysicObject* body)
{
    // Looked up by the pointer: the body may have been renumbered since it was filed.
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it)
    {
        if (it->second == body)
        {
            m_objects.erase(it);
            return true;
        }
    }
    return false;
}

bool GridRegion::removeFromTree(PhysicObject* body)
{
    bool removed = removeObject(body);
    // The recursive call stands left of ||: the other way round, short-circuiting would skip the
    // remaining subtrees after the first hit.
    for (auto& child : m_children)
        removed = child.second->removeFromTree(body) || removed;
    return removed;
}

bool GridRegion::contains(const PhysicObject* body) const
{
    for (const auto& entry : m_objects)
    {
        if (entry.second == body)
            return true;
    }
    return false;
}

GridRegion* GridRegion::addChild(int key, std::unique_ptr<GridRegion> child)
{
    // Taken before the move, which leaves child null.
    GridRegion* added = child.get();
    m_children[key] = std::move(child);
    return added;
}

} // namespace kinra
