/*
 * Clamps to the unit range and tests closed intervals and axis-aligned rectangles for overlap.
 */
#include "utils/MathFunctions.h"

namespace tools
{

float clamp01(float x)
{
    if (x < 0.f)
        return 0.f;
    if (x > 1.f)
        return 1.f;
    return x;
}

bool rangesOverlap(float a0, float a1, float b0, float b1)
{
    // Containment needs its own test: for [0, 10] and [2, 5] neither end of a lies in b.
    const bool bInsideA = b0 >= a0 && b1 <= a1;
    const bool aInsideB = a0 >= b0 && a1 <= b1;
    const bool a0InB = a0 >= b0 && a0 <= b1;
    const bool a1InB = a1 >= b0 && a1 <= b1;
    return bInsideA || aInsideB || a0InB || a1InB;
}

bool rectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2)
{
    return rangesOverlap(x1, x1 + w1, x2, x2 + w2) && rangesOverlap(y1, y1 + h1, y2, y2 + h2);
}

} // namespace tools
