/*
 * Writes the generated level files for a test and reads ground colliders back from the physics
 * world as plain polygons. GroundShapes copies the points once, in its constructor, so solidAt
 * does not follow later changes to the group.
 */
#include "levels/support/LevelGround.h"

#include "support/GameStateSupport.h"

#include "Physics/BoundingConvex.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "datagen/AssetRow.h"
#include "datagen/LevelProducer.h"

namespace testsupport
{

bool writeLevelFiles(const DataTree& tree)
{
    const std::string root = (tree.workingDirectory() / ".." / ".." / "..").lexically_normal().string();
    // Image rows are skipped, and the first row that fails ends the writing.
    for (const datagen::AssetRow& row : datagen::LevelProducer::rows())
        if (row.kind != datagen::AssetKind::Image && !datagen::LevelProducer::write(row, root))
            return false;
    return true;
}

GroundShapes::GroundShapes(int id)
{
    kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(id);
    if (group == nullptr)
        return;
    for (const auto& entry : group->getObjects())
    {
        kinra::BoundingShape* shape = nullptr;
        entry.second->getBoundingShapeTo(shape);
        const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape);
        std::vector<kinra::Vector2<float>> points;
        if (convex != nullptr)
            convex->getWorldPoints(points);
        if (points.size() < 3)
            ++m_notConvex;
        else
            m_shapes.push_back(points);
    }
}

bool GroundShapes::solidAt(float x, float y) const
{
    for (const auto& points : m_shapes)
    {
        bool positive = false;
        bool negative = false;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            // The sign tells the side of edge a-b: for a (0, 0), b (10, 0) and the point (5, 3) it
            // is 10 x 3 - 0 x 5 = 30, positive.
            const float side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            positive = positive || side > 1e-3f;
            negative = negative || side < -1e-3f;
        }
        // Sides of both signs mean the point is outside. Testing for both lets the points run
        // either way round, and the 1e-3 margin counts a point on an edge as solid.
        if (!(positive && negative))
            return true;
    }
    return false;
}

} // namespace testsupport
