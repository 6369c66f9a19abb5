#include "game/states/Camera.h"

#include "Core/SFMLManager.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"

#include <cmath>
#include <cstdlib>

std::uint8_t cameraFollowLocked = 0;

namespace
{
const char* const CameraName = "MainCamera";
}

Camera::Camera(const kinra::Vector2<float>& centre, const kinra::Vector2<float>& size) : ombel::Camera(centre, size)
{
    ombel::SFMLManager::getInstance()->addCamera(CameraName, this);
}

Camera::~Camera()
{
    ombel::SFMLManager* window = ombel::SFMLManager::getExistingInstance();
    if (window != nullptr && window->getCamera(CameraName) == this)
        window->removeCamera(CameraName);
}

void Camera::setCenter(const kinra::Vector2<float>& centre)
{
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

void Camera::followPlayer()
{
    // Following acts within the current level section's screens; without one the view stays.
    clampToZone();
}

void Camera::moveByKeys()
{
    clampToZone();
}

void Camera::clampToZone()
{
    apply();
}

void Camera::snapToPlayer()
{
    const Player* player = currentPlayer();
    sf::View::setCenter(player->x, player->y);
    apply();
}

void Camera::shake()
{
    if (shaking == 0)
        return;
    sf::Vector2f centre = getCenter();
    if (shakePhase != 0)
    {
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
