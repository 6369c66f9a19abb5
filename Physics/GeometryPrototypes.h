#ifndef KINRA_GEOMETRYPROTOTYPES_H
#define KINRA_GEOMETRYPROTOTYPES_H

namespace kinra
{

/// Registers an empty prototype of every geometric shape class with the script loader, replacing any
/// earlier one: "ConvexFloat", "RectangleFloat", "SegmentFloat", "CircleFloat" and their "Int" forms.
void registerGeometryPrototypes();

} // namespace kinra

#endif
