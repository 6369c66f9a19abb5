#include "game/states/CameraPath.h"

#include "game/entities/EntityServices.h"
#include "game/entities/PlayerTop.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"

#include <cmath>

CameraPath::CameraPath(int n, const kinra::Vector2<float>* points, float speed)
    : n(n), speed(std::isfinite(speed) ? speed : 0.f), points(points)
{
    Camera::getInstance()->setFollowing(true);
    if (n < 1 || points == nullptr)
    {
        index = n < 0 ? 0 : n;
        this->n = index;
        t = 2.f;
    }
}

void CameraPath::update()
{
    Camera* camera = Camera::getInstance();
    camera->apply();
    if (isFinished())
    {
        // Parked on the last point: only the passes count on.
        ++passes;
        return;
    }
    if (t > 1.f)
    {
        ++index;
        ++passes;
        if (index > n - 1)
        {
            index = n;
            t = 2.f;
        }
        else
            t = 0.f;
        return;
    }
    t += speed * GameManager::getInstance()->getElapsedTime();
    const kinra::Vector2<float>& from = points[index];
    const kinra::Vector2<float>& to = points[index + 1];
    x = (1.f - t) * from.x + t * to.x;
    y = (1.f - t) * from.y + t * to.y;
    savedX = x;
    savedY = y;
    camera->setCenter(kinra::Vector2<float>(x, y));
    // The top-view hero stands still while the camera travels; another kind of player has no such flag.
    if (PlayerTop* hero = currentPlayerAs<PlayerTop>())
        hero->moving = false;
}
