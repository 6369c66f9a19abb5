#ifndef TOOLS_MATHFUNCTIONS_H
#define TOOLS_MATHFUNCTIONS_H

namespace tools
{

/// x limited to [0, 1].
float clamp01(float x);

/// True when the closed intervals [a0, a1] and [b0, b1] overlap; touching ends count.
bool rangesOverlap(float a0, float a1, float b0, float b1);

/// True when the rectangles (x, y, width, height) overlap on both axes; touching edges count.
bool rectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);

} // namespace tools

#endif
