#ifndef OMBEL_GUILAYER_H
#define OMBEL_GUILAYER_H

#include "Physics/Vector2.h"

#include <atomic>

namespace ombel
{

/// Root layer of the widget tree, drawn over the scene.
class GuiLayer
{
public:
    /// The process-wide layer, made on first use.
    static GuiLayer* getInstance();
    /// Deletes the layer; nothing when none exists.
    static void destroyInstance();

    virtual ~GuiLayer() = default;

    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

    /// Refreshes the root sheet's layout after the letterbox changed; neither argument is read.
    void onViewportChanged(const kinra::Vector2<float>& offset, const kinra::Vector2<float>& scale);

private:
    GuiLayer() = default;

    static std::atomic<GuiLayer*> s_instance;
};

} // namespace ombel

#endif
