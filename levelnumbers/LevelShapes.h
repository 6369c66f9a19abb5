#ifndef LEVELNUMBERS_LEVELSHAPES_H
#define LEVELNUMBERS_LEVELSHAPES_H

/// The levels' plain numbers: what the game builds a level's bodies and pictures from and the data generator paints
/// the level's ground and pictures from, each number written once for both. Header only; includes nothing of the
/// project, so that the game and the generator (which links none of the game) both stand on it.
namespace levelnumbers
{

/// A point in world pixels, y down.
struct Point
{
    float x;
    float y;
};

/// A rectangle of a level's table: size, then centre, in world pixels.
struct Rect
{
    float width;
    float height;
    float x;
    float y;
};

} // namespace levelnumbers

#endif
