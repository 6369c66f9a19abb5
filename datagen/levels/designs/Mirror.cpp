// The mirror room (provisional: its walls).
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::mirror()
{
    LevelLayout layout("mirror", 1280, 1440);
    layout.addGrid(1, 2);
    layout.finishZones();
    layout.addRect("wallWest", 0, 0, 52, 1440);
    layout.addRect("wallNorth", 52, 0, 1228, 61);
    layout.addRect("wallSouth", 52, 1400, 1228, 40);
    layout.addRect("wallEast", 1274, 61, 6, 1339);
    addSky(layout);
    return layout;
}

} // namespace datagen
