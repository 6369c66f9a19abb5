#ifndef KINRA_POLYGONFUNCTIONS_H
#define KINRA_POLYGONFUNCTIONS_H

#include "Physics/Point.h"
#include "Physics/PoundedPoint.h"

#include <string>
#include <vector>

namespace kinra
{

/// True when every corner turns the same way; collinear neighbours count as one turning direction, and any
/// three or fewer points count as convex.
bool isConvexPolygon(const std::vector<Point<float>>& points);

/// Weighted centroid of the points, carrying their total weight; (0, 0) with weight 1 for fewer than two points.
PoundedPoint<float> weightedCentroid(const std::vector<PoundedPoint<float>>& points);

/// Removes every occurrence of character from text in place; returns text.
std::string& eraseChar(char character, std::string& text);

} // namespace kinra

#endif
