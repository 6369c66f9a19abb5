#ifndef OMBEL_CAMERATARGET_H
#define OMBEL_CAMERATARGET_H

#include "Core/EventObservable.h"
#include "Physics/Vector2.h"

namespace ombel
{

class Map;

/// What a camera can follow: an observable (the camera listens to its GraphicPositionSet and holds its lifetime
/// token) with a position, a frame size and an owning map. Every graphic is one.
class CameraTarget : public EventObservable
{
public:
    ~CameraTarget() override = default;

    /// The position by the graphic convention: world when mode is 0 and there is a map, map-local otherwise.
    virtual kinra::Vector2<float> getPosition(int mode) const = 0;
    /// Width and height of the frame it shows (a sprite's texture rectangle); (0, 0) when it shows none.
    virtual kinra::Vector2<int> getFrameSize() const = 0;
    /// The owning map (not owned; lives while the map manager keeps it), or null.
    virtual Map* getMap() const = 0;
};

} // namespace ombel

#endif
