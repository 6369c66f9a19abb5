#ifndef OMBEL_SHADOWEDGE_H
#define OMBEL_SHADOWEDGE_H

#include "Physics/Vector2.h"

namespace ombel
{

/// An edge that casts a shadow: its two end points and, for the edge of a convex, its unit normal pointing into the
/// convex ((0, 0) otherwise). In a light's edge map the points are relative to the light's centre.
struct ShadowEdge
{
    kinra::Vector2<float> first;
    kinra::Vector2<float> second;
    kinra::Vector2<float> normal;
};

} // namespace ombel

#endif
