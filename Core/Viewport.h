#ifndef OMBEL_VIEWPORT_H
#define OMBEL_VIEWPORT_H

#include "Physics/Vector2.h"

namespace ombel
{

/// Where the main render texture shows in the window: its offset in window pixels and its scale. The payload of
/// a ViewportChanged event, valid during the notification.
struct Viewport
{
    kinra::Vector2<float> offset;
    kinra::Vector2<float> scale;
};

} // namespace ombel

#endif
