// The first level (provisional: a floor under each start).
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::level1()
{
    LevelLayout layout("level1", 19200, 3600);
    layout.addGrid(15, 5);
    layout.finishZones();
    layout.addRect("outskirts", 0, 1840, 1400, 60);
    layout.addRect("outskirtsStep", 1400, 1990, 100, 60);
    layout.addRect("outskirtsLow", 1500, 2140, 1900, 60);
    layout.addRect("iceCave", 7740, 1980, 1060, 60);
    layout.addRect("mineLedge", 15250, 1740, 310, 60);
    layout.addRect("batCave", 16700, 1740, 400, 60);
    addSky(layout);
    return layout;
}

} // namespace datagen
