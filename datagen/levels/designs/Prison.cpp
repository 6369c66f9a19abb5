// The prison: a corridor floor left free for the hero and the guards, between the back wall and a thin floor edge.
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::prison()
{
    LevelLayout layout("level3", 3840, 720);
    layout.addGrid(3, 1);
    layout.finishZones();
    // The hero's body (100 x 30 on his position) stays within x 60-3840, y 531-696, pushed by any wall it meets:
    // nothing solid in x 60-3840, y 520-705.
    layout.addRect("backWall", 60, 0, 3780, 470);
    layout.addRect("floor", 60, 712, 3780, 8);
    layout.addRect("wallWest", 0, 0, 60, 720);
    // The way out, open once the six prisoners are out and the last guard sent in.
    layout.addMark(MarkKind::Exit, 3700, 531, 139, 165);
    addSky(layout);
    return layout;
}

} // namespace datagen
