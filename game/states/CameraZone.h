#ifndef GAME_CAMERAZONE_H
#define GAME_CAMERAZONE_H

#include <cstdint>
#include <string>

/// One screen of a level section: 1280 x 720 pixels from its top-left corner, with the sides the camera may
/// leave it by and the SVG file of its collision shapes.
struct CameraZone
{
    /// Open sides, bit flags.
    enum Side : int
    {
        Up = 1,
        Right = 2,
        Down = 4,
        Left = 8
    };

    int x = 0;
    int y = 0;
    int direction = 0;
    /// Set once its colliders were read.
    std::uint8_t loaded = 0;
    std::string file;

    bool isOpen(int side) const { return (direction & side) != 0; }
};

#endif
