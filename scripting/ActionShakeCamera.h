#ifndef OMBEL_ACTIONSHAKECAMERA_H
#define OMBEL_ACTIONSHAKECAMERA_H

#include "Core/CameraShake.h"

namespace ombel
{

/// The shake-camera cutscene action. It sends a pointer to its parameter block as the payload of a CameraShake
/// event through the event manager, with a null source.
class ActionShakeCamera
{
public:
    /// Shake settings, with the camera's defaults.
    using Parameters = CameraShake;
};

} // namespace ombel

#endif
