/*
 * Prepares maps for tests: it fills the script loader's class factory, gives a layer some contents
 * and links a map to its neighbours. Neighbours are given as ids only; no neighbouring map is made
 * here.
 */
#include "support/MapTestSupport.h"

#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/WarpZone.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Segment.h"
#include "effects/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "utils/ScriptLoader.h"

#include <memory>

namespace testsupport
{

void registerMapClasses()
{
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    kinra::PhysicManager::getInstance()->registerPrototypes();
    factory.add("Map", std::make_unique<ombel::Map>(), true);
    factory.add("MapLayer", std::make_unique<ombel::MapLayer>(), true);
    factory.add("WarpZone", std::make_unique<ombel::Map::WarpZone>(), true);
    factory.add("ParticleSystem", std::make_unique<ombel::ParticleSystem>(), true);
    factory.add("Sprite", std::make_unique<ombel::Sprite>(), true);
    factory.add("Entity", std::make_unique<ombel::Entity>(), true);
}

bool addGroupAndSmoke(ombel::MapLayer& layer)
{
    auto* group = new kinra::PhysicGroup(3);
    group->addObject(new kinra::DynamicObject(new kinra::BoundingConvex(4, 4)));
    if (!layer.addPhysicGroup(group))
    {
        // A refused group is still ours to delete; once accepted it is left to the layer.
        delete group;
        return false;
    }
    auto* system = new ombel::ParticleSystem();
    system->setName("smoke");
    if (!layer.addParticleSystem(system))
    {
        // Only the system is deleted: the group was accepted earlier and stays in the layer, so
        // false can mean a half-filled layer.
        delete system;
        return false;
    }
    return true;
}

void addNeighbours(ombel::Map& map, float height)
{
    map.setNeighbourId(ombel::Map::Right, 7);
    map.addWarpZone(new kinra::Segment<float>(kinra::Point<float>(0, 0), kinra::Point<float>(0, height)),
                    ombel::Map::Left, true, 9);
    map.setNeighbourId(ombel::Map::Left, 9);
}

void placeInGrid(ombel::Map& map, int row, int column, int rows, int columns, float side)
{
    map.setSize(side, side);
    // The column gives x and the row gives y: row 1, column 2 and side 10 put the map at (20, 10).
    map.setPosition(side * static_cast<float>(column), side * static_cast<float>(row));
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int r = row + dy;
            const int c = column + dx;
            // Skips the map itself and cells outside the grid, so a corner of a 3 x 3 grid gets
            // three neighbours and a 1 x 1 grid none.
            if ((dx == 0 && dy == 0) || r < 0 || r >= rows || c < 0 || c >= columns)
                continue;
            // Diagonals combine two flags: dx = 1 with dy = -1 gives Up | Right. Rows count
            // downwards, so a smaller row lies Up.
            const int direction = (dy < 0 ? ombel::Map::Up : 0) | (dy > 0 ? ombel::Map::Down : 0) |
                                  (dx > 0 ? ombel::Map::Right : 0) | (dx < 0 ? ombel::Map::Left : 0);
            // With 3 columns, cell (1, 2) has id 1 * 3 + 2 + 1 = 6. The map's own id is not set
            // here.
            map.setNeighbourId(direction, r * columns + c + 1);
        }
    }
}

} // namespace testsupport
