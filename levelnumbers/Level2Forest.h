#ifndef LEVELNUMBERS_LEVEL2FOREST_H
#define LEVELNUMBERS_LEVEL2FOREST_H

#include "levelnumbers/LevelShapes.h"

/// The forest's numbers that its pictures are drawn from.
namespace levelnumbers::forest
{

/// The thorn bushes on the pit's ledges, which hurt the hero (size, then centre); each is drawn as a bush over them.
inline constexpr Rect Thorns[] = {{117.f, 77.f, 7039.5f, 387.f}, {117.f, 77.f, 7378.f, 395.f}};

/// The top of the long floor from the start to the pit, on which the barrier stands: the standing barrier is drawn
/// from its collider's top down to it.
inline constexpr float FloorTop = 480.f;

} // namespace levelnumbers::forest

#endif
