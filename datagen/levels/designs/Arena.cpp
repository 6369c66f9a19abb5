// The boss arena: a walled floor; the platforms are the level's own bodies, painted here as stone slabs over them.
#include "datagen/levels/LevelDesigns.h"
#include "levelnumbers/LevelBoss.h"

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
    // No collider: the level's bodies are the platforms, on while the hero falls onto them.
    for (const levelnumbers::Rect& platform : levelnumbers::levelboss::Platforms)
    {
        Decor slab;
        slab.kind = DecorKind::StoneWall;
        slab.x = platform.x - platform.width / 2.f;
        slab.y = platform.y - platform.height / 2.f;
        slab.width = platform.width;
        slab.height = platform.height;
        layout.addDecor(slab);
    }
    addSky(layout);
    return layout;
}

} // namespace datagen
