// The cave (provisional: a floor under the start).
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::cave()
{
    LevelLayout layout("level2-2", 6400, 3600);
    layout.addGrid(5, 5);
    layout.finishZones();
    layout.addRect("startFloor", 0, 300, 700, 60);
    addSky(layout);
    return layout;
}

} // namespace datagen
