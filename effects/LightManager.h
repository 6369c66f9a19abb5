#ifndef OMBEL_LIGHTMANAGER_H
#define OMBEL_LIGHTMANAGER_H

#include "Core/EventObserver.h"
#include "Physics/Vector2.h"
#include "effects/Light.h"
#include "graphics/Color.h"
#include "utils/Mutex.h"
#include "utils/Singleton.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Vector2.hpp>

#include <map>
#include <memory>
#include <vector>

namespace kinra
{
class PhysicObject;
}

namespace ombel
{

class ColorTransition;
class DirectionalLight;
class PointLight;

/// Owns the 2-D lights by id and draws the light map: a texture cleared to the ambient colour, into which every
/// enabled light adds its lit triangles, drawn over the scene with multiplicative blending. Disabled at
/// construction: the engine then draws no light map. The light map follows the camera through the event
/// manager's CameraTargetMoved, CameraTargetPositionSet and CameraMapChanged, subscribed while the manager exists.
/// Everything runs on the main thread except queueAddition and queueRemoval, which any thread may call.
class LightManager : public tools::Singleton<LightManager>, public EventObserver
{
public:
    using ObstacleMap = Light::ObstacleMap;

    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    bool isEnabled() const { return m_enabled; }
    /// Switches the frame steps the engine runs on or off.
    void setEnabled(bool enabled) { m_enabled = enabled; }

    /// Advances the ambient colour and applies queued light removals, then additions.
    void update();
    /// Redraws the light map from the ambient colour and the enabled lights (each rebuilt first); nothing before
    /// the light map is made.
    void renderLightmap();
    /// Draws the light map at its position with multiplicative blending; nothing before it is made.
    void draw(sf::RenderTarget& target) const;

    /// Makes the light map, LightmapMargin pixels wider and taller than width and height; false when it cannot be made.
    [[nodiscard]] bool makeLightmap(unsigned width, unsigned height);
    /// World position of the light map's top-left corner; the camera's events keep it on the view (onEvent).
    void setLightmapPosition(const kinra::Vector2<float>& position) { m_lightmapPosition = position; }
    kinra::Vector2<float> getLightmapPosition() const { return m_lightmapPosition; }
    /// The light map's size; before it is made, LightmapMargin pixels wider and taller than the window.
    sf::Vector2u getLightmapSize() const;
    /// Places the light map from the camera's events: a target's move puts the corner on the move's offset, a
    /// target's position set centres the map on the camera's centre, and a map change (while enabled) puts the
    /// corner LightmapTargetOffset above and left of the target.
    void onEvent(const Event& event) override;

    Color getAmbientColor() const { return m_ambientColor; }
    /// Fades the ambient colour from the present one to color over seconds, replacing a running fade; ignored when
    /// seconds is not finite.
    void fadeAmbientTo(const Color& color, float seconds);
    /// Advances the ambient fade by the window manager's frame time.
    void updateAmbient();

    /// Registers light (owned from now on), under a new id when its id is negative. A light already registered
    /// under that id is deleted, unless it is the same one. Returns light; nothing for null.
    Light* addLight(Light* light);
    /// addLight, then the light's update against the obstacles.
    Light* addStaticLight(Light* light);
    /// A new registered light with default values, or with the given ones; owned by the manager.
    PointLight* makePointLight();
    PointLight* makePointLight(const kinra::Vector2<float>& position, float intensity, float radius, int rayCount,
                               const Color& color);
    DirectionalLight* makeDirectionalLight();
    DirectionalLight* makeDirectionalLight(const kinra::Vector2<float>& position, float intensity, float radius,
                                           float angle, float spread, const Color& color);
    /// make...Light, then the new light's update against the obstacles.
    PointLight* makeStaticPointLight(const kinra::Vector2<float>& position, float intensity, float radius, int rayCount,
                                     const Color& color);
    DirectionalLight* makeStaticDirectionalLight(const kinra::Vector2<float>& position, float intensity, float radius,
                                                 float angle, float spread, const Color& color);
    /// Each does nothing for an unknown id.
    void enableLight(int id);
    void disableLight(int id);
    void updateLight(int id);
    void deleteLight(int id);
    /// Deletes every registered light; ids start again at 1.
    void clearLights();
    /// The registered light of id, or null; owned by the manager.
    Light* getLight(int id) const;
    const std::map<int, Light*>& getLights() const { return m_lights; }
    /// The next id held by no light: 1, 2, ... until clearLights.
    int newLightId();

    /// Queues light (owned from now on) for registration at the next update, in queue order; a light already
    /// queued is queued once. Any thread; the id is assigned by flushAdditions when negative.
    void queueAddition(Light* light);
    /// Queues the removal (and deletion) of the light registered under light's id at the next update. Any thread.
    void queueRemoval(Light* light);
    void flushAdditions();
    void flushRemovals();
    /// flushRemovals, then flushAdditions.
    void flushQueues();

    /// Registers a shadow caster under its physics object id; false when that id is registered or object is null.
    /// Not owned: the object must be removed before it is deleted.
    bool addObstacle(kinra::PhysicObject* object);
    /// False when no caster has the object's id.
    bool removeObstacle(const kinra::PhysicObject* object);
    bool hasObstacle(const kinra::PhysicObject* object) const;
    void clearObstacles() { m_obstacles.clear(); }
    const ObstacleMap& getObstacles() const { return m_obstacles; }

private:
    LightManager();
    ~LightManager() override;

    friend class tools::Singleton<LightManager>;

    bool m_enabled = false;
    kinra::Vector2<float> m_lightmapPosition;
    std::unique_ptr<sf::RenderTexture> m_lightmap;
    std::map<int, Light*> m_lights;
    /// Lights queued for addition, in queue order; guarded by m_additionsLock.
    std::vector<Light*> m_pendingAdditions;
    tools::Mutex m_additionsLock;
    /// Lights queued for removal by id; guarded by m_removalsLock.
    std::map<int, Light*> m_pendingRemovals;
    tools::Mutex m_removalsLock;
    ObstacleMap m_obstacles;
    int m_idCounter = 0;
    Color m_ambientColor;
    std::unique_ptr<ColorTransition> m_ambientFade;
};

} // namespace ombel

#endif
