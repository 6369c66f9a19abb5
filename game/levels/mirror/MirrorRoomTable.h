#ifndef GAME_MIRRORROOMTABLE_H
#define GAME_MIRRORROOMTABLE_H

#include "game/levels/mirror/MirrorBeam.h"

/// The mirror room's fixed numbers, shared by the room, its beam and their tests. Room pixels, y downwards.
namespace MirrorRoom
{

/// One segment of the room: centre, half length, the turn added to the made angle (0.1 degree), its kind.
struct SegmentPlace
{
    float x;
    float y;
    float half;
    float turn;
    int kind;
};

/// The 39 segments in list order: walls 0-28, the fixed mirror 29, the variants of mark 1 (30-31), mark 2 (32-34)
/// and mark 3 (35-38).
inline constexpr SegmentPlace Segments[] = {
    {52.f, 724.f, 663.f, 180.f, MIRROR_WALL},      {145.f, 449.f, 114.f, 180.f, MIRROR_WALL},
    {150.f, 1188.f, 199.f, 180.f, MIRROR_WALL},    {272.f, 111.f, 50.f, 180.f, MIRROR_WALL},
    {824.f, 955.5f, 33.5f, 180.f, MIRROR_WALL},    {862.f, 511.5f, 91.5f, 180.f, MIRROR_WALL},
    {592.f, 501.f, 91.5f, 0.f, MIRROR_WALL},       {907.f, 396.f, 46.f, 0.f, MIRROR_WALL},
    {994.f, 396.f, 46.f, 180.f, MIRROR_WALL},      {1000.f, 501.5f, 81.5f, 0.f, MIRROR_WALL},
    {1236.f, 595.f, 534.f, 0.f, MIRROR_WALL},      {1235.f, 1349.5f, 37.5f, 0.f, MIRROR_WALL},
    {12.f, 1220.5f, 91.5f, 0.f, MIRROR_WALL},      {644.f, 61.f, 592.f, -90.f, MIRROR_WALL},
    {162.f, 161.f, 110.f, -90.f, MIRROR_WALL},     {98.5f, 335.f, 46.5f, 90.f, MIRROR_WALL},
    {98.5f, 563.f, 46.5f, -90.f, MIRROR_WALL},     {438.f, 922.f, 381.f, 90.f, MIRROR_WALL},
    {438.f, 1008.f, 381.f, -90.f, MIRROR_WALL},    {706.f, 420.f, 156.f, 90.f, MIRROR_WALL},
    {706.f, 603.f, 156.f, -90.f, MIRROR_WALL},     {950.5f, 350.f, 43.5f, 90.f, MIRROR_WALL},
    {950.f, 442.f, 43.5f, -90.f, MIRROR_WALL},     {1111.f, 420.f, 125.f, 90.f, MIRROR_WALL},
    {1111.f, 583.f, 125.f, -90.f, MIRROR_WALL},    {644.f, 1400.f, 592.f, 90.f, MIRROR_WALL},
    {1279.f, 1225.f, 94.f, 0.f, MIRROR_WALL},      {1251.f, 1130.f, 28.f, -90.f, MIRROR_WALL},
    {1254.f, 1308.f, 28.f, 90.f, MIRROR_WALL},     {589.f, 1097.f, 64.f, 60.f, MIRROR_ACTIVE},
    {1063.f, 1097.f, 64.f, 225.f, MIRROR_VARIANT}, {1063.f, 1097.f, 64.f, -47.8f, MIRROR_VARIANT},
    {1063.f, 795.f, 64.f, 90.f, MIRROR_VARIANT},   {1063.f, 795.f, 64.f, 135.f, MIRROR_VARIANT},
    {1063.f, 795.f, 64.f, 225.f, MIRROR_VARIANT},  {310.f, 790.f, 64.f, -45.f, MIRROR_VARIANT},
    {310.f, 790.f, 64.f, 0.f, MIRROR_VARIANT},     {310.f, 790.f, 64.f, 90.f, MIRROR_VARIANT},
    {310.f, 790.f, 64.f, 45.f, MIRROR_VARIANT},
};
inline constexpr int SegmentCount = static_cast<int>(sizeof(Segments) / sizeof(Segments[0]));
/// Index of the first segment that is not a wall (the fixed mirror).
inline constexpr int FirstMirror = 29;

/// A floor mark: the player stands on it while strictly inside its box; its variants are a range of segments.
struct Mark
{
    float left;
    float right;
    float top;
    float bottom;
    int firstVariant;
    int lastVariant;
};
inline constexpr Mark Marks[] = {
    {999.f, 1127.f, 1033.f, 1161.f, 30, 31},
    {999.f, 1127.f, 731.f, 859.f, 32, 34},
    {246.f, 374.f, 726.f, 854.f, 35, 38},
};
inline constexpr int MarkCount = 3;

/// The beam leaves the window point at this rotation (degrees), from a window mirror of this half length.
inline constexpr float BeamStartX = 425.f;
inline constexpr float BeamStartY = 1388.f;
inline constexpr float BeamRotation = 30.f;
inline constexpr float WindowMirrorHalf = 64.f;
/// The player works the window while strictly inside this box.
inline constexpr float WindowLeft = 320.f;
inline constexpr float WindowRight = 520.f;
inline constexpr float WindowTop = 1320.f;
inline constexpr float WindowBottom = 1440.f;

inline constexpr float Vampire1X = 300.f;
inline constexpr float Vampire1Y = 300.f;
inline constexpr float Vampire2X = 800.f;
inline constexpr float Vampire2Y = 300.f;

/// A vampire burns while a segment passes within this distance of it, ahead and before the segment's end.
inline constexpr float BurnReach = 175.f;
/// A segment passing within this distance of a vampire is drawn up to it.
inline constexpr float StopReach = 25.f;
/// A burn accumulator starts here; a vampire burns while its accumulator is below BurnOut, hides from BurnHidden.
inline constexpr float BurnStart = 1.f;
inline constexpr float BurnStep = 0.1f;
inline constexpr float BurnHidden = 19.9f;
inline constexpr float BurnOut = 20.f;

} // namespace MirrorRoom

#endif
