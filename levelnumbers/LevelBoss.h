#ifndef LEVELNUMBERS_LEVELBOSS_H
#define LEVELNUMBERS_LEVELBOSS_H

#include "levelnumbers/LevelShapes.h"

/// The mage's arena's numbers that its pictures are drawn from.
namespace levelnumbers::levelboss
{

/// The platforms, in the level's order.
inline constexpr Rect Platforms[] = {{170.f, 30.f, 285.f, 470.f},  {150.f, 30.f, 775.f, 560.f},
                                     {265.f, 30.f, 958.f, 250.f},  {265.f, 30.f, 1592.f, 250.f},
                                     {150.f, 30.f, 1955.f, 560.f}, {160.f, 30.f, 2235.f, 350.f}};

} // namespace levelnumbers::levelboss

#endif
