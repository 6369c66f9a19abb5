// The boss arena: a walled floor. The platforms are the level's own bodies, drawn by the level only while they hold.
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::arena()
{
    LevelLayout layout("levelBoss", 2560, 720);
    layout.addGrid(2, 1);
    layout.finishZones();
    layout.addRect("floor", 0, 700, 2560, 20);
    layout.addRect("wallWest", 0, 0, 20, 700);
    layout.addRect("wallEast", 2540, 0, 20, 700);
    addSky(layout);
    return layout;
}

} // namespace datagen
