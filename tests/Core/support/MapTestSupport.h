#ifndef TESTS_CORE_MAPTESTSUPPORT_H
#define TESTS_CORE_MAPTESTSUPPORT_H

namespace testsupport
{

/// Registers the classes a map file names (Map, MapLayer, WarpZone, ParticleSystem, Sprite, Entity) with the script
/// loader, and makes the physics world the map's groups join.
void registerMapClasses();

} // namespace testsupport

#endif
