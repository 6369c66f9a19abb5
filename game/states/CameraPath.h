#ifndef GAME_CAMERAPATH_H
#define GAME_CAMERAPATH_H

#include "Physics/Vector2.h"

/// A scripted travel of the game camera along n segments (n + 1 points) at a speed in segments per second of
/// game time; once past the last segment it is parked (index n, t 2). Main thread only.
class CameraPath
{
public:
    /// points (n + 1 of them, not owned) must live as long as the path. A path of fewer than one segment, or
    /// without points, is parked at once. Turns following on for the game camera.
    CameraPath(int n, const kinra::Vector2<float>* points, float speed);

    /// Once a frame: applies the camera, then either ends the segment done last frame or moves along the
    /// current one, centres the view there and clears the top-view hero's moving flag.
    void update();
    /// True once every segment was travelled.
    bool isFinished() const { return index >= n; }

    float x = 0.f;
    float y = 0.f;
    float t = 0.f;
    int n = 0;
    int index = 0;
    int passes = 0;
    float savedX = 0.f;
    float savedY = 0.f;
    float speed = 0.f;
    const kinra::Vector2<float>* points = nullptr;
};

#endif
