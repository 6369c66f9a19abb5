#ifndef GAME_CAMERA_H
#define GAME_CAMERA_H

#include "Core/Camera.h"
#include "Physics/Vector2.h"
#include "utils/Singleton.h"

#include <cstdint>

struct CameraZone;
struct PlayerActions;

/// While set, the game manager does not make the camera follow the player (a scripted camera travel runs).
extern std::uint8_t cameraFollowLocked;

/// The game's one camera, registered with the window manager as "MainCamera". The game moves its view itself.
/// Main thread only.
class Camera : public ombel::Camera, public tools::Singleton<Camera>
{
public:
    /// Centres the view on centre and applies the camera; a centre that is not finite is refused (nothing changes).
    void setCenter(const kinra::Vector2<float>& centre);
    /// Makes this the window manager's current camera (registering it again when the manager was remade) and
    /// sets its view on the off-screen texture; nothing without a window manager.
    void apply();
    /// Follows the player within the current screen over the frame time dt (seconds); with no screen it moves
    /// nothing and applies the camera.
    void followPlayer(float dt);
    /// Moves the view by the frame's direction actions within the current screen; with no screen it only applies.
    void moveByKeys(const PlayerActions& actions);
    /// Pulls the view back inside the current screen's closed sides; with no screen it only applies.
    void clampToZone();
    /// Centres the view on the player, then, when a screen holds that centre, pins it to the screen's closed sides;
    /// applies it. A player position that is not finite leaves the view.
    void snapToPlayer();
    /// While shaking: moves the view 0 to 8 pixels, alternately right and left, and applies it.
    void shake();

    std::uint8_t shaking = 0;
    std::uint8_t shakePhase = 0;

private:
    friend class tools::Singleton<Camera>;
    /// The zone source's screen holding the view centre (CameraZoneSource), or null.
    const CameraZone* currentZone() const;
    /// Every caller makes it with the game's view: centre (640, 360), size 1280 x 720.
    explicit Camera(const kinra::Vector2<float>& centre = kinra::Vector2<float>(640.f, 360.f),
                    const kinra::Vector2<float>& size = kinra::Vector2<float>(1280.f, 720.f));
    ~Camera() override;
};

#endif
