// The prison: a corridor floor left free for the hero and the guards, between the back wall and a thin floor edge.
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

namespace
{

/// The corridor: from the left wall to the world's right end, from the back wall's foot to the floor's edge.
constexpr float CorridorLeft = 60.f;
constexpr float CorridorRight = 3840.f;
constexpr float WallFoot = 470.f;
constexpr float FloorEdge = 712.f;

} // namespace

LevelLayout LevelDesigns::prison()
{
    LevelLayout layout("level3", 3840, 720);
    layout.addGrid(3, 1);
    layout.finishZones();
    // The hero's body (100 x 30 on his position) stays within x 60-3840, y 531-696, pushed by any wall it meets:
    // nothing solid in x 60-3840, y 520-705.
    layout.addRect("backWall", CorridorLeft, 0, CorridorRight - CorridorLeft, WallFoot);
    layout.addRect("floor", CorridorLeft, FloorEdge, CorridorRight - CorridorLeft, 720 - FloorEdge);
    layout.addRect("wallWest", 0, 0, CorridorLeft, 720);
    // The corridor's floor, seen from above, which the hero, the guards and the prisoners cross up to the wall.
    Decor floor;
    floor.kind = DecorKind::Path;
    floor.x = CorridorLeft;
    floor.y = WallFoot;
    floor.width = CorridorRight - CorridorLeft;
    floor.height = FloorEdge - WallFoot;
    layout.addDecor(floor);
    // The way out, open once the six prisoners are out and the last guard sent in.
    layout.addMark(MarkKind::Exit, 3700, 531, 139, 165);
    addSky(layout);
    return layout;
}

} // namespace datagen
