// The prison (provisional: its back wall and floor).
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::prison()
{
    LevelLayout layout("level3", 3840, 720);
    layout.addGrid(3, 1);
    layout.finishZones();
    layout.addRect("backWall", 60, 0, 3780, 470);
    layout.addRect("floor", 60, 712, 3780, 8);
    layout.addRect("wallWest", 0, 0, 60, 720);
    addSky(layout);
    return layout;
}

} // namespace datagen
