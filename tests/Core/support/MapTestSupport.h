#ifndef TESTS_CORE_MAPTESTSUPPORT_H
#define TESTS_CORE_MAPTESTSUPPORT_H

namespace ombel
{
class Map;
class MapLayer;
} // namespace ombel

namespace testsupport
{

/// Registers the classes a map file names (Map, MapLayer, WarpZone, ParticleSystem, Sprite, Entity) with the script
/// loader, and makes the physics world the map's groups join (anew when the loader lacks its bodies' classes, which
/// the world registers when made).
void registerMapClasses();

/// Gives the layer a physic group 3 holding one body and a particle system "smoke"; false when the layer refuses one.
bool addGroupAndSmoke(ombel::MapLayer& layer);

/// Neighbour 7 on the right without a limit, neighbour 9 on the left behind a limit from (0, 0) to (0, height).
void addNeighbours(ombel::Map& map, float height);

/// Places map as cell (row, column) of a rows x columns grid of side x side maps whose ids run 1, 2, ... row by
/// row: size, position and the ids of its up to eight neighbours.
void placeInGrid(ombel::Map& map, int row, int column, int rows, int columns, float side);

} // namespace testsupport

#endif
