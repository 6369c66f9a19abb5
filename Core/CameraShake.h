#ifndef OMBEL_CAMERASHAKE_H
#define OMBEL_CAMERASHAKE_H

#include "Physics/Vector2.h"

namespace ombel
{

/// The settings of a camera shake, with the camera's defaults. A CameraShake event carries a pointer to one as
/// its payload, valid during the notification; the camera copies it.
struct CameraShake
{
    /// Factor applied to the rotation range at each swing.
    float amplificationR = 1.f;
    /// Factor applied to the offset ranges at each swing.
    float amplificationOffset = 1.f;
    /// Remaining shake time, in seconds.
    float shakeTime = 1.f;
    /// Swings per second.
    int frequency = 60;
    /// Rotation range, in degrees.
    float minRotation = 0.f;
    float maxRotation = 0.5f;
    /// Offset ranges, in world units.
    kinra::Vector2<float> minXY{1.f, 1.f};
    kinra::Vector2<float> maxXY{5.f, 5.f};
};

} // namespace ombel

#endif
