#ifndef OMBEL_LIGHTMANAGER_H
#define OMBEL_LIGHTMANAGER_H

#include "Core/EventObserver.h"
#include "Physics/Vector2.h"
#include "utils/Singleton.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>

namespace ombel
{

/// Draws the light map (ambient colour and lights) over the scene with multiplicative blending. Disabled at
/// construction: the engine then draws no light map. The light map follows the camera through the event
/// manager's CameraTargetMoved, CameraTargetPositionSet and CameraMapChanged, subscribed while the manager
/// exists. Main thread only.
class LightManager : public tools::Singleton<LightManager>, public EventObserver
{
public:
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    bool isEnabled() const { return m_enabled; }

    /// Advances the ambient colour and applies queued light additions and removals.
    void update();
    /// Redraws the light map from the ambient colour and the enabled lights.
    void renderLightmap();
    /// Draws the light map into target (used during the call) at its position with multiplicative blending;
    /// nothing before it is made.
    void draw(sf::RenderTarget& target) const;

    /// Places the light map from the camera's events: a target's move puts the corner on the move's offset, a
    /// target's position set centres the map on the camera's centre, and a map change (while enabled) puts the
    /// corner 512 above and left of the target.
    void onEvent(const Event& event) override;

    /// World position of the light map's top-left corner.
    void setLightmapPosition(const kinra::Vector2<float>& position) { m_lightmapPosition = position; }
    kinra::Vector2<float> getLightmapPosition() const { return m_lightmapPosition; }
    /// 30 pixels wider and taller than the window.
    sf::Vector2u getLightmapSize() const;

private:
    LightManager();
    ~LightManager() override;

    friend class tools::Singleton<LightManager>;

    bool m_enabled = false;
    kinra::Vector2<float> m_lightmapPosition;
    std::unique_ptr<sf::RenderTexture> m_lightmap;
};

} // namespace ombel

#endif
