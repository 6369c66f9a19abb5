/*
 * Moves an SFML view that can follow a target, stay within the current map and shake. Requests
 * such as moveBy, trackTarget and clampToMap do not move the view but write m_pendingOffset;
 * update then applies a fifth of it and drops the rest, while snapToTarget applies it whole.
 * Following must come before clamping, since clampToMap corrects the offset that trackTarget has
 * written. Target and maps are held as raw pointers beside lifetime tokens and are reached only
 * while the token is alive. Their events arrive in onEvent, which passes them on through the event
 * manager or changes map or shake.
 */
#include "Core/Camera.h"

#include "Core/CameraTarget.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/Map.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "Core/Zone.h"
#include "utils/MathFunctions.h"

#include <cmath>
#include <cstdlib>

namespace ombel
{

namespace
{

/// Raises an engine event of the camera on the event manager, when it exists: no source, payload value.
void raise(int type, const kinra::Vector2<float>& value)
{
    EventManager* events = EventManager::getExistingInstance();
    if (events == nullptr)
        return;
    // The event is given the address of this local copy, which ends with raise; an observer that
    // needs the value later must copy it.
    kinra::Vector2<float> payload(value);
    events->notify(Event(nullptr, type, &payload));
}

/// A value in hundredths, truncated toward zero; computed in double against the single-precision 0.1, so
/// 1.0 gives 99 and 5.0 gives 499.
int hundredths(float value)
{
    return static_cast<int>(static_cast<double>(value) / static_cast<double>(0.1f) * 10.0);
}

/// Width of a shake range in hundredths, never negative.
int rangeOf(float minimum, float maximum)
{
    // A range of -5 to 5 gives 499 - (-499) = 998. Reversed bounds make the difference negative,
    // and the negated values then give the positive width.
    const int range = hundredths(maximum) - hundredths(minimum);
    if (range < 0)
        return hundredths(-maximum) - hundredths(-minimum);
    return range;
}

/// A draw of [minimum, maximum] in hundredths, back in units.
float pick(int draw, float minimum, float maximum)
{
    // For -5 to 5 there are 999 steps: draw 0 gives -4.99, draw 998 gives 4.99 and draw 999 starts
    // over. The added 1 also keeps the divisor from being zero when both bounds are equal.
    return static_cast<float>((draw % (rangeOf(minimum, maximum) + 1) - hundredths(-minimum)) * 0.1 * 0.1);
}

int signOf(int draw)
{
    return draw % 2 == 0 ? -1 : 1;
}

/// Where a view axis leaves the map, and the correction to use when it is clamped.
struct AxisClamp
{
    /// 0 when the axis stays inside.
    int direction = 0;
    /// Whether correction replaces the pending component outright.
    bool fixed = false;
    float correction = 0.f;
};

/// r is the view centre relative to the map's origin; near and far are the directions of the map's two edges.
AxisClamp clampAxis(float r, float half, float mapSize, float pending, int near, int far)
{
    if (mapSize <= r + half)
    {
        // With r 100, half 160, map size 200 and nothing pending, both edges stick out; the
        // correction of 60 puts the centre at 160 and the near edge at 0.
        if (r - half + pending <= 0) // wider than the map: align with the near edge
            return AxisClamp{near, true, -(r - half)};
        return AxisClamp{far, false, 0.f};
    }
    if (r - half <= 0)
    {
        if (mapSize <= r + half + pending)
            return AxisClamp{far, true, -(r + half - mapSize)};
        return AxisClamp{near, false, 0.f};
    }
    // The view lies inside now, so the pending move is tested. At r 800 with half 160, map size
    // 1000 and 100 pending, the far edge would reach 1060; cutting the move to 40 stops it at
    // 1000.
    const float moved = r + pending;
    if (mapSize < half + moved)
        return AxisClamp{far, true, pending - (half + moved - mapSize)};
    if (moved - half < 0)
        return AxisClamp{near, true, pending - (moved - half)};
    return AxisClamp{};
}

/// An axis is free when the neighbour in that direction continues the world: it exists and is not in a zone
/// of another name.
bool isClamped(const Map& map, int direction)
{
    const Map* neighbour = map.getNeighbour(direction);
    if (neighbour == nullptr)
        return true;
    const Zone* zone = map.getZone();
    const Zone* neighbourZone = neighbour->getZone();
    // A missing zone on either side counts as continuing, so only two zones with different names
    // clamp.
    return zone != nullptr && neighbourZone != nullptr && zone->getName() != neighbourZone->getName();
}

} // namespace

Camera::Camera()
{
    initialise();
}

Camera::Camera(const sf::FloatRect& rectangle) : sf::View(rectangle)
{
    initialise();
}

Camera::Camera(const kinra::Vector2<float>& center, const kinra::Vector2<float>& size)
    : sf::View(sf::Vector2f(center.x, center.y), sf::Vector2f(size.x, size.y))
{
    initialise();
}

Camera::Camera(const kinra::GeomShape<float>& shape)
    : sf::View(sf::Vector2f(shape.getCenter().x, shape.getCenter().y),
               sf::Vector2f(shape.getWidth(), shape.getHeight()))
{
    initialise();
}

Camera::Camera(const Camera& other) : EventObserver(other), sf::View(other)
{
    // Subscriptions belong to the observing object, so a copy starts with none, and with no
    // pending offset or transform.
    initialise();
    m_clampToMapEnabled = other.m_clampToMapEnabled;
    m_following = other.m_following;
    m_target = other.m_target;
    m_targetLifetime = other.m_targetLifetime;
    m_map = other.m_map;
    m_mapLifetime = other.m_mapLifetime;
    m_previousMapId = other.m_previousMapId;
    m_shake = other.m_shake;
    m_shakeSign = other.m_shakeSign;
    m_timeSinceSwing = other.m_timeSinceSwing;
    m_random = other.m_random;
}

Camera& Camera::operator=(const Camera& other)
{
    if (this == &other)
        return *this;
    // Must precede the assignments below, as unsubscribing goes through the present m_target.
    unsubscribeFromTarget();
    unsubscribeFromMap();
    sf::View::operator=(other);
    m_clampToMapEnabled = other.m_clampToMapEnabled;
    m_following = other.m_following;
    m_target = other.m_target;
    m_targetLifetime = other.m_targetLifetime;
    m_map = other.m_map;
    m_mapLifetime = other.m_mapLifetime;
    m_transform = other.m_transform;
    m_previousMapId = other.m_previousMapId;
    m_pendingOffset = other.m_pendingOffset;
    return *this;
}

Camera::~Camera()
{
    unsubscribeFromTarget();
    unsubscribeFromMap();
    // A MapChanged subscription made by the owner on the present map would outlive the camera.
    if (Map* map = getMap())
        map->removeObserver(EventType::MapChanged, this);
}

void Camera::initialise()
{
    m_clampToMapEnabled = false;
    m_following = false;
    m_target = nullptr;
    m_map = nullptr;
    m_transform.reset();
    m_previousMapId = -1;
    m_pendingOffset = kinra::Vector2<float>();
    m_easing = false;
    m_shake = CameraShake();
    m_shakeSign = 0;
    m_timeSinceSwing = 0.f;
    m_shakeOffset = kinra::Vector2<float>();
    m_targetSubscribed = false;
    m_subscribedMap = nullptr;
}

void Camera::applyTo(sf::RenderTarget& target) const
{
    target.setView(*this);
}

// Events

void Camera::onEvent(const Event& event)
{
    switch (event.type)
    {
        case EventType::GraphicMoved:
            if (event.data != nullptr)
                raise(EventType::CameraTargetMoved, *static_cast<const kinra::Vector2<float>*>(event.data));
            break;
        case EventType::GraphicPositionSet:
        {
            const sf::Vector2f center = getCenter();
            raise(EventType::CameraTargetPositionSet, kinra::Vector2<float>(center.x, center.y));
            break;
        }
        case EventType::MapChanged:
            changeMap(static_cast<Map*>(event.data));
            break;
        case EventType::CameraShake:
            if (event.data != nullptr)
                startShake(*static_cast<const CameraShake*>(event.data));
            break;
        default:
            break;
    }
}

void Camera::changeMap(Map* map)
{
    if (map == nullptr || getTarget() == nullptr)
        return;
    // Noted before setMap overwrites the present map; refreshMap later uses the id to drop what is
    // left of the old map's subscription.
    const Map* present = getMap();
    m_previousMapId = present != nullptr ? present->getId() : -1;
    setMap(map);
    kinra::Vector2<float> position;
    if (getTargetPosition(position))
        raise(EventType::CameraMapChanged, position);
    subscribeToMap(map);
    setRotation(0.f);
}

void Camera::startShake(const CameraShake& parameters)
{
    m_shake = parameters;
    // A zero time or frequency turns shaking off; shakeStep divides by the frequency, so it must
    // be positive from here on.
    if (std::abs(m_shake.shakeTime) < 0.0001f || m_shake.frequency <= 0)
    {
        m_shakeSign = 0;
        return;
    }
    m_shakeSign = 1;
    // Takes back the displacement of a shake still running; once m_shakeOffset is cleared it could
    // not be undone.
    moveView(-m_shakeOffset);
    m_shakeOffset = kinra::Vector2<float>();
}

// Per frame

void Camera::update()
{
    const MapManager* maps = MapManager::getExistingInstance();
    Map* current = maps != nullptr ? maps->getCurrentMap() : nullptr;
    if (current != getMap())
    {
        // Set directly, since setMap would also recentre a camera that has no target.
        m_map = current;
        m_mapLifetime = current != nullptr ? current->getLifetime() : std::weak_ptr<const void>();
    }

    if (m_shakeSign != 0)
        shakeStep();

    if (m_easing)
    {
        // An offset of 50, 10 moves the view by 10, 2. The remainder is not carried over, so
        // smooth following needs a new offset each frame.
        moveView(kinra::Vector2<float>(m_pendingOffset.x / 5.f, m_pendingOffset.y / 5.f));
        m_pendingOffset = kinra::Vector2<float>();
        m_easing = false;
    }

    SFMLManager* window = SFMLManager::getExistingInstance();
    if (sf::RenderTexture* target = window != nullptr ? window->getRenderTexture() : nullptr)
        applyTo(*target);
}

void Camera::shakeStep()
{
    if (m_shake.shakeTime <= 0)
    {
        m_shakeSign = 0;
        moveView(-m_shakeOffset);
        setRotation(0.f);
        m_shakeOffset = kinra::Vector2<float>();
        m_pendingOffset = kinra::Vector2<float>();
        return;
    }

    setRotation(0.f);
    m_pendingOffset = m_pendingOffset - m_shakeOffset;
    moveView(-m_shakeOffset);

    // Drawn one statement at a time so the order is fixed; a repeatable random source then gives a
    // repeatable shake, which draws inside one expression would not guarantee.
    const int signX = signOf(drawRandom());
    const int drawX = drawRandom();
    const int signY = signOf(drawRandom());
    const int drawY = drawRandom();
    const int drawRotation = drawRandom();

    const kinra::Vector2<float> offset(signX * pick(drawX, m_shake.minXY.x, m_shake.maxXY.x),
                                       signY * pick(drawY, m_shake.minXY.y, m_shake.maxXY.y));
    moveView(offset);
    m_shakeOffset = offset;

    // Each frame's rotation starts from 0 and takes the side of the current swing, unlike the
    // offset, whose signs are drawn anew.
    rotate(pick(drawRotation, m_shake.minRotation, m_shake.maxRotation) * static_cast<float>(m_shakeSign));

    // At frequency 20 a swing ends once more than 0.05 has passed. The rotation then changes side
    // and the ranges are scaled, so factors of 0.5 halve the shake at each swing.
    if (1.f / static_cast<float>(m_shake.frequency) < m_timeSinceSwing)
    {
        m_timeSinceSwing = 0.f;
        m_shakeSign = -m_shakeSign;
        m_shake.minXY = m_shake.minXY * m_shake.amplificationOffset;
        m_shake.maxXY = m_shake.maxXY * m_shake.amplificationOffset;
        m_shake.maxRotation *= m_shake.amplificationR;
        m_shake.minRotation *= m_shake.amplificationR;
    }

    const SFMLManager* window = SFMLManager::getExistingInstance();
    const float dt = window != nullptr ? window->getFrameTime() : 0.f;
    m_shake.shakeTime -= dt;
    m_timeSinceSwing += dt;
}

void Camera::clampToMap()
{
    const MapManager* maps = MapManager::getExistingInstance();
    const Map* map = maps != nullptr ? maps->getCurrentMap() : nullptr;
    if (map == nullptr || getTarget() == nullptr)
        return;

    const sf::Vector2f center = getCenter();
    const sf::Vector2f half = getSize() / 2.f;
    const sf::Vector2f origin = map->getPosition();
    const kinra::Vector2<float> mapSize = map->getSize();

    const AxisClamp axes[2] = {
        clampAxis(center.x - origin.x, half.x, mapSize.x, m_pendingOffset.x, Map::Left, Map::Right),
        clampAxis(center.y - origin.y, half.y, mapSize.y, m_pendingOffset.y, Map::Up, Map::Down)};
    float* pending[2] = {&m_pendingOffset.x, &m_pendingOffset.y};
    const float centers[2] = {center.x, center.y};
    const float halves[2] = {half.x, half.y};
    const float origins[2] = {origin.x, origin.y};
    const float sizes[2] = {mapSize.x, mapSize.y};

    for (int axis = 0; axis < 2; ++axis)
    {
        const AxisClamp& clamp = axes[axis];
        if (clamp.direction == 0 || !isClamped(*map, clamp.direction))
            continue;
        // A fixed correction leaves m_easing alone: it takes effect through snapToTarget, or in
        // update when an earlier call such as trackTarget set the flag.
        if (clamp.fixed)
        {
            *pending[axis] = clamp.correction;
            continue;
        }
        const bool far = clamp.direction == Map::Right || clamp.direction == Map::Down;
        // The centre at which the view's edge meets the map's: for origin 0, size 1000 and half
        // 160 that is 840 at the far side and 160 at the near.
        const float edge = far ? origins[axis] + sizes[axis] - halves[axis] : origins[axis] + halves[axis];
        const float delta = edge - centers[axis];
        // A move leading further out is replaced, one leading back is added to. With centre 900
        // and edge 840 delta is -60: pending 20 becomes -60, pending -10 becomes -70.
        if ((far && *pending[axis] > 0) || (!far && *pending[axis] < 0))
            *pending[axis] = delta;
        else
            *pending[axis] += delta;
        m_easing = true;
    }
    // The components were changed in place, so lengths held for the old offset must not be kept.
    m_pendingOffset.length = -1;
    m_pendingOffset.squaredLength = -1;
}

void Camera::trackTarget()
{
    kinra::Vector2<float> position;
    if (!m_following || !getTargetPosition(position))
        return;
    const sf::Vector2f center = getCenter();
    m_pendingOffset = kinra::Vector2<float>(position.x - center.x, position.y - center.y);
    m_easing = true;
}

// Target and map

CameraTarget* Camera::getTarget() const
{
    return m_targetLifetime.expired() ? nullptr : m_target;
}

Map* Camera::getMap() const
{
    return m_mapLifetime.expired() ? nullptr : m_map;
}

bool Camera::getTargetPosition(kinra::Vector2<float>& position) const
{
    const CameraTarget* target = getTarget();
    if (target == nullptr)
        return false;
    position = target->getPosition(0);
    return true;
}

void Camera::setTarget(CameraTarget* target)
{
    if (target == nullptr)
        return;
    // Compared with getTarget rather than m_target, so a new object at a dead target's address
    // still gets its own lifetime token.
    if (target != getTarget())
    {
        unsubscribeFromTarget();
        m_target = target;
        m_targetLifetime = target->getLifetime();
    }
    if (target->getMap() != nullptr)
        setMap(target->getMap());
}

void Camera::setMap(Map* map)
{
    m_map = map;
    m_mapLifetime = map != nullptr ? map->getLifetime() : std::weak_ptr<const void>();
    if (map == nullptr || getTarget() != nullptr)
        return;
    // With no target to follow, the view's corner goes to the map's position: a 320 by 240 view on
    // a map at 0, 0 is centred at 160, 120.
    const sf::Vector2f size = getSize();
    setCenter(map->getPosition() + size / 2.f);
}

void Camera::setFollowing(bool following)
{
    m_following = following;
    kinra::Vector2<float> position;
    if (!following || !getTargetPosition(position))
        return;
    subscribeToTarget();
    setCenter(position.x, position.y);
    // The centre is on the target by now, so this replaces any older pending move with a zero one.
    trackTarget();
}

void Camera::setClampRatio(const kinra::Vector2<float>& ratio)
{
    // A ratio of 1 on either axis alone switches clamping off for both.
    m_clampToMapEnabled = ratio.x != 1.f && ratio.y != 1.f;
    if (!m_clampToMapEnabled || getTarget() == nullptr)
        return;
    subscribeToTarget();
    clampToMap();
}

void Camera::moveBy(float x, float y)
{
    m_pendingOffset = kinra::Vector2<float>(x, y);
    m_easing = true;
}

void Camera::moveBy(const kinra::Vector2<int>& offset)
{
    moveBy(static_cast<float>(offset.x), static_cast<float>(offset.y));
}

void Camera::snapToTarget()
{
    if (getTarget() == nullptr)
        return;
    if (m_following)
    {
        trackTarget();
        moveView(m_pendingOffset);
        // Cleared so that clampToMap measures from the centre just reached and yields only its own
        // correction.
        m_pendingOffset = kinra::Vector2<float>();
    }
    if (m_clampToMapEnabled)
        clampToMap();
    moveView(m_pendingOffset);
    m_pendingOffset = kinra::Vector2<float>();
    m_easing = false;
}

void Camera::refreshMap()
{
    const MapManager* maps = MapManager::getExistingInstance();
    Map* previous = maps != nullptr && m_previousMapId != -1 ? maps->getMap(m_previousMapId) : nullptr;
    if (previous != nullptr)
    {
        // The camera's own subscription goes through unsubscribeFromMap so that its record is
        // cleared too; otherwise an entry the owner may have added is removed directly.
        if (previous == m_subscribedMap && !m_subscribedMapLifetime.expired())
            unsubscribeFromMap();
        else
            previous->removeObserver(EventType::MapChanged, this);
    }
    m_previousMapId = -1;
    if (m_following)
        trackTarget();
    if (m_clampToMapEnabled)
        clampToMap();
}

void Camera::fitTarget(float fraction)
{
    kinra::Vector2<float> position;
    if (!getTargetPosition(position))
        return;
    const kinra::Vector2<int> frame = getTarget()->getFrameSize();
    // A view of no height cannot be scaled to the frame's.
    if (!(fraction > 0.f) || frame.y <= 0 || getSize().y == 0.f)
        return;
    // With a frame 64 high, fraction 0.5 and a view 256 high the factor is 0.5; the view becomes
    // 128 high and the frame fills half of it.
    zoom(static_cast<float>(frame.y) / fraction / getSize().y);
    setCenter(position.x + static_cast<float>(frame.x) / 2.f, position.y + static_cast<float>(frame.y) / 2.f);
}

// Subscriptions

void Camera::subscribeToTarget()
{
    CameraTarget* target = getTarget();
    if (target == nullptr || m_targetSubscribed)
        return;
    target->addObserver(EventType::GraphicPositionSet, this);
    m_targetSubscribed = true;
}

void Camera::unsubscribeFromTarget()
{
    // A dead target cannot be called; the flag is cleared in either case, so a later target can be
    // subscribed to.
    if (m_targetSubscribed && !m_targetLifetime.expired())
        m_target->removeObserver(EventType::GraphicPositionSet, this);
    m_targetSubscribed = false;
}

void Camera::subscribeToMap(Map* map)
{
    if (map == m_subscribedMap && !m_subscribedMapLifetime.expired())
        return;
    unsubscribeFromMap();
    map->addObserver(EventType::MapChanged, this);
    m_subscribedMap = map;
    m_subscribedMapLifetime = map->getLifetime();
}

void Camera::unsubscribeFromMap()
{
    if (m_subscribedMap != nullptr && !m_subscribedMapLifetime.expired())
        m_subscribedMap->removeObserver(EventType::MapChanged, this);
    m_subscribedMap = nullptr;
    m_subscribedMapLifetime.reset();
}

// View helpers

void Camera::moveView(const kinra::Vector2<float>& offset)
{
    move(offset.x, offset.y);
}

void Camera::setTransform(const float matrix[9])
{
    std::array<float, 9> copy{};
    for (int i = 0; i < 9; ++i)
        copy[i] = matrix[i];
    m_transform = copy;
}

void Camera::getTransform(float matrix[9]) const
{
    // Used until setTransform is called; applyTo hands over only the view, so this matrix has no
    // part in it.
    static const std::array<float, 9> identity{1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f};
    const std::array<float, 9>& source = m_transform ? *m_transform : identity;
    for (int i = 0; i < 9; ++i)
        matrix[i] = source[i];
}

sf::FloatRect Camera::getViewRect() const
{
    // Rotation is not considered, so during a shake the rectangle is that of the unrotated view.
    const sf::Vector2f center = getCenter();
    const sf::Vector2f size = getSize();
    return sf::FloatRect(center.x - size.x / 2.f, center.y - size.y / 2.f, size.x, size.y);
}

bool Camera::intersects(float x, float y, float width, float height) const
{
    const sf::FloatRect view = getViewRect();
    return tools::rectsOverlap(x, y, width, height, view.left, view.top, view.width, view.height);
}

void Camera::setRandomSource(RandomSource source)
{
    m_random = std::move(source);
}

int Camera::drawRandom()
{
    return m_random ? m_random() : std::rand();
}

} // namespace ombel
