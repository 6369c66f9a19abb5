#ifndef OMBEL_COLORTRANSITION_H
#define OMBEL_COLORTRANSITION_H

#include "graphics/Color.h"

namespace ombel
{

/// Blends a start colour into an end colour over a duration in seconds.
class ColorTransition
{
public:
    ColorTransition(Color from, Color to, float duration);

    void advance(float dt) { m_elapsed += dt; }
    bool isFinished() const { return m_duration <= m_elapsed; }
    Color getColor() const;
    Color getEndColor() const { return m_to; }

    /// The blend after elapsed of duration seconds: the start colour at or before 0, the end colour from the
    /// duration on.
    static Color colorAt(const Color& from, const Color& to, float duration, float elapsed);

private:
    Color m_from;
    Color m_to;
    float m_duration;
    float m_elapsed;
};

/// Each channel is (to - from) * t + from, truncated toward zero, keeping its low 8 bits.
Color lerpColor(Color from, Color to, float t);

} // namespace ombel

#endif
