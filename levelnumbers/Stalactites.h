#ifndef LEVELNUMBERS_STALACTITES_H
#define LEVELNUMBERS_STALACTITES_H

#include "levelnumbers/LevelShapes.h"

/// The falling stalactites' shapes, which the levels place and their pictures are drawn from.
namespace levelnumbers::stalactites
{

/// Kind 1, a boulder: a circle about its body's centre.
inline constexpr float BoulderRadius = 25.f;

/// Kinds 2 to 4, pointed: a triangle hanging from its body's position (its base's left end), and the animation
/// showing it.
struct Pointed
{
    Point points[3];
    const char* animation;
};
inline constexpr Pointed PointedKinds[] = {
    {{{0.f, 0.f}, {40.f, 0.f}, {20.f, 160.f}}, "STALACTITE1"},
    {{{0.f, 0.f}, {50.f, 0.f}, {25.f, 145.f}}, "STALACTITE2"},
    {{{0.f, 0.f}, {25.f, 0.f}, {12.5f, 170.f}}, "STALACTITE3"},
};
/// A pointed one's picture is drawn with its bottom right corner this far from its body's position; pictures of
/// this size show the triangle from their top left corner, each kind's point on their bottom row.
inline constexpr Point PointedPicture = {100.f, 170.f};

} // namespace levelnumbers::stalactites

#endif
