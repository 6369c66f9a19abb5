#ifndef GAME_GEOMETRYHELPERS_H
#define GAME_GEOMETRYHELPERS_H

namespace kinra
{
class PhysicObject;
}

namespace ombel
{
class Color;
}

/// Square root by the inverse-square-root bit trick and one Newton step (about 0.2 % error); 0 for 0.
float fastSqrt(float x);
/// Distances computed with fastSqrt.
float distance2D(float x1, float y1, float x2, float y2);
float distance3D(float x1, float y1, float z1, float x2, float y2, float z2);
/// Whether the closed intervals [a1, a2] and [b1, b2] (start at most end) share a point.
bool rangesOverlap(float a1, float a2, float b1, float b2);
/// Whether the rectangles (left, top, width, height) overlap; touching edges count.
bool rectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
/// Fills the outline of object's shape, turned by rotation degrees, in colour into the off-screen texture;
/// nothing without a shape or a render texture. object is read during the call only.
void drawPhysicShape(const kinra::PhysicObject* object, float rotation, ombel::Color colour);

#endif
