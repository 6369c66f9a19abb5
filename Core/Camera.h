#ifndef OMBEL_CAMERA_H
#define OMBEL_CAMERA_H

#include "Core/CameraShake.h"
#include "Core/EventObserver.h"
#include "Physics/GeomShape.h"
#include "Physics/Vector2.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace ombel
{

class Event;
class EventObservable;
class CameraTarget;
class Map;

/// A view of the world that the window manager applies to the main render texture. It can follow a target
/// (any graphic) by easing toward it, keep itself inside the current map unless a neighbouring map of the same
/// zone continues the world, and shake. It tells the event manager when its target moved or was set and when it
/// changed maps (CameraTargetMoved, CameraTargetPositionSet, CameraMapChanged), for whoever follows the camera
/// (the light map).
///
/// The target and the map are not owned. The camera subscribes to the target's GraphicPositionSet once and to
/// one map's MapChanged at a time; it unsubscribes when the target or map is replaced and when it is destroyed,
/// and forgets a target or map that was destroyed. Reference parameters are read during the call only.
/// Main thread only.
class Camera : public EventObserver, public sf::View
{
public:
    /// Draws one random number in [0, RAND_MAX].
    using RandomSource = std::function<int()>;

    /// SFML's default view.
    Camera();
    explicit Camera(const sf::FloatRect& rectangle);
    Camera(const kinra::Vector2<float>& center, const kinra::Vector2<float>& size);
    /// Centred on the shape's centre, as wide and tall as the shape.
    explicit Camera(const kinra::GeomShape<float>& shape);
    /// Copies the view, both switches, target, map, previous map id, shake parameters, swing sign and time since
    /// the last swing. The copy has no transform, nothing pending, no shake offset and no subscriptions.
    Camera(const Camera& other);
    /// Copies the view, both switches, target, map, transform, previous map id and pending offset. Drops this
    /// camera's subscriptions first.
    Camera& operator=(const Camera& other);
    ~Camera() override;

    void onEvent(const Event& event) override;
    /// Once per frame: takes the map manager's current map, runs a shake step while shaking, applies a fifth of
    /// the pending offset when easing, then sets the main render texture's view to this view.
    virtual void update();
    /// Limits the pending offset so that the view stays inside the map manager's current map, on each axis whose
    /// neighbouring map is missing or in another zone. Nothing without a current map or a target.
    virtual void clampToMap();
    /// While following a target: the pending offset becomes the distance from the view's centre to the target.
    virtual void trackTarget();

    /// Sets the view of target (read during the call) to this view.
    void applyTo(sf::RenderTarget& target) const;

    /// Not owned; null when none or when it was destroyed.
    CameraTarget* getTarget() const;
    /// Not owned; null when none or when it was destroyed.
    Map* getMap() const;
    /// A graphic becomes the target and its map, if any, the camera's map. Null is ignored. Not owned: the
    /// camera holds the target's lifetime token and forgets it when it is destroyed.
    void setTarget(CameraTarget* target);
    /// Stores the map (not owned; forgotten when destroyed); without a target, puts the view's top-left corner
    /// on the map's position.
    void setMap(Map* map);
    /// When set with a target: subscribes to the target's GraphicPositionSet, centres on it and tracks it.
    void setFollowing(bool following);
    bool isFollowing() const { return m_following; }
    /// Clamping is on only when neither component is 1; then, with a target, subscribes to its
    /// GraphicPositionSet and clamps.
    void setClampRatio(const kinra::Vector2<float>& ratio);
    bool isClampToMapEnabled() const { return m_clampToMapEnabled; }
    /// Eases the view by (x, y), a fifth at the next update.
    void moveBy(float x, float y);
    void moveBy(const kinra::Vector2<int>& offset);
    /// With a target: tracks and clamps as switched on, then applies the pending offset at once.
    void snapToTarget();
    /// Unsubscribes from the map left at the last map change, if still loaded; then tracks and clamps as
    /// switched on.
    void refreshMap();
    /// With a target: the view's height becomes the target's frame height divided by fraction (the width
    /// follows), centred on the frame's centre. Nothing when fraction is not positive or a height is 0 (a
    /// target showing no frame among them).
    void fitTarget(float fraction);

    /// The extra transform kept for callers (row-major 3 × 3); identity until set.
    void setTransform(const float matrix[9]);
    void getTransform(float matrix[9]) const;
    using sf::View::getTransform;

    /// The view's rectangle in world coordinates.
    sf::FloatRect getViewRect() const;
    /// Whether the rectangle overlaps the view's (tools::rectsOverlap).
    bool intersects(float x, float y, float width, float height) const;

    /// Replaces the source of the shake's random numbers; null restores std::rand (which the engine seeds once
    /// from the time).
    void setRandomSource(RandomSource source);

protected:
    /// The target's world position (mode 0). False without a live target.
    bool getTargetPosition(kinra::Vector2<float>& position) const;
    void moveView(const kinra::Vector2<float>& offset);
    /// One step of the shake, dt being the window manager's frame time.
    void shakeStep();
    /// The CameraShake reaction: takes the parameters and starts or stops the shake.
    void startShake(const CameraShake& parameters);
    /// The MapChanged reaction; nothing without a new map or a target. Raises CameraMapChanged.
    void changeMap(Map* map);

    bool m_clampToMapEnabled;
    bool m_following;
    CameraTarget* m_target;
    Map* m_map;
    std::optional<std::array<float, 9>> m_transform;
    int m_previousMapId;
    kinra::Vector2<float> m_pendingOffset;
    bool m_easing;
    CameraShake m_shake;
    /// 0 while not shaking; otherwise the present swing direction, +1 or -1.
    int m_shakeSign;
    float m_timeSinceSwing;
    kinra::Vector2<float> m_shakeOffset;

private:
    void initialise();
    int drawRandom();
    /// Subscribes to the target's GraphicPositionSet unless already subscribed.
    void subscribeToTarget();
    void unsubscribeFromTarget();
    /// Listens to map's MapChanged, leaving the map listened to before.
    void subscribeToMap(Map* map);
    void unsubscribeFromMap();

    std::weak_ptr<const void> m_targetLifetime;
    std::weak_ptr<const void> m_mapLifetime;
    bool m_targetSubscribed;
    /// The map whose MapChanged the camera listens to, and its lifetime.
    Map* m_subscribedMap;
    std::weak_ptr<const void> m_subscribedMapLifetime;
    RandomSource m_random;
};

} // namespace ombel

#endif
