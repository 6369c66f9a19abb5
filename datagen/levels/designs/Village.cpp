// The village (provisional: its outer walls).
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::village()
{
    LevelLayout layout("level3ISO", 5120, 3600);
    layout.addGrid(4, 5);
    layout.finishZones();
    layout.addRect("wallWest", 0, 0, 16, 3600);
    layout.addRect("wallEast", 5104, 0, 16, 3600);
    layout.addRect("wallNorth", 16, 0, 5088, 16);
    layout.addRect("wallSouth", 16, 3584, 5088, 16);
    addSky(layout);
    return layout;
}

} // namespace datagen
