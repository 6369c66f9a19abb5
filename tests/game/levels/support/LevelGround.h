#ifndef TESTS_GAME_LEVELS_LEVELGROUND_H
#define TESTS_GAME_LEVELS_LEVELGROUND_H

#include "Physics/Vector2.h"

#include <string>
#include <vector>

namespace testsupport
{

class DataTree;

/// The generated level list, section files and screen SVGs (no pictures) written into tree's "Data" folder.
/// False when a row fails to write.
[[nodiscard]] bool writeLevelFiles(const DataTree& tree);

/// The ground of one physics group as read back: each collider's world points, in the collider's order.
class GroundShapes
{
public:
    /// Reads every body of group id of the current physics world; a body that is not one convex shape of at
    /// least three points counts in notConvex().
    explicit GroundShapes(int id);

    const std::vector<std::vector<kinra::Vector2<float>>>& shapes() const { return m_shapes; }
    int notConvex() const { return m_notConvex; }
    /// True when (x, y) lies inside or on a collider.
    bool solidAt(float x, float y) const;

private:
    std::vector<std::vector<kinra::Vector2<float>>> m_shapes;
    int m_notConvex = 0;
};

} // namespace testsupport

#endif
