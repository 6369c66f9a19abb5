// The stairway: seven steps up to the exit along the castle's wall, on which the torches hang.
#include "datagen/levels/LevelDesigns.h"

namespace datagen
{

LevelLayout LevelDesigns::stairway()
{
    LevelLayout layout("level3Stairs", 2560, 720);
    layout.addGrid(2, 1);
    layout.finishZones();
    struct Step
    {
        float from;
        float to;
        float top;
    };
    const Step steps[] = {{0, 720, 560},     {720, 900, 500},   {900, 1100, 440}, {1100, 1450, 400},
                          {1450, 1650, 360}, {1650, 1900, 320}, {1900, 2560, 300}};
    int index = 0;
    for (const Step& step : steps)
        layout.addRect("step" + std::to_string(index++), step.from, step.top, step.to - step.from, 720 - step.top);
    layout.addRect("wallWest", 0, 0, 20, 560);
    layout.addRect("wallEast", 2540, 0, 20, 300);
    layout.addMark(MarkKind::Exit, 2500, 160, 40, 140);
    // The wall fills every view, so the stairway needs no far layer.
    Decor wall;
    wall.kind = DecorKind::BackWall;
    wall.width = 2560;
    wall.height = 720;
    layout.addDecor(wall);
    return layout;
}

} // namespace datagen
