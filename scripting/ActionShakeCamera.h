#ifndef OMBEL_ACTIONSHAKECAMERA_H
#define OMBEL_ACTIONSHAKECAMERA_H

#include "Physics/Vector2.h"

namespace ombel
{

/// The shake-camera cutscene action. It sends a pointer to its parameter block as the payload of a CameraShake
/// event through the event manager, with a null source.
class ActionShakeCamera
{
public:
    /// Shake settings, with the camera's defaults.
    struct Parameters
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
};

} // namespace ombel

#endif
