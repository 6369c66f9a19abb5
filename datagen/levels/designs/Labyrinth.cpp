// The maze (provisional: its outer walls and exit).
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::labyrinth()
{
    LevelLayout layout("labyrinth", 2560, 1440);
    layout.addGrid(2, 2);
    layout.finishZones();
    layout.addRect("wallWest", 0, 0, 16, 1440);
    layout.addRect("wallEast", 2544, 0, 16, 1440);
    layout.addRect("wallNorthWest", 16, 0, 1884, 16);
    layout.addRect("wallNorthEast", 2100, 0, 444, 16);
    layout.addRect("wallSouth", 16, 1424, 2528, 16);
    layout.addMark(MarkKind::Exit, 1900, 0, 200, 50);
    addSky(layout);
    return layout;
}

} // namespace datagen
