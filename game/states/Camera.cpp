/*
 * Moves the game view over a level made of 1280 x 720 screens and hands it to the window manager.
 * In one GameManager::update at most one of followPlayer, moveByKeys and snapToPlayer picks a new
 * centre, and shake may then shift it. The screen is looked up under the view centre, not under
 * the player, so the centre decides whose closed sides count. Following and key moves end in
 * clampToZone, and every change of the centre ends in apply, which makes the view current.
 */
#include "game/states/Camera.h"

#include "Core/SFMLManager.h"
#include "game/common/PlayerActions.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/CameraZone.h"
#include "game/states/CameraZoneSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// GameManager::update tests this only before followPlayer; a pending cameraReset still snaps the
// view while it is set.
std::uint8_t cameraFollowLocked = 0;

namespace
{
const char* const CameraName = "MainCamera";
/// The player moves this far from the centre before the view follows.
constexpr float FollowSlackX = 120.f;
constexpr float FollowSlackY = 50.f;
/// Pixels a direction key moves the view per frame.
constexpr float KeyStep = 10.f;
// A zone stores only its top-left corner; snapToPlayer derives the far edges from these sizes.
constexpr float ZoneWidth = 1280.f;
constexpr float ZoneHeight = 720.f;
} // namespace

Camera::Camera(const kinra::Vector2<float>& centre, const kinra::Vector2<float>& size) : ombel::Camera(centre, size)
{
    ombel::SFMLManager::getInstance()->addCamera(CameraName, this);
}

Camera::~Camera()
{
    // Asks for an existing manager only, so destroying the camera late does not create a new one.
    // The pointer test keeps another camera registered under the same name in place.
    ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    if (window != nullptr && window->getCamera(CameraName) == this)
        window->removeCamera(CameraName);
}

void Camera::setCenter(const kinra::Vector2<float>& centre)
{
    // A NaN centre would stick: each comparison in followPlayer would be false and the view could
    // not recover.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return;
    sf::View::setCenter(centre.x, centre.y);
    apply();
}

void Camera::apply()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    if (window == nullptr)
        return;
    window->addCamera(CameraName, this);
    window->useCamera(CameraName);
}

void Camera::followPlayer(float dt)
{
    // The zone is the one under the centre before this frame's move; clampToZone looks it up again
    // after the move.
    const CameraZone* zone = currentZone();
    if (zone == nullptr)
    {
        apply();
        return;
    }
    const Player* player = currentPlayer();
    const sf::FloatRect view = getViewRect();
    const float zx = static_cast<float>(zone->x);
    const float zy = static_cast<float>(zone->y);
    sf::Vector2f centre = getCenter();
    // The step is four times the distance beyond the slack per second, and at least 1 pixel so
    // that the view does not creep. With centre 640, player 1000 and dt 1/60, the excess is 1000 -
    // 760 = 240 and the step 240 * 4 / 60 = 16 pixels. Towards a closed side the view moves only
    // while more than 1 pixel is left, which leaves room for that smallest step.
    if (player->x < centre.x - FollowSlackX && (zx < view.left - 1.f || zone->isOpen(CameraZone::Left)))
        centre.x -= std::max((centre.x - FollowSlackX - player->x) * dt * 4.f, 1.f);
    else if (player->x > centre.x + FollowSlackX &&
             (zx + view.width > view.left + view.width + 1.f || zone->isOpen(CameraZone::Right)))
        centre.x += std::max((player->x - (centre.x + FollowSlackX)) * dt * 4.f, 1.f);
    // Same rule vertically, but with a smaller slack and twice the rate, so falls and jumps are
    // caught up sooner.
    if (player->y < centre.y - FollowSlackY && (zy < view.top - 1.f || zone->isOpen(CameraZone::Up)))
        centre.y -= std::max((centre.y - FollowSlackY - player->y) * dt * 8.f, 1.f);
    else if (player->y > centre.y + FollowSlackY &&
             (zy + view.height > view.top + view.height + 1.f || zone->isOpen(CameraZone::Down)))
        centre.y += std::max((player->y - (centre.y + FollowSlackY)) * dt * 8.f, 1.f);
    sf::View::setCenter(centre);
    clampToZone();
}

void Camera::moveByKeys(const PlayerActions& actions)
{
    const CameraZone* zone = currentZone();
    if (zone == nullptr)
    {
        apply();
        return;
    }
    const sf::FloatRect view = getViewRect();
    const float zx = static_cast<float>(zone->x);
    const float zy = static_cast<float>(zone->y);
    sf::Vector2f centre = getCenter();
    // The four tests are independent, so diagonals work and opposite keys cancel when both moves
    // are allowed. A 10 pixel step may cross a closed side by less than 10 pixels; clampToZone
    // then starts pulling the view back.
    if (actions.moveLeft != 0 && (zx < view.left || zone->isOpen(CameraZone::Left)))
        centre.x -= KeyStep;
    if (actions.moveRight != 0 && (zx + view.width > view.left + view.width || zone->isOpen(CameraZone::Right)))
        centre.x += KeyStep;
    if (actions.moveUp != 0 && (zy < view.top || zone->isOpen(CameraZone::Up)))
        centre.y -= KeyStep;
    if (actions.moveDown != 0 && (zy + view.height > view.top + view.height || zone->isOpen(CameraZone::Down)))
        centre.y += KeyStep;
    sf::View::setCenter(centre);
    clampToZone();
}

void Camera::clampToZone()
{
    const CameraZone* zone = currentZone();
    if (zone != nullptr)
    {
        const sf::FloatRect view = getViewRect();
        const float left = view.left;
        const float right = view.left + view.width;
        const float top = view.top;
        const float bottom = view.top + view.height;
        const float zx = static_cast<float>(zone->x);
        const float zy = static_cast<float>(zone->y);
        const bool leftOpen = zone->isOpen(CameraZone::Left);
        const bool rightOpen = zone->isOpen(CameraZone::Right);
        const bool upOpen = zone->isOpen(CameraZone::Up);
        const bool downOpen = zone->isOpen(CameraZone::Down);
        sf::Vector2f centre = getCenter();
        // Eases back instead of jumping: one fortieth of the overshoot per call, at least 1 pixel.
        // With zone x 1280 and view left 1200, the gap of 80 moves the centre by 2; a gap of 20
        // gives 0.5, raised to 1.
        if (zx > left && !leftOpen && (zx + view.width > right || rightOpen))
            centre.x += std::max((zx - left) / 40.f, 1.f);
        else if (zx + view.width < right && !rightOpen && (zx < left || leftOpen))
            centre.x -= std::max((left - zx) / 40.f, 1.f);
        if (zy > top && !upOpen && (zy + view.height > bottom || downOpen))
            centre.y += std::max((zy - top) / 40.f, 1.f);
        else if (zy + view.height < bottom && !downOpen && (zy < top || upOpen))
            centre.y -= std::max((top - zy) / 40.f, 1.f);
        // Set through sf::View, because apply below is still due when there is no zone.
        sf::View::setCenter(centre);
    }
    apply();
}

void Camera::snapToPlayer()
{
    const Player* player = currentPlayer();
    if (!std::isfinite(player->x) || !std::isfinite(player->y))
    {
        apply();
        return;
    }
    // The view must be centred first, since currentZone searches by the view centre and
    // getViewRect has to describe the new place.
    sf::View::setCenter(player->x, player->y);
    const CameraZone* zone = currentZone();
    if (zone != nullptr)
    {
        const sf::FloatRect view = getViewRect();
        const float zx = static_cast<float>(zone->x);
        const float zy = static_cast<float>(zone->y);
        sf::Vector2f centre = getCenter();
        // Pins at once, without easing. For a zone at x 0 with its left side closed and a player
        // at x 300, the view would start at -340, so the centre becomes 0 + 640.
        if (zx > view.left && !zone->isOpen(CameraZone::Left))
            centre.x = zx + view.width / 2.f;
        else if (zx + view.width < view.left + view.width && !zone->isOpen(CameraZone::Right))
            centre.x = zx + ZoneWidth - view.width / 2.f;
        if (zy > view.top && !zone->isOpen(CameraZone::Up))
            centre.y = zy + view.height / 2.f;
        else if (zy + view.height < view.top + view.height && !zone->isOpen(CameraZone::Down))
            centre.y = zy + ZoneHeight - view.height / 2.f;
        sf::View::setCenter(centre);
    }
    apply();
}

const CameraZone* Camera::currentZone() const
{
    const CameraZoneSource* source = CameraZoneSource::current();
    if (source == nullptr)
        return nullptr;
    const sf::Vector2f& centre = getCenter();
    return source->zoneAt(centre.x, centre.y);
}

void Camera::shake()
{
    if (shaking == 0)
        return;
    sf::Vector2f centre = getCenter();
    if (shakePhase != 0)
    {
        // The offset is added to the real centre and not taken back, so the next follow or clamp
        // starts from the shaken place. Phase 0 goes left and phase 1 right.
        centre.x += static_cast<float>(std::rand() % 9);
        shakePhase = 0;
    }
    else
    {
        centre.x -= static_cast<float>(std::rand() % 9);
        shakePhase = 1;
    }
    sf::View::setCenter(centre);
    apply();
}
