#ifndef GAME_MIRROR_H
#define GAME_MIRROR_H

#include "game/common/Point.h"

#include <memory>

class Vecteur;

namespace ombel
{
class Sprite;
}

/// A segment of the mirror room's light puzzle: a centre, a half length and a turn in degrees (0 upright), with
/// its two ends, a normal and the slope and intercept of its line, and the picture "mir" centred on it. Not an
/// entity: no body, in no game list; the room owns its segments, writes x, y and angle and calls updateGeometry.
/// Angles become radians with Mirror.cpp's Pi.
///
/// The constructor's geometry is not updateGeometry's: it is taken in a frame whose y axis points up (the ends
/// mirrored about y = 0, the normal's dy of the other sign), its first end at the fixed MadeTurn. A
/// segment never updated (the room's probe segments) keeps it. Made at a small turn, never quite upright, so the
/// slope stays finite. Main thread only.
class Mirror
{
public:
    /// half is truncated to whole pixels.
    Mirror(float x, float y, float half);
    ~Mirror();

    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    /// Places and turns the sprite, then the ends, normal, slope and intercept from x, y, angle and halfLength.
    void updateGeometry();

    float x;
    float y;
    /// Of the segment's line.
    float slope = 0.f;
    /// The line's value at x = 0.
    float intercept = 0.f;
    /// Degrees.
    float angle = 0.1f;
    Point endA;
    Point endB;
    /// Perpendicular to the segment; only its dx and dy are set. Never null.
    std::unique_ptr<Vecteur> normal;
    /// Never null; placed and turned by updateGeometry only.
    std::unique_ptr<ombel::Sprite> sprite;
    int halfLength;
    /// What the segment is in the mirror room (0 a wall); the room sets and reads it.
    int kind = 0;

private:
    /// slope and intercept from endA and endB.
    void updateLine();
};

#endif
